/*
 * Plays a draw between three boxes as a chain of clip cues. _start shuffles the table and fades
 * the backdrop in, the fade starts the logo, logoEnd starts the boxes and boxStandby starts the
 * arrows. A box tap fixes the pick, boxOpened slides the chosen present to the caption, and a last
 * tap on the popup hands the multiplier to the host. tapNo is 0 until a box is picked and decides
 * which cues and taps count. _init has to run first, since it registers the cues and creates the
 * presents.
 */
#include "bonus/Bonus_pop.h"

#include <string>

#include "app/Main.h"
#include "bonus/BonusHost.h"
#include "bonus/BonusTable.h"
#include "common/MyClickManager.h"
#include "common/PopTools.h"
#include "common/SoundMaster.h"
#include "data/Savedata.h"
#include "platform/clip/clip_library.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_group.h"

using platform::Prop;
using platform::Tween;

namespace {
const char* const kBoxes[] = {"_box1", "_box2", "_box3"};
const char* const kArrows[] = {"yajirushi1", "yajirushi2", "yajirushi3"};
}  // namespace

// The small box names only the boxStandby cue, the medium one only boxOpened and the plain one
// neither, so boxes that play in step do not all report the same moment.
std::vector<platform::ClipContract> Bonus_pop::contracts() {
  return {{SYMBOL, {"_bg", "_logo", "_box1", "_box2", "_box3", "yajirushi1", "yajirushi2", "yajirushi3", "_bairitsu"}, {}, {}, {}, 1},
          {LOGO, {}, {}, {LOGO_END_FRAME}, {"logoEnd"}, LOGO_END_FRAME},
          {BOX_SMALL, {}, {"openFrame"}, {BOX_STANDBY_FRAME, BOX_OPENED_FRAME}, {"boxStandby"}, BOX_OPENED_FRAME},
          {BOX_MEDIUM, {}, {"openFrame"}, {BOX_STANDBY_FRAME, BOX_OPENED_FRAME}, {"boxOpened"}, BOX_OPENED_FRAME},
          {BOX_PLAIN, {}, {"openFrame"}, {BOX_STANDBY_FRAME, BOX_OPENED_FRAME}, {}, BOX_OPENED_FRAME},
          {PRESENT, {}, {}, {}, {}, 3}};
}

Bonus_pop::Bonus_pop() : Popup(contracts().front()) {
  name = "bonus_pop";
  if (auto* logo = partAs<platform::MovieClip>("_logo")) {
    logo->stop();
    logo->visible = false;
    logo->mouseEnabled = logo->mouseChildren = false;
  }
  for (int i = 1; i <= BOXES; ++i) {
    if (auto* b = box(i)) {
      b->stop();
      b->id = i;
    }
    if (auto* a = arrow(i)) {
      a->stop();
      a->visible = false;
      a->mouseEnabled = a->mouseChildren = false;
    }
  }
}

// Boxes, arrows and presents are numbered 1 to BOXES while the arrays start at 0. The number is
// not range checked.
platform::MovieClip* Bonus_pop::box(int i) const { return partAs<platform::MovieClip>(kBoxes[i - 1]); }
platform::MovieClip* Bonus_pop::arrow(int i) const { return partAs<platform::MovieClip>(kArrows[i - 1]); }

void Bonus_pop::se(const char* n) const {
  if (m_main && m_main->soundMaster) m_main->soundMaster->playSE(n);
}

void Bonus_pop::_init(BonusHost& host, Main& main) {
  Popup::_init(main.myClickManager.get());
  m_host = &host;
  m_main = &main;
  for (int i = 1; i <= BOXES; ++i) bindings.tap(box(i), [this, i](platform::Event&) { _boxTap(i); });
  bindings.offer("logoEnd", [this] { logoEnd(); });
  bindings.offer("boxStandby", [this] { boxStandby(); });
  bindings.offer("boxOpened", [this] { boxOpened(); });
  // Above the backdrop, under the boxes.
  int at = getChildIndex(part("_bg")) + 1;
  for (auto& p : presents) {
    // Presents left from an earlier _init leave the display before they are replaced, so a
    // repeated call does not stack them.
    if (p) p->removeFromParent();
    p = std::make_shared<platform::MovieClip>();
    platform::ClipLibrary::instance().buildInto(*p, PRESENT);
    p->name = "present";
    p->stop();
    p->visible = false;
    p->mouseEnabled = p->mouseChildren = false;
    addChildAt(p, at++);
  }
}

void Bonus_pop::_start() {
  tapNo = 0;
  bonus_bairitsu = 1;
  m_closable = false;
  show();
  // Without a Main the count is taken as 0, which draws from 1, 1, 2.
  table = BonusTable::shuffled(m_main ? m_main->savedata->weekly_norma_cnt : 0);
  for (int i = 1; i <= BOXES; ++i) {
    PopTools::show(box(i), false);
    if (auto* a = arrow(i)) {
      a->visible = false;
      a->stop();
    }
    PopTools::show(present(i), false);
  }
  PopTools::show(part("_bairitsu"), false);
  auto* bg = part("_bg");
  if (!bg) return;
  bg->alpha = 0;
  auto fade = Tween::fromTo(bg->shared_from_this(), 0.4, {{Prop::Alpha, 0, 0.4}});
  fade->setOnComplete([this] {
    se(SoundMaster::SE_BONUS);
    PopTools::playFromStart(partAs<platform::MovieClip>("_logo"));
  });
  bindings.own(fade)->play();
}

void Bonus_pop::logoEnd() {
  for (int i = 1; i <= BOXES; ++i) PopTools::playFromStart(box(i));
}

void Bonus_pop::boxStandby() {
  // After a pick the cue is ignored, so the arrows that _boxTap hid stay hidden.
  if (tapNo != 0) return;
  for (int i = 1; i <= BOXES; ++i) PopTools::playFromStart(arrow(i));
}

// Accepts one pick, and only from a box that has come to rest. With a table of 2, 1, 3 a tap on
// box 3 shows the presents at frames 2, 1 and 3 and wins table[2], which is 3. The table values
// double as frame numbers, so they must stay within the three frames of PRESENT.
void Bonus_pop::_boxTap(int boxNo) {
  auto* tapped = box(boxNo);
  if (tapNo != 0 || !tapped || tapped->isPlaying() || table.size() != BOXES) return;
  se(SoundMaster::SE_CLICK);
  tapNo = boxNo;
  for (int i = 1; i <= BOXES; ++i) {
    auto* b = box(i);
    auto* p = present(i);
    if (p && b) {
      p->x = b->x;
      // Raised by half the present's height, measured before the frame is switched below.
      p->y = b->y - p->height() / 2;
      p->gotoAndStop(table[static_cast<std::size_t>(i - 1)]);
      p->visible = true;
    }
    if (b) b->gotoAndPlay("openFrame");
    if (auto* a = arrow(i)) {
      a->visible = false;
      a->stop();
    }
  }
  bonus_bairitsu = table[static_cast<std::size_t>(tapNo - 1)];
  auto& sd = *m_main->savedata;
  // The count is spent and saved at the pick, before the boxes have opened. From 0 the next table
  // is 1, 1, 2 until the count reaches 15 again.
  sd.bonusFlg = 0;
  sd.weekly_norma_cnt = 0;
  sd._save();
  se(SoundMaster::SE_BOX_OPEN);
}

void Bonus_pop::boxOpened() {
  // Without a pick there is no present to move, and present(0) would index before the array.
  if (tapNo == 0) return;
  // Adding the presents again lifts them from under the boxes to the top, so the slide is not
  // covered.
  for (auto& p : presents) addChild(p);
  auto* caption = part("_bairitsu");
  auto* picked = present(tapNo);
  if (!caption || !picked) return;
  auto move = Tween::to(picked->shared_from_this(), 0.7, {{Prop::X, caption->x}, {Prop::Y, caption->y + 15}});
  move->setOnComplete([this] {
    m_closable = true;
    // The popup itself becomes the tap target only when the slide has ended, so the result cannot
    // be closed before it is in place.
    if (bindings.tap(this, [this](platform::Event&) { _close(); })) bindings.taps()->setDownMeido(this, 0);
  });
  bindings.own(move)->play();
  caption->visible = true;
  caption->alpha = 0;
  auto fade = platform::TweenGroup::serial();
  // The 0.4 delay and the 0.3 fade add up to 0.7, so the caption is fully visible just as the
  // slide ends.
  fade->addDelay(0.4).addCall([this] { se(SoundMaster::SE_COMPLETE); });
  fade->add(Tween::fromTo(caption->shared_from_this(), 0.3, {{Prop::Alpha, 0, 1}}));
  bindings.own(fade)->play();
}

void Bonus_pop::_close() {
  // The tap on a box reaches this handler twice as it bubbles: the first closes.
  if (!m_closable) return;
  m_closable = false;
  se(SoundMaster::SE_CLICK);
  // The box taps made in _init stay; only the closing tap goes, and boxOpened binds it again for
  // the next draw.
  bindings.untap(this);
  park();
  if (m_host) m_host->notify_bonusBairitsu(bonus_bairitsu);
}

// Drops the presents, the host and Main, so _init has to run again before another _start.
void Bonus_pop::_remove() {
  Popup::_remove();
  for (auto& p : presents) {
    if (p) p->removeFromParent();
    p.reset();
  }
  m_closable = false;
  m_host = nullptr;
  m_main = nullptr;
}
