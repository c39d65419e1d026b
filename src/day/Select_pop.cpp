/*
 * Puts the customer's wish and the three priced offers on screen and reports which one the player
 * picks. The setters hand in the lists, the wanted property and the customer; prepare can fill the
 * popup early while it is hidden, and _start shows it with a short fade. Taps are ignored until
 * the fade is over, then _end parks the popup and passes the choice to the scene. Without a scene
 * or a wanted property, neither prepare nor _start does anything.
 */
#include "day/Select_pop.h"

#include <algorithm>
#include <string>

#include "app/Main.h"
#include "common/BitMapMasta.h"
#include "common/MyClickManager.h"
#include "common/SoundMaster.h"
#include "day/CounterContracts.h"
#include "day/CounterHost.h"
#include "day/Judgement.h"
#include "common/PopTools.h"
#include "platform/display/stage.h"
#include "platform/tween/tween.h"

Select_pop::Select_pop() : Popup(counterContract(SYMBOL)) {
  for (auto* n : {"kibouWaku", "_midashi", "selectMC", "_img", "btn1._light", "btn2._light", "btn3._light"})
    if (auto* o = find(n)) o->mouseEnabled = o->mouseChildren = false;
}

void Select_pop::_init(CounterHost& gs, Main& main) {
  Popup::_init(main.myClickManager.get());
  gameScene = &gs;
  // The middle group moves by half the layout offset and the heading and buttons by all of it:
  // with 40, by 20 and 40. The shift is added to the current position, so a second _init would
  // move them again.
  double d = main.layoutOffset();
  for (auto* n : {"kibouWaku", "selectMC", "_img", "name_txt", "naiyou_txt"})
    if (auto* o = find(n)) o->y += d / 2;
  for (auto* n : {"_midashi", "btn1", "btn2", "btn3", "dust_btn"})
    if (auto* o = find(n)) o->y += d;
  PopTools::setColor(*this, "selectMC.value_txt", gs.getToDayBairitsu() >= 2 ? 0xFFFF00 : 0xFFFFFF);
  // Made here and not in the constructor, because shared_from_this works only once a shared_ptr
  // owns the popup.
  fadeTween = bindings.own(platform::Tween::fromTo(shared_from_this(), 0.3, {{platform::Prop::Alpha, 0.1, 1}}));
  for (int i = 1; i <= 3; ++i)
    if (auto* b = find("btn" + std::to_string(i))) {
      // The buttons share one handler, which reads the offer from this id; an event without a
      // target gives 0, which _tap_btn turns away.
      b->id = i;
      bindings.tap(b, [this](platform::Event& e) { _tap_btn(e.target ? e.target->id : 0); });
    }
  bindings.tap(find("dust_btn"), [this](platform::Event&) { _dust_btn(); });
}

bool Select_pop::isFading() const { return fadeTween && fadeTween->isPlaying(); }

// Both lists are borrowed, not copied, so they have to outlive their use here; _remove lets go of
// them.
void Select_pop::setBukkenList(Savedata::BukkenList* list, Savedata::StockList* stockData) {
  bukkenList = list;
  stockList = stockData;
}

void Select_pop::setWantBukkenData(std::shared_ptr<BukkenData> data) { wantData = std::move(data); }
void Select_pop::setCharactor(std::shared_ptr<CharData> data) { charData = std::move(data); }

// The two lists run in parallel: the position of the kind in one is the position of its count in
// the other. The kind is matched by pointer, so an equal copy counts as not held.
int Select_pop::wantStock() const {
  if (!bukkenList || !stockList || !wantData) return 0;
  auto it = std::find(bukkenList->begin(), bukkenList->end(), wantData);
  auto at = static_cast<std::size_t>(it - bukkenList->begin());
  return it == bukkenList->end() || at >= stockList->size() ? 0 : (*stockList)[at];
}

void Select_pop::prepare() {
  if (!gameScene || !wantData) return;
  fill();
  // Waits hidden where it shows, so that its fading layer can be made ahead too.
  x = 0;
  y = 0;
  if (auto* s = stage()) s->readyAhead(shared_from_this());
}

void Select_pop::_start() {
  if (!gameScene || !wantData) return;
  show();
  // Filled again even after prepare, so stock and chances are those of the moment the popup opens.
  fill();
  if (!isFading()) {
    // Matches the start of the tween, so the popup does not flash at full strength before the
    // first step of the fade.
    alpha = 0.1;
    fadeTween->restart();
  }
}

void Select_pop::fill() {
  double toDay = gameScene->getToDayBairitsu();
  // The price at 1x with the day's multiplier already in it; the buttons multiply this, so 1000
  // gives 1000, 2000 and 3000.
  auto base = static_cast<double>(Judgement::getPrice(*wantData, 1, toDay));
  PopTools::setText(*this, "selectMC.name_txt", wantData->getBukkenName());
  PopTools::setText(*this, "selectMC.detail_txt", wantData->getDetailText());
  PopTools::setText(*this, "selectMC.value_txt", PopTools::yen(base));
  PopTools::setText(*this, "selectMC.stock_txt", std::to_string(wantStock()) + "件");
  double hoseichi = charData ? charData->getHoseichi() : 1;
  for (int i = 1; i <= 3; ++i) {
    std::string b = "btn" + std::to_string(i);
    PopTools::setText(*this, b + ".value_txt", PopTools::yen(base * i));
    PopTools::setText(*this, b + ".per_txt", std::to_string(gameScene->getSeikouritsu(i, hoseichi)) + "%");
  }
  PopTools::setText(*this, "name_txt", charData ? charData->getCharName() : "");
  PopTools::setText(*this, "naiyou_txt", charData ? charData->getWantSerifu() : "");
  auto& bm = BitMapMasta::getInstance();
  PopTools::setPicture(find("selectMC._thumb"), bm.getBukkenThumbImg(wantData->getAreaNo(), wantData->getIndex()));
  PopTools::setPicture(find("_img"), charData ? bm.getRealNormalImg(charData->getSkinNo()) : nullptr);
}

void Select_pop::_tap_btn(int id) {
  if (!gameScene || isFading() || id < 1 || id > 3) return;
  gameScene->playSE(SoundMaster::SE_CLICK);
  _end(id);
}

void Select_pop::_dust_btn() {
  if (!gameScene || isFading()) return;
  gameScene->playSE(SoundMaster::SE_FAILED);
  _end(0);
}

// The number is the button, 1 to 3, or 0 for the throw-out. It is not one of Judgement's outcomes,
// where 1 to 3 mean something else.
void Select_pop::_end(int pattern) {
  PopTools::park(*this);
  if (gameScene) gameScene->selectEnd(pattern);
}

void Select_pop::_remove() {
  Popup::_remove();
  fadeTween.reset();
  PopTools::clearPicture(find("selectMC._thumb"));
  PopTools::clearPicture(find("_img"));
  gameScene = nullptr;
  bukkenList = nullptr;
  stockList = nullptr;
  wantData.reset();
  charData.reset();
}
