/*
 * Runs the office list and the chain of popups a deal sets off. The constructor builds the tree
 * and finds the popups, _start wires them to this scene as their host, and page_reload redraws the
 * two cells from the save data. A tapped cell opens the details; an accepted deal comes back
 * through notify_buy_office and starts the progress popup, whose close comes back through
 * notify_loading_end and, after a purchase, may open the shop notice. _remove must run before
 * _delete, which drops the popup pointers that _remove uses.
 */
#include "office/PowerUpScene.h"

#include "ads/Ad.h"
#include "ads/AdManager.h"
#include "app/Main.h"
#include "app/SceneController.h"
#include "app/Setting_pop.h"
#include "common/BitMapMasta.h"
#include "common/PopTools.h"
#include "common/ScreenHeader.h"
#include "common/SoundMaster.h"
#include "common/TextReplace.h"
#include "common/Utility.h"
#include "data/OfficeMastaType.h"
#include "data/Pro.h"
#include "data/Savedata.h"
#include "office/Kaihou_dialog.h"
#include "office/OfficeLoading_pop.h"
#include "office/OfficeRules.h"
#include "office/Office_detail_pop.h"
#include "platform/clip/clip_library.h"

namespace {
const char* const kCells[] = {"list1", "list2"};
}

std::vector<platform::ClipContract> PowerUpScene::contracts() {
  std::vector<platform::ClipContract> out = {
      {SYMBOL,
       {"_header", "_header.day_txt", "_header.money_txt", "_header.youbi_txt", "_header.sinyouMC._masker",
        "_header.jisha_btn", "_header.setting_btn", "hensaigakuMC", "hensaigakuMC.debt_txt", "page_txt",
        "prev_btn", "next_btn", "back_btn", "miniBill", "detail_pop", "loading_pop", "kaihou_dialog", "list1",
        "list2"},
       {},
       {},
       {},
       1},
      {"Office_cell", {"name_txt", "lockMC", "lockMC.jouken_txt", "boughtMC", "miruMC", "_thumb", "_selectwaku"},
       {}, {}, {}, 1}};
  for (auto f : {Office_detail_pop::contracts, OfficeLoading_pop::contracts, Kaihou_dialog::contracts})
    for (auto& c : f()) out.push_back(c);
  return out;
}

PowerUpScene::PowerUpScene(Main& m) : Scene(m) {
  // Classes are bound before buildInto because buildChild looks them up while it creates each
  // clip; bound later, the popups would be plain MovieClips rather than these types.
  auto& lib = platform::ClipLibrary::instance();
  lib.bindClass(Office_detail_pop::SYMBOL, [] { return std::make_shared<Office_detail_pop>(); });
  lib.bindClass(OfficeLoading_pop::SYMBOL, [] { return std::make_shared<OfficeLoading_pop>(); });
  lib.bindClass(Kaihou_dialog::SYMBOL, [] { return std::make_shared<Kaihou_dialog>(); });
  lib.buildInto(*this, SYMBOL);
  name = SYMBOL;
  // Built under the loading cover: its music decodes in the background until it opens.
  holdMusic(SoundMaster::BGM_ZOUSETSU);
  // Borrowed pointers: the display tree owns the popups, and a missing one leaves null, hence the
  // checks elsewhere.
  m_detail = findAs<Office_detail_pop>("detail_pop");
  m_loading = findAs<OfficeLoading_pop>("loading_pop");
  m_kaihou = findAs<Kaihou_dialog>("kaihou_dialog");

  if (auto* bill = findAs<platform::MovieClip>("miniBill")) {
    bill->stop();
    bill->visible = false;
    bill->mouseEnabled = bill->mouseChildren = false;
  }
  // Half the height difference goes to each end: a display 140 taller than the stage moves the
  // header up 70 and the back button down 70.
  double d = main.displaynHeight - Main::stageHeight;
  for (auto* n : {"_header", "hensaigakuMC"})
    if (auto* o = find(n)) o->y -= d / 2;
  if (auto* o = find("back_btn")) o->y += d / 2;
  if (auto* h = findAs<platform::Container>("_header")) gaugeFullWidth = ScreenHeader::gaugeWidth(*h);

  for (const char* cell : kCells) {
    auto* c = find(cell);
    // Taps land on the cell as a whole instead of on its inner parts.
    if (c) c->mouseChildren = false;
    PopTools::clearPicture(find(std::string(cell) + "._thumb"));
    auto* t = findAs<platform::TextField>(std::string(cell) + ".lockMC.jouken_txt");
    // A null entry still takes its place, so index i here matches kCells[i].
    joukenText.push_back(
        t ? std::make_unique<TextReplace>(std::static_pointer_cast<platform::TextField>(t->shared_from_this()))
          : nullptr);
  }
  for (Popup* p : {static_cast<Popup*>(m_detail), static_cast<Popup*>(m_loading), static_cast<Popup*>(m_kaihou)})
    if (p) {
      p->park();
      p->stop();
    }
}

// The bound callbacks capture this, so they go before the members they use.
PowerUpScene::~PowerUpScene() { bindings.clear(); }

void PowerUpScene::se(const char* n) { main.soundMaster->playSE(n); }

void PowerUpScene::_start() {
  m_leaving = false;
  // Popups are initialised before the frame binding, whose play_loop steps the progress popup.
  if (m_detail) m_detail->_init(*this, main);
  if (m_loading) m_loading->_init(*this, main);
  if (m_kaihou) m_kaihou->_init(*this, main);
  if (main.ad_fotter) main.ad_fotter->_start();
  bindings.frame([this] { play_loop(); });
  for (int i = 0; i < 2; ++i) {
    auto* c = find(kCells[i]);
    if (!c) continue;
    // The id is the 1-based cell number that officeOf expects.
    c->id = i + 1;
    bindings.tap(c, [this, c](platform::Event&) { _btn1_2_click(c->id); });
  }
  bindings.tap(find("prev_btn"), [this](platform::Event&) { _prev_btn(); });
  bindings.tap(find("next_btn"), [this](platform::Event&) { _next_btn(); });
  bindings.tap(find("back_btn"), [this](platform::Event&) { _back_btn(); });
  bindings.tap(find("_header.jisha_btn"), [this](platform::Event&) {
    se(SoundMaster::SE_CLICK);
    main.adManager->_start_jishaWall();
  });
  bindings.tap(find("_header.setting_btn"), [this](platform::Event&) {
    se(SoundMaster::SE_CLICK);
    if (auto pop = main.call_setting_pop()) {
      addChild(pop);
      pop->_start();
    }
  });
  main.soundMaster->playBGM(SoundMaster::BGM_ZOUSETSU);
  header_reload();
  page_reload();
}

void PowerUpScene::play_loop() {
  // Called whether or not the popup is open; step() returns an empty result until a deal starts
  // the counter.
  if (m_loading) m_loading->my_loop();
}

void PowerUpScene::header_reload() {
  if (auto* h = findAs<platform::Container>("_header")) ScreenHeader::reload(*h, *main.savedata, gaugeFullWidth);
}

void PowerUpScene::page_reload() {
  Savedata& sd = *main.savedata;
  PopTools::setText(*this, "hensaigakuMC.debt_txt",
                    PopTools::yen(static_cast<double>(sd.getNokoriHensaigaku(sd.getDebtStep()))));
  for (int i = 0; i < 2; ++i) {
    std::string cell = kCells[i];
    // Page 3, second cell: (3 - 1) * 2 + 2 = office 6. Without a row the cell keeps what it
    // showed.
    auto row = main.pro->getOfficeMastaByNo(OfficeRules::officeOf(page_no, i + 1));
    if (!row) continue;
    auto c = OfficeRules::cell(sd, *row);
    PopTools::setText(*this, cell + ".name_txt", c.name);
    if (joukenText[static_cast<std::size_t>(i)])
      joukenText[static_cast<std::size_t>(i)]->replace(
          {{"AAAA", Utility::converFixYenString(static_cast<double>(c.stillToRepay))}});
    PopTools::setPicture(find(cell + "._thumb"), BitMapMasta::getInstance().getOfficeThumbImg(c.officeNo));
    PopTools::show(find(cell + ".lockMC"), !c.unlocked);
    PopTools::show(find(cell + ".miruMC"), c.unlocked);
    PopTools::show(find(cell + ".boughtMC"), c.bought);
    PopTools::show(find(cell + "._selectwaku"), c.current);
  }
  PopTools::setText(*this, "page_txt", std::to_string(page_no) + " / " + std::to_string(OfficeRules::PAGE_MAX));
  PopTools::show(find("prev_btn"), page_no > 1);
  PopTools::show(find("next_btn"), page_no < OfficeRules::PAGE_MAX);
}

void PowerUpScene::_btn1_2_click(int id) {
  if (id < 1 || id > 2) return;
  auto row = main.pro->getOfficeMastaByNo(OfficeRules::officeOf(page_no, id));
  // Locked cells stay tappable, so the unlock test is made again here.
  if (!row || !OfficeRules::isUnlocked(main.savedata->getDebtStep(), *row)) {
    se(SoundMaster::SE_FAILED);
    return;
  }
  se(SoundMaster::SE_CLICK);
  if (m_detail) m_detail->_start(row);
  // _reload asks for the ad only when the office is not owned; this call covers a move too.
  load_standbyRectangle();
}

void PowerUpScene::_prev_btn() {
  if (page_no <= 1) return;
  se(SoundMaster::SE_CLICK);
  --page_no;
  page_reload();
}

void PowerUpScene::_next_btn() {
  if (page_no >= OfficeRules::PAGE_MAX) return;
  se(SoundMaster::SE_CLICK);
  ++page_no;
  page_reload();
}

void PowerUpScene::_back_btn() {
  if (m_leaving) return;
  // A second tap must not request another scene change; _start clears the flag.
  m_leaving = true;
  se(SoundMaster::SE_FAILED);
  auto& sc = *main.sceneController;
  if (!sc.getTaikiClass().empty()) sc.toTaikiFukki();
  else sc.toScene(main.config().titleScene);
}

void PowerUpScene::load_standbyRectangle() {
  if (m_loading) m_loading->Ad_standby();
}

void PowerUpScene::notify_buy_office(std::shared_ptr<OfficeMastaType> office, bool isNew) {
  // buyOrMove has already saved the deal, so these redraws show the new office and money behind
  // the progress popup.
  page_reload();
  header_reload();
  if (m_loading) m_loading->_start(office, isNew);
  if (isNew) PopTools::playFromStart(findAs<platform::MovieClip>("miniBill"));
}

void PowerUpScene::notify_loading_end(bool isNewFlg) {
  page_reload();
  header_reload();
  // A move ends here; only a purchase goes on to the shop checks.
  if (!isNewFlg || !m_kaihou) return;
  Savedata& sd = *main.savedata;
  const auto& shops = main.pro->getShopMasta();
  auto shopOf = [&](int area) -> const ShopMastaType* {
    // Area 0, a negative or too large one, and an empty slot all give null; with 5 entries, 1 to 4
    // can match.
    return area > 0 && static_cast<std::size_t>(area) < shops.size() ? shops[static_cast<std::size_t>(area)].get()
                                                                      : nullptr;
  };
  // The high check is called only when the low one yields no shop, so at most one notice opens.
  if (auto* low = shopOf(sd.checkStoreStoryLow())) m_kaihou->_startLow(*low);
  else if (auto* high = shopOf(sd.checkStoreStoryHigh())) m_kaihou->_startHigh(*high);
}

void PowerUpScene::_remove() {
  if (main.ad_fotter) main.ad_fotter->_stop();
  for (Popup* p : {static_cast<Popup*>(m_detail), static_cast<Popup*>(m_loading), static_cast<Popup*>(m_kaihou)})
    if (p) p->_remove();
  bindings.clear();
}

void PowerUpScene::_delete() {
  for (const char* cell : kCells) PopTools::clearPicture(find(std::string(cell) + "._thumb"));
  if (auto* bill = findAs<platform::MovieClip>("miniBill")) bill->stop();
  for (auto* n : {"miniBill", "_header", "hensaigakuMC", "back_btn", "detail_pop", "loading_pop", "kaihou_dialog"})
    if (auto* o = find(n)) o->removeFromParent();
  // The clips may be gone once they leave the tree, so the pointers are dropped with them.
  m_detail = nullptr;
  m_loading = nullptr;
  m_kaihou = nullptr;
}
