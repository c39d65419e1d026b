#pragma once
// The held-stock list: one row per held kind (at most five) with its price,
// units, detail and picture, and the totals. A row opens the close-up; its
// trash button asks whether to discard the kind.
#include <memory>
#include <vector>

#include "app/Scene.h"
#include "platform/clip/clip_contract.h"
#include "stock/CheckHost.h"
#include "stock/CloseUpHost.h"

class Check_pop;
class CloseUp_pop;
class HubHeader;
class TextReplace;

class ListScene : public Scene, public CheckHost, public CloseUpHost {
 public:
  static constexpr const char* SYMBOL = "ListScene";
  static constexpr int ROWS = 5;
  static std::vector<platform::ClipContract> contracts();
  // The list's music.
  static void preload(Main& main);

  explicit ListScene(Main& main);
  ~ListScene() override;

  void _start() override;
  void _remove() override;
  bool has(SceneOp op) const override { return op != SceneOp::Active; }
  void _delete() override;
  void _chudan() override {}

  void close_setting_pop() {}
  void notify_end_check_pop() override { _reload(); }
  void notify_closeupEnd() override {}
  Count closeupCount() const override { return Count::HeldStock; }

  // Taps.
  void _list1_5_click(int id);
  void _trush1_5_click(int id);
  void _back_btn();

  Check_pop* checkPop() const { return check_pop; }
  CloseUp_pop* closeupPop() const { return closeup_pop; }

 private:
  void _reload();

  std::unique_ptr<HubHeader> header;
  Check_pop* check_pop = nullptr;
  CloseUp_pop* closeup_pop = nullptr;
  std::unique_ptr<TextReplace> shuruiText;
  std::unique_ptr<TextReplace> sumText;
};
