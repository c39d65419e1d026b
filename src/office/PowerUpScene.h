/*
 * Declares a scene that is also the host its own popups report to, so the outcome of a deal
 * returns here as a notify_ call. It holds the current page and plain pointers to popups owned by
 * the display tree.
 */
#pragma once
// The office screen: eight offices two to a page, locked until the debt is
// repaid far enough; an unlocked one opens its details to buy or move.
#include <memory>
#include <vector>

#include "app/Scene.h"
#include "office/OfficeHost.h"
#include "platform/clip/clip_contract.h"

class Kaihou_dialog;
class OfficeLoading_pop;
class Office_detail_pop;
class TextReplace;

class PowerUpScene : public Scene, public OfficeHost {
 public:
  static constexpr const char* SYMBOL = "PowerUpScene";
  static std::vector<platform::ClipContract> contracts();

  explicit PowerUpScene(Main& main);
  ~PowerUpScene() override;

  void _start() override;
  void _remove() override;
  bool has(SceneOp) const override { return true; }
  void _delete() override;
  void _chudan() override {}
  void _active() override {}
  void close_setting_pop() {}

  void play_loop();

  void load_standbyRectangle() override;
  // Nothing was bought, so redrawing the page is enough.
  void notify_end_detail() override { page_reload(); }
  void notify_buy_office(std::shared_ptr<OfficeMastaType> office, bool isNew = true) override;
  void notify_loading_end(bool isNewFlg) override;
  // The notice is the last popup of the chain, so nothing follows it.
  void notify_kaihouDialogEnd() override {}

  void _btn1_2_click(int id);
  void _prev_btn();
  void _next_btn();
  void _back_btn();

  // _prev_btn and _next_btn keep this within 1 to OfficeRules::PAGE_MAX.
  int page_no = 1;

  Office_detail_pop* detail_pop() const { return m_detail; }
  OfficeLoading_pop* loading_pop() const { return m_loading; }
  Kaihou_dialog* kaihou_dialog() const { return m_kaihou; }

 private:
  void header_reload();
  void page_reload();
  void se(const char* name);

  Office_detail_pop* m_detail = nullptr;
  OfficeLoading_pop* m_loading = nullptr;
  Kaihou_dialog* m_kaihou = nullptr;
  // One entry per cell in kCells order, null where the cell has no text field.
  std::vector<std::unique_ptr<TextReplace>> joukenText;
  double gaugeFullWidth = 0;
  bool m_leaving = false;
};
