/*
 * Runs the market screen as a chain of taps. A shop tap puts that area's offer into two item
 * cells, an item tap stores its row as the target and fills the buy dialog, and the yes button
 * charges the money, adds the stock, saves and opens the bought card. `st` carries the choice from
 * one step to the next. The constructor builds and places the clips, _start wires the taps and
 * fills in the saved state, _taiki and _fukki pause and resume, and _remove and _delete stop and
 * release what those set up.
 */
#include "market/SearchScene.h"

#include "ads/Ad.h"
#include "app/Main.h"
#include "app/SceneController.h"
#include "common/BitMapMasta.h"
#include "common/MyClickManager.h"
#include "common/PopTools.h"
#include "common/SoundMaster.h"
#include "common/TextReplace.h"
#include "data/BukkenData.h"
#include "data/ShopMastaType.h"
#include "hub/HubHeader.h"
#include "market/Bought_pop.h"
#include "market/ShopBuy.h"
#include "market/ShopItemMC.h"
#include "market/ShopOfferDraw.h"
#include "platform/clip/clip_library.h"
#include "platform/core/log.h"
#include "tutorial/Tutorial_pop.h"

using platform::DisplayObject;
using platform::MovieClip;

namespace {
std::string shopName(int i) { return "shop_" + std::to_string(i); }
}  // namespace

std::vector<platform::ClipContract> SearchScene::contracts() {
  std::vector<std::string> children = {
      "_header", "_header.day_txt", "_header.money_txt", "_header.youbi_txt", "_header.sinyouMC._masker",
      "_header.jisha_btn", "_header.setting_btn", "hawaiMC", "marker", "_wave", "stocksMC", "stocksMC.shurui_txt",
      "shop_pop", "shop_pop.kigyou_txt", "shop_pop.hitokoto_txt", "shop_pop._img", "shop_pop._img._in",
      "shop_pop.item1", "shop_pop.item2", "shop_pop.newMC1", "shop_pop.newMC2", "shop_pop._selectwaku",
      "shop_pop.close_btn", "shop_pop.buy_dialog", "shop_pop.buy_dialog.kensu_txt", "shop_pop.buy_dialog.buy_txt",
      "shop_pop.buy_dialog.pay_txt", "shop_pop.buy_dialog.sell_txt", "shop_pop.buy_dialog.reward_txt",
      "shop_pop.buy_dialog.yes_btn", "shop_pop.buy_dialog.no_btn", "bought_pop", "miniBill", "back_btn",
      "search_icon", "_waku"};
  // The empty suffix asks for the shop clip itself: for 3 the list gains shop_3, shop_3.shopMC and
  // shop_3.rankMC.rank_txt.
  for (int i = 1; i <= SHOP_COUNT; ++i)
    for (auto* c : {"", ".shopMC", ".rankMC.rank_txt"}) children.push_back(shopName(i) + c);
  return {{SYMBOL, children, {}, {}, {}, 1},
          {ShopItemMC::SYMBOL, {"cost_txt", "name_txt", "stock_txt"}, {}, {}, {}, 1}};
}

SearchScene::SearchScene(Main& m) : Scene(m) {
  auto& lib = platform::ClipLibrary::instance();
  // Both classes are bound before buildInto, so that the clips it creates have these types. The
  // findAs calls for the item cells and the bought card depend on it.
  lib.bindClass(ShopItemMC::SYMBOL, [] { return std::make_shared<ShopItemMC>(); });
  lib.bindClass(Bought_pop::SYMBOL, [] { return std::make_shared<Bought_pop>(); });
  lib.buildInto(*this, SYMBOL);
  name = SYMBOL;
  header = std::make_unique<HubHeader>(main, findAs<platform::Container>("_header"));
  if (auto* bill = findAs<MovieClip>("miniBill")) {
    bill->stop();
    bill->visible = false;
    bill->mouseEnabled = bill->mouseChildren = false;
  }
  // Spreads the layout to the screen's edges: with an offset of 40 the header and stocks panel go
  // up by 40, while the back button and the ad's place go down by 40.
  double d = main.layoutOffset();
  for (auto* n : {"_header", "stocksMC"})
    if (auto* o = find(n)) o->y -= d;
  for (auto* n : {"back_btn", "_waku", "search_icon"})
    if (auto* o = find(n)) o->y += d;
  // This plain pointer does not own the card, which was built as part of the scene's own clips.
  bought_pop = findAs<Bought_pop>("bought_pop");
  if (bought_pop) bought_pop->_init(*this, main);
  if (auto* w = findAs<MovieClip>("_wave")) w->stop();
  // Decoration takes no mouse input, so it cannot catch a tap meant for a shop or an item beneath
  // it.
  for (auto* n : {"_wave", "marker", "shop_pop._selectwaku"})
    if (auto* o = find(n)) o->mouseEnabled = o->mouseChildren = false;
  PopTools::clearPicture(find("shop_pop._img._in"));
  if (auto* img = findAs<MovieClip>("shop_pop._img")) img->stop();
  for (int i = 1; i <= SHOP_COUNT; ++i)
    PopTools::setPicture(find(shopName(i) + ".shopMC"), BitMapMasta::getInstance().getBuildingImg(i));
  shuruiText = std::make_unique<TextReplace>(PopTools::field(find("stocksMC.shurui_txt")));
  kensuText = std::make_unique<TextReplace>(PopTools::field(find("shop_pop.buy_dialog.kensu_txt")));
  // Built under the loading cover: the music decodes in the background until it opens.
  holdMusic(SoundMaster::BGM_SEARCH);
  // Over everything; only while the guided purchase is still to come.
  if (main.so && main.so->readInt("search_compFlg") != 1) {
    tutorial_pop = std::make_shared<Tutorial_pop>();
    addChild(tutorial_pop);
    tutorial_pop->_init(main);
  }
}

SearchScene::~SearchScene() = default;

void SearchScene::se(const char* n) { main.soundMaster->playSE(n); }

// Compares the clips themselves, not their names. Without an overlay, or while its arrow has no
// target, nothing is blocked; otherwise every control but the target is, including a path that
// finds no clip.
bool SearchScene::gated(const std::string& control) const {
  auto* target = tutorial_pop ? tutorial_pop->yajirushiTarget() : nullptr;
  return target && target != find(control);
}

bool SearchScene::tutorialTargetSet() const { return tutorial_pop && tutorial_pop->yajirushiTarget(); }

// Hands the overlay this scene as its host. The overlay exists only if the guided purchase was
// still to come at construction, so this and the helpers below do nothing for other players.
void SearchScene::callTutorial() {
  if (tutorial_pop) tutorial_pop->callTutorial(*this);
}

void SearchScene::tutorialNext() {
  if (tutorial_pop) tutorial_pop->_next();
}

void SearchScene::tutorialNextStepOnly() {
  if (tutorial_pop) tutorial_pop->_nextStepOnly();
}

void SearchScene::tutorialBoughtComplete() {
  if (tutorial_pop) tutorial_pop->bukkenBoughtComplete();
}

// The order matters: the offer has to exist before a shop can be tapped, and the tutorial is
// called last, when the shops, texts and popups it works with are in their starting state.
void SearchScene::_start() {
  // 1.
  if (main.ad_fotter) main.ad_fotter->_start();
  PopTools::show(find("marker"), false);
  if (auto* w = findAs<MovieClip>("_wave")) w->play();
  // 2.
  registerTaps();
  for (auto* n : {"shop_pop.newMC1", "shop_pop.newMC2"})
    if (auto* mark = findAs<MovieClip>(n)) {
      mark->mouseEnabled = mark->mouseChildren = false;
      mark->visible = false;
      mark->stop();
    }
  // The grey matches _stocksMC, which refuses the tap while days is 1 or less.
  if (main.savedata->days <= 1 && main.myClickManager)
    if (auto* o = find("stocksMC")) main.myClickManager->setDefaultMeido(o, GREY);
  // 3.-5.
  main.soundMaster->playBGM(SoundMaster::BGM_SEARCH);
  // Leaves only the shops of bought offices visible, before the player can choose one.
  lockLv_synchro();
  st.view_shopFlg = 0;
  if (auto* pop = find("shop_pop")) pop->visible = false;
  // 6. One offer a day, drawn at the first visit.
  if (main.savedata->getShopData().empty()) main.savedata->setTodayShopData(createShopData());
  // 7.-9.
  header->reload();
  stocksMC_reload();
  if (main.ad_wide) main.ad_wide->_reload_sec_over();
  start_iconAd();
  if (bought_pop) bought_pop->ad_standby();
  callTutorial();
}

void SearchScene::registerTaps() {
  // `gate` is the path to check against the tutorial's arrow, or null for a control that the arrow
  // never blocks. It is copied into a string because shopName(i).c_str() points into a temporary
  // that ends with the call. The check runs at each tap, not at registration, so it follows the
  // arrow as it moves.
  auto tap = [this](const std::string& path, const char* gate, std::function<void()> f) {
    std::string control = gate ? gate : "";
    bindings.tap(find(path), [this, control, f](platform::Event&) {
      if (control.empty() || !gated(control)) f();
    });
  };
  for (int i = 1; i <= SHOP_COUNT; ++i) {
    if (auto* o = find(shopName(i))) o->id = i;
    tap(shopName(i), shopName(i).c_str(), [this, i] { _shop1_8_click(i); });
  }
  for (int k = 1; k <= 2; ++k) {
    std::string item = "shop_pop.item" + std::to_string(k);
    if (auto* o = find(item)) o->id = k;
    tap(item, item.c_str(), [this, k] { _item1_4_click(k); });
  }
  tap("shop_pop.buy_dialog.yes_btn", "shop_pop.buy_dialog.yes_btn", [this] { _buy_yes(); });
  tap("shop_pop.buy_dialog.no_btn", "shop_pop.buy_dialog.no_btn", [this] { _buy_no(); });
  tap("shop_pop.close_btn", "shop_pop.close_btn", [this] { _close_dialog(); });
  tap("stocksMC", nullptr, [this] { _stocksMC(); });
  tap("back_btn", nullptr, [this] { _back_btn(); });
  // The header's buttons get the same check, so the arrow holds them back as well.
  header->registerButtons(bindings, *this, [this](const char* control) { return gated(control); });
}

// The office list is indexed by area number, as are the shops. A missing list, a list too short
// for the area or a count of 0 all mean not bought, and that shop is hidden.
void SearchScene::lockLv_synchro() {
  auto offices = main.savedata->getBoughtOfficeData();
  auto bought = [&](int i) {
    return offices && static_cast<std::size_t>(i) < offices->size() && (*offices)[static_cast<std::size_t>(i)].toInt() > 0;
  };
  const auto& shops = main.pro->getShopMasta();
  for (int i = 1; i <= SHOP_COUNT; ++i) {
    auto* shop = findAs<platform::Container>(shopName(i));
    if (!shop) continue;
    shop->visible = bought(i);
    if (static_cast<std::size_t>(i) < shops.size() && shops[static_cast<std::size_t>(i)])
      PopTools::setText(*shop, "rankMC.rank_txt", shops[static_cast<std::size_t>(i)]->getAreaName());
  }
  // This scenery belongs to area 8 and appears together with its shop.
  PopTools::show(find("hawaiMC"), bought(8));
}

Savedata::ShopOffer SearchScene::createShopData() {
  return ShopOfferDraw::createShopData(*main.pro, *main.savedata, ShopOfferDraw::gameDice());
}

// The one place that sets isCanBuy. Run it after every change to the holdings, because the item
// and yes taps trust the flag instead of counting again. With a limit of five, four kinds held
// give true and five give false.
void SearchScene::stocksMC_reload() {
  auto kinds = static_cast<int>(main.savedata->getHaveBukkenData().size());
  if (shuruiText) shuruiText->replace({{"AA", kinds}, {"BB", Savedata::HAVE_BUKKEN_LIMIT}});
  st.isCanBuy = kinds < Savedata::HAVE_BUKKEN_LIMIT;
}

void SearchScene::_shop1_8_click(int id) {
  auto& offer = main.savedata->getShopData();
  // Slot 0 of the offer is unused, so a valid id starts at 1. The check also covers an offer
  // shorter than the row of shops.
  if (id < 1 || static_cast<std::size_t>(id) >= offer.size()) {
    platform::logError("market: no offer for shop " + std::to_string(id));
    return;
  }
  se(SoundMaster::SE_CLICK);
  // The marker stands 170 above the shop's own position: a shop at y 600 puts it at 430.
  if (auto* marker = find("marker"); marker && find(shopName(id))) {
    marker->x = find(shopName(id))->x;
    marker->y = find(shopName(id))->y - 170;
    marker->visible = true;
  }
  st.shopNo = id;
  const auto& items = offer[static_cast<std::size_t>(id)];
  // Clips count from 1 and offer entries from 0, so item1 shows items[0]. An area with fewer than
  // two entries gives a null row, which hides the cell and its mark.
  for (int k = 1; k <= 2; ++k) {
    auto row = static_cast<std::size_t>(k - 1) < items.size() ? items[static_cast<std::size_t>(k - 1)] : nullptr;
    if (auto* mark = findAs<MovieClip>("shop_pop.newMC" + std::to_string(k))) {
      // The mark plays only for a property whose zukan entry is not yet open. Otherwise it is
      // stopped as well as hidden, since an earlier shop may have left it playing.
      bool fresh = row && !main.savedata->getZukanKaihou(*row);
      mark->visible = fresh;
      if (fresh) mark->gotoAndPlay(1);
      else mark->stop();
    }
    if (auto* cell = findAs<ShopItemMC>("shop_pop.item" + std::to_string(k))) {
      cell->visible = row != nullptr;
      // A null row is passed on too. It clears what the cell held from the previous shop, so
      // _item1_4_click finds nothing to buy there.
      cell->setBukkenData(row);
    }
  }
  const auto& shops = main.pro->getShopMasta();
  if (static_cast<std::size_t>(id) < shops.size() && shops[static_cast<std::size_t>(id)]) {
    const auto& shop = *shops[static_cast<std::size_t>(id)];
    PopTools::setText(*this, "shop_pop.kigyou_txt", shop.getShopName());
    PopTools::setText(*this, "shop_pop.hitokoto_txt", shop.getHitokoto());
    PopTools::setPicture(find("shop_pop._img._in"), BitMapMasta::getInstance().getShopImg(shop.getImageNo()));
  }
  PopTools::show(find("shop_pop._selectwaku"), false);
  PopTools::show(find("shop_pop.buy_dialog"), false);
  // _close_dialog parks the popup at x 2000, so its position has to be restored before it is
  // shown.
  if (auto* pop = find("shop_pop")) {
    pop->x = 0;
    pop->y = 0;
    pop->visible = true;
  }
  PopTools::show(find("back_btn"), false);
  // The clouds drift behind the popup's panel: held while it covers them, they cost no redraw.
  if (auto* w = findAs<MovieClip>("_wave")) w->stop();
  if (auto* img = findAs<MovieClip>("shop_pop._img")) img->gotoAndPlay(1);
  // _fukki reads this flag, so that returning from another scene does not restart the icon ad
  // while the popup is open.
  st.view_shopFlg = 1;
  stop_iconAd();
  // With an arrow showing, a tap that passed the gate was on its target, so the tutorial can move
  // on.
  if (tutorialTargetSet()) tutorialNext();
}

void SearchScene::_item1_4_click(int id) {
  auto* cell = findAs<ShopItemMC>("shop_pop.item" + std::to_string(id));
  if (!cell || !cell->getBukkenData()) return;
  se(SoundMaster::SE_CLICK);
  // _buy_yes buys this row. Later taps on another item replace it.
  st.targetData = cell->getBukkenData();
  const auto& row = *st.targetData;
  if (kensuText) kensuText->replace({{"AA", row.getDefaultStock()}});
  auto buy = PopTools::yen(static_cast<double>(row.getBuyValue()));
  PopTools::setText(*this, "shop_pop.buy_dialog.buy_txt", buy);
  PopTools::setText(*this, "shop_pop.buy_dialog.pay_txt", buy);
  PopTools::setText(*this, "shop_pop.buy_dialog.sell_txt", PopTools::yen(static_cast<double>(row.getSellValue())));
  PopTools::setText(*this, "shop_pop.buy_dialog.reward_txt", PopTools::yen(static_cast<double>(ShopBuy::reward(row))));
  if (auto* frame = find("shop_pop._selectwaku")) {
    frame->x = cell->x;
    frame->y = cell->y;
    frame->visible = true;
  }
  PopTools::show(find("shop_pop.buy_dialog"), true);
  // Uses the same check as _buy_yes, so the button's look and the outcome agree. Grey changes the
  // look only: the tap still arrives and is refused there. The 0 clears the grey left by an item
  // the player could not buy.
  bool ok = ShopBuy::check(main.savedata->getMoney(), row.getBuyValue(), st.isCanBuy) == ShopBuy::Verdict::Ok;
  if (auto* yes = find("shop_pop.buy_dialog.yes_btn"); yes && main.myClickManager)
    main.myClickManager->setDefaultMeido(yes, ok ? 0 : GREY);
  if (tutorialTargetSet()) tutorialNext();
}

void SearchScene::_buy_yes() {
  if (!st.targetData) return;
  // A shared copy keeps the row alive to the end of the purchase, whatever happens to
  // st.targetData.
  auto row = st.targetData;
  // Checked again here because a greyed yes button still answers taps. A refusal leaves the dialog
  // open and the money untouched.
  if (ShopBuy::check(main.savedata->getMoney(), row->getBuyValue(), st.isCanBuy) != ShopBuy::Verdict::Ok) {
    se(SoundMaster::SE_FAILED);
    return;
  }
  se(SoundMaster::SE_CASHER);
  auto& sd = *main.savedata;
  // Money and stock both change before the single save, so no save from here holds one without the
  // other. The holdings get a new BukkenData made from the row's source, not the object the offer
  // keeps. If the save fails, the purchase still stands in memory and a warning is logged.
  sd.setMoney(sd.getMoney() - static_cast<double>(row->getBuyValue()));
  sd.addBukkenData(std::make_shared<BukkenData>(row->getMySource()), row->getDefaultStock());
  if (!sd._save()) platform::logWarn("market: the purchase did not reach the disk");
  if (auto* bill = findAs<MovieClip>("miniBill")) {
    bill->visible = true;
    bill->gotoAndPlay(1);
  }
  PopTools::show(find("shop_pop.buy_dialog"), false);
  PopTools::show(find("shop_pop._selectwaku"), false);
  // Redraws from the new money and holdings. stocksMC_reload also renews isCanBuy, so the purchase
  // that fills the last free kind blocks the next one at once.
  header->reload();
  stocksMC_reload();
  stop_iconAd();
  // Comes after addBukkenData, because the card reads the held stock from savedata.
  if (bought_pop) bought_pop->_start(row);
  // The step moves on first and the purchase is reported after it. The tutorial is called again
  // when the card closes, in notify_close_bought_pop.
  if (tutorialTargetSet()) {
    tutorialNextStepOnly();
    tutorialBoughtComplete();
  }
}

// Closes the dialog but not the shop, so the other item can still be tapped.
void SearchScene::_buy_no() {
  se(SoundMaster::SE_FAILED);
  PopTools::show(find("shop_pop.buy_dialog"), false);
  PopTools::show(find("shop_pop._selectwaku"), false);
}

// Undoes what the shop tap changed: the clouds drift again, the back button returns, and the icon
// ad restarts now that no popup covers the scene.
void SearchScene::_close_dialog() {
  se(SoundMaster::SE_FAILED);
  if (auto* pop = find("shop_pop")) {
    pop->visible = false;
    pop->x = 2000;
  }
  if (auto* w = findAs<MovieClip>("_wave")) w->play();
  PopTools::show(find("back_btn"), true);
  st.view_shopFlg = 0;
  start_iconAd();
}

// The shop popup is still open at this point, so the back button and the icon ad stay off until
// _close_dialog.
void SearchScene::notify_close_bought_pop() { callTutorial(); }

// Refused with the failure sound on the first day, and also when no ListScene is registered to
// open.
void SearchScene::_stocksMC() {
  auto& controller = *main.sceneController;
  if (main.savedata->days <= 1 || !controller.isRegistered("ListScene")) {
    se(SoundMaster::SE_FAILED);
    return;
  }
  se(SoundMaster::SE_CLICK);
  controller.addScene("ListScene");
}

void SearchScene::_back_btn() {
  se(SoundMaster::SE_FAILED);
  main.sceneController->toTaikiFukkiOr("StandbyScene");
}

// The frame follows the review gate, so no empty frame is left on screen when the ad may not run.
void SearchScene::start_iconAd() {
  bool gate = main.sinsaCheck();
  PopTools::show(find("_waku"), gate);
  if (gate && main.ad_wide) main.ad_wide->_start(find("search_icon"));
}

void SearchScene::stop_iconAd() {
  if (main.sinsaCheck() && main.ad_wide) main.ad_wide->_stop();
}

void SearchScene::_taiki() {
  stop_iconAd();
}

// Money and holdings are read afresh, as another scene may have changed them in the meantime. The
// icon ad returns only if no shop popup was left open.
void SearchScene::_fukki() {
  if (st.view_shopFlg == 0) start_iconAd();
  if (main.ad_fotter) main.ad_fotter->_start();
  header->reload();
  stocksMC_reload();
  main.soundMaster->playBGM(SoundMaster::BGM_SEARCH);
}

// Clearing the bindings drops the tap handlers, which hold a pointer to this scene.
void SearchScene::_remove() {
  if (auto* w = findAs<MovieClip>("_wave")) w->stop();
  stop_iconAd();
  if (main.ad_fotter) main.ad_fotter->_stop();
  if (bought_pop) bought_pop->_remove();
  bindings.clear();
}

// Releases what the constructor set up: the overlay leaves the display tree before its last
// reference here is dropped, then running clips stop and the shop pictures are cleared.
void SearchScene::_delete() {
  if (tutorial_pop) {
    tutorial_pop->_remove();
    tutorial_pop->removeFromParent();
    tutorial_pop.reset();
  }
  for (auto* n : {"_wave", "marker", "shop_pop._img", "miniBill"})
    if (auto* c = findAs<MovieClip>(n)) c->stop();
  PopTools::clearPicture(find("shop_pop._img._in"));
  for (int i = 1; i <= SHOP_COUNT; ++i) PopTools::clearPicture(find(shopName(i) + ".shopMC"));
}
