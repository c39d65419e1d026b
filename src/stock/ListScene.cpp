/*
 * Lists the held kinds in five fixed rows and opens one of two popups over them. The constructor
 * builds the clip with both popups inside it; _start fills the rows through _reload and binds the
 * taps. A row's number is its place in the save data's list plus one, and the lists are read
 * afresh at every tap and reload. When the confirmation closes, the host call runs _reload again,
 * so that a discard shows in the rows and totals. _remove takes the popups down, and _delete lets
 * the thumbnails go.
 */
#include "stock/ListScene.h"

#include <numeric>

#include "ads/Ad.h"
#include "app/Main.h"
#include "app/SceneController.h"
#include "common/BitMapMasta.h"
#include "common/PopTools.h"
#include "common/SoundMaster.h"
#include "common/TextReplace.h"
#include "data/BukkenData.h"
#include "data/Savedata.h"
#include "hub/HubHeader.h"
#include "platform/clip/clip_library.h"
#include "stock/CloseUp_pop.h"
#include "stock/Check_pop.h"

namespace {
std::string rowName(int k) { return "list" + std::to_string(k); }
}  // namespace

std::vector<platform::ClipContract> ListScene::contracts() {
  std::vector<std::string> children = {"_header", "_header.day_txt", "_header.money_txt", "_header.youbi_txt",
                                       "_header.sinyouMC._masker", "_header.jisha_btn", "_header.setting_btn",
                                       "shurui_txt", "sum_txt", "back_btn", "check_pop", "closeup_pop"};
  // Each row adds eight paths, the empty suffix standing for the row itself. With the twelve fixed
  // ones that makes 12 + 5 * 8 = 52.
  for (int k = 1; k <= ROWS; ++k)
    for (auto* c : {"", ".trush_btn", "._in", "._in.name_txt", "._in.value_txt", "._in.stock_txt", "._in.detail_txt",
                    "._in._thumb"})
      children.push_back(rowName(k) + c);
  return {{SYMBOL, children, {}, {}, {}, 1}};
}

ListScene::ListScene(Main& m) : Scene(m) {
  auto& lib = platform::ClipLibrary::instance();
  // Both classes are bound before buildInto makes the children; otherwise the findAs calls below
  // would find no object of these types.
  lib.bindClass(Check_pop::SYMBOL, [] { return std::make_shared<Check_pop>(); });
  lib.bindClass(CloseUp_pop::SYMBOL, [] { return std::make_shared<CloseUp_pop>(); });
  lib.buildInto(*this, SYMBOL);
  name = SYMBOL;
  header = std::make_unique<HubHeader>(main, findAs<platform::Container>("_header"));
  check_pop = findAs<Check_pop>("check_pop");
  if (check_pop) check_pop->_init(*this, main);
  // The header goes up and the back button down by half the extra height. On a display 100 units
  // taller than the stage each moves by 50.
  double d = main.displaynHeight - Main::stageHeight;
  if (auto* o = find("_header")) o->y -= d / 2;
  if (auto* o = find("back_btn")) o->y += d / 2;
  for (int k = 1; k <= ROWS; ++k) {
    PopTools::clearPicture(find(rowName(k) + "._in._thumb"));
    if (auto* in = find(rowName(k) + "._in")) in->mouseChildren = false;
  }
  closeup_pop = findAs<CloseUp_pop>("closeup_pop");
  if (closeup_pop) closeup_pop->_init(*this, main);
  shuruiText = std::make_unique<TextReplace>(PopTools::field(find("shurui_txt")));
  sumText = std::make_unique<TextReplace>(PopTools::field(find("sum_txt")));
  preload(main);
  holdMusic(SoundMaster::BGM_LIST);
}

void ListScene::preload(Main& main) { main.soundMaster->preloadBGM(SoundMaster::BGM_LIST); }

// Defined here, where HubHeader and TextReplace are complete types, as the unique_ptr members need
// for their deletion.
ListScene::~ListScene() = default;

void ListScene::_start() {
  if (main.ad_fotter) main.ad_fotter->_start();
  _reload();
  header->reload();
  x = 0;
  y = 0;
  for (int k = 1; k <= ROWS; ++k) {
    for (auto* part : {"._in", ".trush_btn"})
      if (auto* o = find(rowName(k) + part)) o->id = k;
    // The handlers capture the row number and not the kind, so they stay right when a discard
    // changes what a row shows.
    bindings.tap(find(rowName(k) + "._in"), [this, k](platform::Event&) { _list1_5_click(k); });
    bindings.tap(find(rowName(k) + ".trush_btn"), [this, k](platform::Event&) { _trush1_5_click(k); });
  }
  bindings.tap(find("back_btn"), [this](platform::Event&) { _back_btn(); });
  header->registerButtons(bindings, *this, nullptr);
  main.soundMaster->playBGM(SoundMaster::BGM_LIST);
}

void ListScene::_reload() {
  auto& kinds = main.savedata->getHaveBukkenData();
  auto& stocks = main.savedata->getHaveStockData();
  for (int k = 1; k <= ROWS; ++k) {
    auto* row = findAs<platform::Container>(rowName(k));
    if (!row) continue;
    // Row k shows entry k - 1: with three kinds held, rows 1 to 3 are filled and rows 4 and 5
    // hidden.
    auto i = static_cast<std::size_t>(k - 1);
    row->visible = i < kinds.size();
    if (!row->visible) continue;
    const auto& b = *kinds[i];
    PopTools::setText(*row, "_in.name_txt", b.getBukkenName());
    PopTools::setText(*row, "_in.value_txt", PopTools::yen(static_cast<double>(b.getSellValue())));
    // The units come from a second list matched by index; a kind without an entry there counts as
    // 0.
    PopTools::setText(*row, "_in.stock_txt", std::to_string(i < stocks.size() ? stocks[i] : 0) + "件");
    PopTools::setText(*row, "_in.detail_txt", b.getDetailText());
    PopTools::setPicture(row->find("_in._thumb"), BitMapMasta::getInstance().getBukkenThumbImg(b.getAreaNo(), b.getIndex()));
  }
  if (shuruiText)
    shuruiText->replace({{"AA", static_cast<int>(kinds.size())}, {"BB", Savedata::HAVE_BUKKEN_LIMIT}});
  // Adds up the units of all kinds: stocks of 2, 1 and 4 give 7.
  if (sumText) sumText->replace({{"CCC", std::accumulate(stocks.begin(), stocks.end(), 0)}});
}

void ListScene::_list1_5_click(int id) {
  auto& kinds = main.savedata->getHaveBukkenData();
  auto* row = find(rowName(id));
  // The number is checked against the current list before it becomes an index, since fewer kinds
  // than rows may be held.
  if (id < 1 || static_cast<std::size_t>(id) > kinds.size() || !row || !closeup_pop) return;
  main.soundMaster->playSE(SoundMaster::SE_CLICK);
  // The whole row is passed as the clip to grow from, so the card starts at the row's place and
  // size.
  closeup_pop->_start(*row, kinds[static_cast<std::size_t>(id - 1)]);
}

void ListScene::_trush1_5_click(int id) {
  auto& kinds = main.savedata->getHaveBukkenData();
  if (id < 1 || static_cast<std::size_t>(id) > kinds.size() || !check_pop) return;
  main.soundMaster->playSE(SoundMaster::SE_CLICK);
  check_pop->_start(kinds[static_cast<std::size_t>(id - 1)]);
}

void ListScene::_back_btn() {
  main.soundMaster->playSE(SoundMaster::SE_FAILED);
  main.sceneController->toTaikiFukkiOr("StandbyScene");
}

void ListScene::_remove() {
  if (main.ad_fotter) main.ad_fotter->_stop();
  bindings.clear();
  for (int k = 1; k <= ROWS; ++k) PopTools::show(find(rowName(k)), false);
  for (Popup* pop : {static_cast<Popup*>(check_pop), static_cast<Popup*>(closeup_pop)})
    if (pop) {
      pop->_remove();
      pop->removeFromParent();
    }
  // The scene holds the popups by raw pointer, so once they have left the display tree the
  // pointers must not be used again.
  check_pop = nullptr;
  closeup_pop = nullptr;
}

void ListScene::_delete() {
  // _remove only hides the rows; their pictures are released here.
  for (int k = 1; k <= ROWS; ++k) PopTools::clearPicture(find(rowName(k) + "._in._thumb"));
}
