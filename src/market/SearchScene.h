#pragma once
// The property market: one shop for every area whose office is bought, each
// offering the day's two properties; a purchase pays the price and adds the
// property's stock to the held stock (at most five kinds). The stocks panel
// pushes the held-stock list.
//
// It hosts the tutorial's guided purchase (`tutorial_pop`): while the
// overlay's arrow points at a control, every other gated control does nothing.
#include <memory>
#include <string>
#include <vector>

#include "app/Scene.h"
#include "data/Savedata.h"
#include "market/BoughtHost.h"
#include "market/SearchState.h"
#include "platform/clip/clip_contract.h"
#include "tutorial/TutorialHost.h"

class Bought_pop;
class HubHeader;
class TextReplace;
class Tutorial_pop;

class SearchScene : public Scene, public BoughtHost, public TutorialHost {
 public:
  static constexpr const char* SYMBOL = "SearchScene";
  static constexpr int SHOP_COUNT = 8;
  static constexpr double GREY = -0.5;
  static std::vector<platform::ClipContract> contracts();

  explicit SearchScene(Main& main);
  ~SearchScene() override;

  void _start() override;
  void _taiki() override;
  void _fukki() override;
  void _remove() override;
  bool has(SceneOp) const override { return true; }
  void _delete() override;

  void close_setting_pop() {}
  Kind tutorialKind() const override { return Kind::Search; }
  void notify_tutorialEnd() override {}
  void notify_close_bought_pop() override;
  // A newly drawn offer for all eight areas.
  Savedata::ShopOffer createShopData();

  // Taps.
  void _shop1_8_click(int id);
  void _item1_4_click(int id);
  void _buy_yes();
  void _buy_no();
  void _close_dialog();
  void _stocksMC();
  void _back_btn();

  const SearchState& state() const { return st; }

 private:
  void registerTaps();
  void lockLv_synchro();
  void stocksMC_reload();
  void start_iconAd();
  void stop_iconAd();
  void se(const char* name);
  bool gated(const std::string& control) const;

  bool tutorialTargetSet() const;
  void callTutorial();
  void tutorialNext();
  void tutorialNextStepOnly();
  void tutorialBoughtComplete();

  SearchState st;
  std::unique_ptr<HubHeader> header;
  Bought_pop* bought_pop = nullptr;
  std::shared_ptr<Tutorial_pop> tutorial_pop;
  std::unique_ptr<TextReplace> shuruiText;
  std::unique_ptr<TextReplace> kensuText;
};
