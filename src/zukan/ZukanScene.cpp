/*
 * Runs the collection book from its clips, the catalogue and the save data. The constructor builds
 * a pool of cells and headings that the tabs share; _start takes a copy of the book states, lays
 * out the current tab and binds the taps and the frame tick. Changing tab refills the same cells,
 * places them again and makes a new scroller over the container. _remove lets go of input and the
 * scroller, and _delete then empties the container and drops the pool.
 */
#include "zukan/ZukanScene.h"

#include <algorithm>
#include <string>

#include "ads/Ad.h"
#include "ads/AdManager.h"
#include "app/Main.h"
#include "app/SceneController.h"
#include "app/Setting_pop.h"
#include "common/PopTools.h"
#include "common/SoundMaster.h"
#include "data/BukkenData.h"
#include "platform/clip/clip_library.h"
#include "stock/CloseUp_pop.h"
#include "zukan/MyScroll.h"
#include "zukan/RareMC.h"
#include "zukan/ZukanBukkenMC.h"
#include "zukan/ZukanLayout.h"

namespace {
const char* const kTabs[] = {"tab1", "tab2", "tab3"};
// Pointers rather than copies, so the strings are read only when a tab is labelled and not while
// static objects are still being built.
const std::string* const kGenres[] = {&BukkenData::GENRE_1, &BukkenData::GENRE_2, &BukkenData::GENRE_3};
}  // namespace

// Ties the drawn content to the code: the child paths looked up by name, the labels the tabs
// switch between, and the frame counts. The folder needs a frame per tab because _clickTab goes to
// the frame with the tab's number, and the heading clip needs one per rarity. A child renamed in
// the content has to change here and at its lookups, since a failed find is mostly passed over in
// silence.
std::vector<platform::ClipContract> ZukanScene::contracts() {
  return {{SYMBOL,
           {"_header", "_header._bg", "_header.day_txt", "_header.money_txt", "_header.youbi_txt",
            "_header.setting_btn", "_header.jisha_btn", "tab1", "tab1.genre_txt", "tab1.newMC", "tab2",
            "tab2.genre_txt", "tab2.newMC", "tab3", "tab3.genre_txt", "tab3.newMC", "_folder", "_container",
            "_container._haikei", "_masker", "compMC", "compMC.comp_txt", "back_btn", "depth_area", "in_depth",
            "depthEventArea", "closeup_pop"},
           {},
           {},
           {},
           1},
          {TAB, {"genre_txt", "newMC"}, {"onFrame", "offFrame"}, {}, {}, 2},
          {"Zukan_folder", {}, {}, {}, {}, ZukanCatalog::TABS},
          {ZukanBukkenMC::SYMBOL,
           {"_symbol", "_symbol._in", "_symbol.name_txt", "_symbol.detail_txt", "_symbol.value_txt", "cntMC",
            "cntMC.use_txt", "newMC", "secretMC"},
           {},
           {},
           {},
           1},
          {RareMC::SYMBOL, {}, {}, {}, {}, RareMC::RARITIES}};
}

ZukanScene::ZukanScene(Main& m) : Scene(m), m_catalog(ZukanCatalog::fromMaster(*m.pro)) {
  platform::ClipLibrary::instance().buildInto(*this, SYMBOL);
  name = SYMBOL;
  // Built under the loading cover: its music decodes in the background until it opens.
  holdMusic(SoundMaster::BGM_ZUKAN);
  stop();
  // The extra height is shared out around the stage: on a screen 176 taller the header rises 88,
  // the back button drops 88 and the completion sign drops 44.
  const double d = main.displaynHeight - Main::stageHeight;
  if (auto* o = find("_header")) o->y -= d / 2;
  if (auto* o = find("back_btn")) o->y += d / 2;
  if (auto* o = find("compMC")) o->y += d / 4;
  if (auto* o = find("_header._bg")) o->mouseEnabled = false;
  // The mask shape lies over the list and must not take the pointer from the cells.
  if (auto* o = find("_masker")) o->mouseEnabled = o->mouseChildren = false;
  // The card stands where the content placed it, over the list.
  if (auto pop = PopTools::replacePlaced<CloseUp_pop>(find("closeup_pop"))) {
    // Only borrowed: the owning pointer here ends with the block.
    closeup_pop = pop.get();
    closeup_pop->_init(*this, main);
  }
  for (int t = 1; t <= ZukanCatalog::TABS; ++t) {
    auto* tab = findAs<platform::MovieClip>(kTabs[t - 1]);
    if (!tab) continue;
    tab->id = t;
    tab->gotoAndStop(t == 1 ? "onFrame" : "offFrame");
    PopTools::setText(*tab, "genre_txt", *kGenres[t - 1]);
    if (auto* mark = tab->findAs<platform::MovieClip>("newMC")) {
      // Marks start hidden; tab_reload later plays those whose tab holds a new entry.
      mark->visible = false;
      mark->stop();
    }
  }
  if (auto* folder = findAs<platform::MovieClip>("_folder")) folder->gotoAndStop(1);
  // One cell for each entry of the longest tab, so tabs of 40, 55 and 30 entries share 55 cells
  // and a tab change never has to build more.
  for (std::size_t i = 0; i < m_catalog.MAX_LENGTH(); ++i)
    listMC.push_back(std::make_shared<ZukanBukkenMC>(static_cast<int>(i)));
  for (int r = 1; r <= RareMC::RARITIES; ++r) rareMCs.push_back(std::make_shared<RareMC>(r));
  // Remembered before any scrolling, because the scroller moves the container and every new layout
  // must begin from this y.
  if (auto* c = listContainer()) container_default_positionY = c->y;
}

ZukanScene::~ZukanScene() = default;

platform::Container* ZukanScene::listContainer() const { return findAs<platform::Container>("_container"); }

// The cell at a position of the current tab, or null outside the pool. A cell past the tab's last
// entry still exists but is off the container.
ZukanBukkenMC* ZukanScene::cell(int i) const {
  if (i < 0 || static_cast<std::size_t>(i) >= listMC.size()) return nullptr;
  return listMC[static_cast<std::size_t>(i)].get();
}

void ZukanScene::_start() {
  auto& sd = *main.savedata;
  // Copied before resetNewGetFlg clears the new marks in the save; with the two swapped, no cell
  // or tab would show as new during this visit.
  m_state.zukan_kaihou_status = sd.getZukanKaihouStatusAll();
  m_leaving = false;
  sd.resetNewGetFlg();
  sd._save();
  if (main.ad_fotter) main.ad_fotter->_start();
  header_reload();
  comp_per_reload();
  scroll_start();
  for (std::size_t i = 0; i < listMC.size(); ++i)
    bindings.tap(listMC[i].get(), [this, i](platform::Event&) { _clickList(static_cast<int>(i)); });
  for (int t = 1; t <= ZukanCatalog::TABS; ++t)
    bindings.tap(find(kTabs[t - 1]), [this, t](platform::Event&) { _clickTab(t); });
  bindings.tap(find("_header.setting_btn"), [this](platform::Event&) {
    main.soundMaster->playSE(SoundMaster::SE_CLICK);
    // The pop can be null, in which case the tap only makes its sound.
    if (auto pop = main.call_setting_pop()) {
      addChild(pop);
      pop->_start();
    }
  });
  bindings.tap(find("_header.jisha_btn"), [this](platform::Event&) {
    main.soundMaster->playSE(SoundMaster::SE_CLICK);
    if (main.adManager) main.adManager->_start_jishaWall();
  });
  bindings.tap(find("back_btn"), [this](platform::Event&) { _back_btn(); });
  bindings.frame([this] { play_loop(); });
  main.soundMaster->playBGM(SoundMaster::BGM_ZUKAN);
  tab_reload();
}

void ZukanScene::header_reload() {
  auto& sd = *main.savedata;
  PopTools::setText(*this, "_header.day_txt", std::to_string(sd.days));
  PopTools::setText(*this, "_header.money_txt", PopTools::yen(sd.getMoney()));
  PopTools::setText(*this, "_header.youbi_txt", Savedata::getYoubi(sd.days));
  PopTools::setColor(*this, "_header.youbi_txt", Savedata::getYoubiColor(sd.days));
}

void ZukanScene::comp_per_reload() {
  PopTools::setText(*this, "compMC.comp_txt", std::to_string(m_catalog.completion(m_state.zukan_kaihou_status)) + "%");
}

// Only starts marks and never hides one: it reads the copy taken at the opening, so a tab's mark
// plays on after the tab has been looked at.
void ZukanScene::tab_reload() {
  for (int t = 1; t <= ZukanCatalog::TABS; ++t) {
    auto* tab = find(kTabs[t - 1]);
    auto* mark = tab ? dynamic_cast<platform::Container*>(tab)->findAs<platform::MovieClip>("newMC") : nullptr;
    if (mark && m_catalog.tabHasNew(t, m_state.zukan_kaihou_status)) PopTools::playFromStart(mark);
  }
}

void ZukanScene::_reload() {
  // The old scroller lets go before its cells are refilled and moved; it is not destroyed until
  // scroll_start has built the next one.
  if (m_scroll) m_scroll->_remove();
  const auto& entries = m_catalog.genreBukkenData(m_state.selectTabNo);
  auto& sd = *main.savedata;
  // Cells beyond the tab's entries keep their old contents, which is harmless because scroll_start
  // puts back only the cells it has a place for.
  for (std::size_t i = 0; i < entries.size() && i < listMC.size(); ++i) {
    const auto& b = *entries[i];
    // Ownership and use count come from the live save, but the new mark comes from the copy, as
    // the save's marks are already cleared.
    listMC[i]->fill(b, sd.getZukanKaihou(b), ZukanCatalog::state(m_state.zukan_kaihou_status, b) == 1,
                    sd.getUseCount(b));
  }
}

// Lays out the current tab from nothing: refill, take all cells and headings off, place this
// tab's, stretch the background, then build the scroller. The scroller comes last because it works
// from the container's resting position, extent and mask, which all have to be final by then.
void ZukanScene::scroll_start() {
  _reload();
  auto* c = listContainer();
  if (!c) return;
  for (auto& cellMC : listMC) cellMC->removeFromParent();
  for (auto& h : rareMCs) h->removeFromParent();

  const auto& entries = m_catalog.genreBukkenData(m_state.selectTabNo);
  std::vector<int> rarities;
  for (const auto& b : entries) rarities.push_back(b->getRarerity());
  // Measured after the refill, on the first cell, and used for all rows.
  const double cellHeight = listMC.empty() ? 0 : listMC.front()->height();
  auto headingOf = [this](int r) -> RareMC* {
    // Rarities count from 1 and the pool from 0. A rarity without a heading gives null, which
    // counts as height 0 in the layout and is skipped when headings are added.
    if (r < 1 || r > static_cast<int>(rareMCs.size())) return nullptr;
    return rareMCs[static_cast<std::size_t>(r - 1)].get();
  };
  const auto placement = ZukanLayout::place(rarities, cellHeight, [&](int r) {
    auto* h = headingOf(r);
    return h ? h->height() : 0.0;
  });
  // The lowest edge of anything placed, taking each y as a centre. With a 40 high heading and four
  // 200 high cells of one rarity, the heading sits at 50, the rows at 160 and 360, and bottom
  // becomes 460.
  double bottom = 0;
  for (const auto& h : placement.headings)
    if (auto* heading = headingOf(h.rarity)) {
      heading->x = ZukanLayout::HEADING_X;
      heading->y = h.y;
      // The last scroller may have hidden this clip for lying outside the view, so it is shown
      // again before reuse; the cells below need the same.
      heading->visible = true;
      c->addChild(heading->shared_from_this());
      bottom = std::max(bottom, h.y + heading->height() / 2);
    }
  for (std::size_t i = 0; i < placement.cells.size() && i < listMC.size(); ++i) {
    auto& cellMC = listMC[i];
    cellMC->x = placement.cells[i].x;
    cellMC->y = placement.cells[i].y;
    cellMC->visible = true;
    c->addChild(cellMC);
    bottom = std::max(bottom, cellMC->y + cellHeight / 2);
  }
  if (auto* bg = c->find("_haikei")) {
    // Half the height as y makes a centred background span from 0 to bottom.
    bg->setHeight(bottom);
    bg->y = bottom / 2;
  }
  // Undoes the scrolling of the previous tab before the new limits are taken.
  c->y = container_default_positionY;
  // Set before the scroller is built, as it takes the container's mask for its view.
  if (auto* m = find("_masker")) c->setMask(m->shared_from_this());
  m_scroll = std::make_unique<MyScroll>(*c, find("depth_area"), find("in_depth"), find("depthEventArea"));
  m_scroll->run();
}

void ZukanScene::play_loop() {
  if (m_scroll) m_scroll->play_loop();
}

void ZukanScene::_clickList(int id) {
  const auto& entries = m_catalog.genreBukkenData(m_state.selectTabNo);
  // A cell index past the open tab's last entry has no row to show.
  if (id < 0 || static_cast<std::size_t>(id) >= entries.size()) return;
  const auto& row = entries[static_cast<std::size_t>(id)];
  // An unowned entry stays secret: it gives the failure sound and no close-up.
  if (!main.savedata->getZukanKaihou(*row)) {
    main.soundMaster->playSE(SoundMaster::SE_FAILED);
    return;
  }
  main.soundMaster->playSE(SoundMaster::SE_CLICK);
  if (auto* c = cell(id)) openCloseUp(*c, row);
}

void ZukanScene::openCloseUp(ZukanBukkenMC& cellMC, const std::shared_ptr<BukkenData>& row) {
  if (closeup_pop) closeup_pop->_start(cellMC, row);
}

void ZukanScene::_clickTab(int tab) {
  // A tap on the open tab ends here, so it neither sounds nor throws the list back to its top.
  if (tab == m_state.selectTabNo || tab < 1 || tab > ZukanCatalog::TABS) return;
  main.soundMaster->playSE(SoundMaster::SE_CLICK);
  // Set before scroll_start, which reads the tab number to choose the entries.
  m_state.selectTabNo = tab;
  for (int t = 1; t <= ZukanCatalog::TABS; ++t)
    if (auto* clip = findAs<platform::MovieClip>(kTabs[t - 1])) clip->gotoAndStop(t == tab ? "onFrame" : "offFrame");
  if (auto* folder = findAs<platform::MovieClip>("_folder")) folder->gotoAndStop(tab);
  scroll_start();
}

void ZukanScene::_back_btn() {
  // A second tap while the scene change is under way would ask for another change; _start opens
  // the button again.
  if (m_leaving) return;
  m_leaving = true;
  main.soundMaster->playSE(SoundMaster::SE_FAILED);
  auto& sc = *main.sceneController;
  // Goes back to the waiting scene if one is recorded, otherwise to the standby scene.
  if (!sc.getTaikiClass().empty()) sc.toTaikiFukki();
  else sc.toScene("StandbyScene");
}

void ZukanScene::_remove() {
  if (main.ad_fotter) main.ad_fotter->_stop();
  // Drops the taps and the frame tick together, so play_loop is no longer called once the scroller
  // below has been removed.
  bindings.clear();
  if (m_scroll) m_scroll->_remove();
  if (closeup_pop) closeup_pop->_remove();
}

void ZukanScene::_delete() {
  if (auto* c = listContainer()) {
    // The mask and children come off while the container still exists; clearing the pool alone
    // would leave it holding its own references to them.
    c->setMask(nullptr);
    for (auto& cellMC : listMC) cellMC->removeFromParent();
    for (auto& h : rareMCs) h->removeFromParent();
  }
  m_scroll.reset();
  listMC.clear();
  rareMCs.clear();
}
