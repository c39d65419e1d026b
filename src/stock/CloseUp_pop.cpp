/*
 * Shows one property on a card that grows from the tapped clip to its resting place. _start fills
 * the card through _load, hides the surrounding parts and runs the tween kept in m_open; opened()
 * brings those parts back when it completes. _close_btn refuses to act until then, after which it
 * unbinds the taps, parks the card and tells the host. The host also chooses, through
 * closeupCount, which number stands under the card.
 */
#include "stock/CloseUp_pop.h"

#include <algorithm>

#include "app/Main.h"
#include "common/BitMapMasta.h"
#include "common/PopTools.h"
#include "common/SoundMaster.h"
#include "common/Utility.h"
#include "data/BukkenData.h"
#include "data/Savedata.h"
#include "platform/core/log.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_group.h"
#include "stock/CloseUpHost.h"

using platform::Prop;
using platform::Tween;

std::vector<platform::ClipContract> CloseUp_pop::contracts() {
  // The constructor takes contracts().front(), so the popup's own entry has to stay first. The
  // second entry gives the star clip six frames, one for each rarity.
  return {{SYMBOL,
           {"targetMC", "targetMC._thumb", "targetMC.name_txt", "targetMC.detail_txt", "targetMC.value_txt",
            "targetMC.cntMC", "targetMC.cntMC.use_txt", "targetMC.cntMC.categoly_txt", "otherMC", "otherMC.area_txt",
            "otherMC._stars", "otherMC.tw_btn", "gradBg", "_bgFrame", "close_btn"},
           {},
           {},
           {},
           1},
          {"Rarity_stars", {}, {}, {}, {}, 6}};
}

CloseUp_pop::~CloseUp_pop() = default;

void CloseUp_pop::_init(CloseUpHost& host, Main& main) {
  Popup::_init(main.myClickManager.get());
  parentMC = &host;
  m_main = &main;
  PopTools::clearPicture(part("targetMC._thumb"));
  for (auto* n : {"targetMC", "gradBg", "_bgFrame"})
    if (auto* o = part(n)) o->mouseChildren = false;
}

std::string CloseUp_pop::shareText(const BukkenData& row) {
  return "物件名:" + row.getBukkenName() + "\n" + "備考:" + row.getDetailText() + "\n" + "販売価格:" +
         PopTools::yen(static_cast<double>(row.getSellValue()));
}

void CloseUp_pop::_load(const BukkenData& row) {
  auto* card = partAs<platform::Container>("targetMC");
  if (!card) return;
  PopTools::setText(*card, "name_txt", row.getBukkenName());
  PopTools::setText(*card, "detail_txt", row.getDetailText());
  PopTools::setText(*card, "value_txt", PopTools::yen(static_cast<double>(row.getSellValue())));
  // Without a host the count line is hidden, just as for None.
  auto count = parentMC ? parentMC->closeupCount() : CloseUpHost::Count::None;
  PopTools::show(part("targetMC.cntMC"), count != CloseUpHost::Count::None);
  if (count == CloseUpHost::Count::HeldStock) {
    PopTools::setText(*card, "cntMC.use_txt", std::to_string(m_main->savedata->getStockNum(row)) + "件");
    PopTools::setText(*card, "cntMC.categoly_txt", "所持数");
  } else if (count == CloseUpHost::Count::Contracts) {
    PopTools::setText(*card, "cntMC.use_txt", std::to_string(m_main->savedata->getUseCount(row)) + "回");
    PopTools::setText(*card, "cntMC.categoly_txt", "売却数");
  }
  if (auto* other = partAs<platform::Container>("otherMC")) PopTools::setText(*other, "area_txt", row.getAreaName());
  if (auto* stars = partAs<platform::MovieClip>("otherMC._stars")) {
    int rarity = row.getRarerity();
    // The rarity is used directly as a frame number, so it must lie within the clip. With six
    // frames a rarity of 0 shows frame 1 and a rarity of 7 shows frame 6, each with a warning.
    if (rarity < 1 || rarity > stars->totalFrames()) {
      platform::logWarn("close-up: rarity " + std::to_string(rarity) + " outside 1..6, shown clamped");
      rarity = std::clamp(rarity, 1, stars->totalFrames());
    }
    stars->gotoAndStop(rarity);
  }
  PopTools::setPicture(part("targetMC._thumb"),
                       BitMapMasta::getInstance().getBukkenThumbImg(row.getAreaNo(), row.getIndex()));
  // Built together with the card's texts, so that _tw_btn shares the property now on show.
  m_tweet = shareText(row);
}

void CloseUp_pop::_start(const platform::DisplayObject& tapped, const std::shared_ptr<BukkenData>& row) {
  if (!m_main || !row) return;
  loadData = row;
  // The new texts and picture go in before show(), so the previous property does not appear first.
  _load(*row);
  show();
  for (auto* n : {"otherMC", "_bgFrame", "close_btn"}) PopTools::show(part(n), false);
  // Bound on every opening because _close_btn unbinds both.
  bindings.tap(part("close_btn"), [this](platform::Event&) { _close_btn(); });
  bindings.tap(part("otherMC.tw_btn"), [this](platform::Event&) { _tw_btn(); });

  auto* card = part("targetMC");
  auto* shade = part("gradBg");
  if (!card || !shade) return;
  // The tapped clip can lie in another container, so its origin is taken to global coordinates and
  // then into those of the popup's parent.
  auto origin = parent() ? parent()->globalToLocal(tapped.localToGlobal({0, 0})) : Utility::localToStage(tapped);
  card->scaleX = card->scaleY = 1;
  double w = tapped.width(), h = tapped.height();
  card->x = origin.x;
  card->y = origin.y;
  // Sizing the card to the tapped clip gives the tween its starting scale: a 600 wide card over a
  // 300 wide clip would start at 0.5 and grow to 1. An empty clip leaves the scale at 1, so that
  // the card does not start from nothing.
  if (w > 0 && h > 0) {
    card->setWidth(w);
    card->setHeight(h);
  }
  card->alpha = 0;
  shade->alpha = 0;
  // A tween left from an earlier opening would go on moving the same card against the new one.
  if (m_open) m_open->stop();
  m_open = bindings.own(platform::TweenGroup::parallel(
      {Tween::to(card->shared_from_this(), OPEN_SECONDS,
                 {{Prop::X, REST_X}, {Prop::Y, REST_Y}, {Prop::ScaleX, 1}, {Prop::ScaleY, 1}, {Prop::Alpha, 1}}),
       Tween::to(shade->shared_from_this(), OPEN_SECONDS, {{Prop::Alpha, 1}})}));
  m_open->setOnComplete([this] { opened(); });
  m_open->play();
}

void CloseUp_pop::opened() {
  for (auto* n : {"otherMC", "_bgFrame", "close_btn"}) PopTools::show(part(n), true);
}

bool CloseUp_pop::opening() const { return m_open && m_open->isPlaying(); }

void CloseUp_pop::_close_btn() {
  // While the card is still growing the tap is ignored; the button is also hidden until opened().
  if (opening() || !m_main) return;
  m_main->soundMaster->playSE(SoundMaster::SE_FAILED);
  bindings.untap(part("close_btn"));
  bindings.untap(part("otherMC.tw_btn"));
  _stop();
  if (parentMC) parentMC->notify_closeupEnd();
}

void CloseUp_pop::_tw_btn() {
  if (!m_main) return;
  m_main->soundMaster->playSE(SoundMaster::SE_CLICK);
  m_main->shareForMovie(m_tweet);
}

void CloseUp_pop::_stop() {
  if (m_open) m_open->stop();
  park();
}

void CloseUp_pop::_remove() {
  // The tween's completion calls opened() on this object, so it is stopped before the popup is
  // taken down.
  if (m_open) m_open->stop();
  m_open.reset();
  PopTools::clearPicture(part("targetMC._thumb"));
  Popup::_remove();
  parentMC = nullptr;
  m_main = nullptr;
}
