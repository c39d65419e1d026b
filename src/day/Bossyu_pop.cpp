/*
 * Runs the press visit's dialogue at the counter as three phases driven by taps. _init must come
 * first, since it builds the reveal that a later tap restarts; _start then shows the first line in
 * phase 0. A tap opens the detail box and plays the reveal (phase 1), the close button brings the
 * second line (phase 2), and one more tap parks the popup and tells the scene that the visit is
 * over.
 */
#include "day/Bossyu_pop.h"

#include "app/Main.h"
#include "common/MyClickManager.h"
#include "common/SoundMaster.h"
#include "day/CounterContracts.h"
#include "day/CounterHost.h"
#include "common/PopTools.h"
#include "platform/tween/tween_group.h"

namespace {
// The detail box's items in the order they appear, with the sound that opens their step.
struct RevealStep {
  const char* sound;
  const char* items[2];
};
constexpr RevealStep kSteps[Bossyu_pop::STEPS] = {
    {SoundMaster::SE_WRITE, {"_dialog.pay_txt", nullptr}},
    {SoundMaster::SE_WRITE, {"_dialog.bukken_txt", nullptr}},
    {SoundMaster::SE_WRITE, {"_dialog.before_txt", nullptr}},
    {nullptr, {"_dialog.wariai_txt", "_dialog.yajirushi"}},
    {SoundMaster::SE_CASHER, {"_dialog.after_txt", nullptr}},
};
}  // namespace

Bossyu_pop::Bossyu_pop() : Popup(counterContract(SYMBOL)) { closeBtn = find("_dialog.close_btn"); }

void Bossyu_pop::_init(CounterHost& gs, Main& main) {
  Popup::_init(main.myClickManager.get());
  gameScene = &gs;
  mascomData = gs.getMassComData();
  // Five steps of a second: a sound as each begins, its item a moment later.
  auto reveal = platform::TweenGroup::serial();
  for (const auto& step : kSteps) {
    const char* sound = step.sound;
    reveal->addCall([this, sound] {
      if (sound && gameScene) gameScene->playSE(sound);
    });
    reveal->addDelay(SHOW_AFTER_SEC);
    // Holding step by reference is fine here, as kSteps is static and outlives the tween.
    reveal->addCall([this, &step] {
      for (const char* item : step.items)
        if (item) PopTools::show(find(item), true);
    });
    // The two delays add up to STEP_SEC, so the next sound starts exactly one step after this one.
    reveal->addDelay(STEP_SEC - SHOW_AFTER_SEC);
  }
  // Comes last, so the button appears only once the fifth step has run its full time.
  reveal->addCall([this] { PopTools::show(closeBtn, true); });
  viewTween = bindings.own(reveal);
  if (bindings.tap(this, [this](platform::Event& e) { _tapTalk_pop(e); })) bindings.taps()->setDownMeido(this, 0);
  bindings.tap(closeBtn, [this](platform::Event& e) { _close_btn(e); });
}

void Bossyu_pop::writeData(double before, double after) {
  PopTools::setText(*this, "_dialog.before_txt", PopTools::yen(before));
  PopTools::setText(*this, "_dialog.after_txt", PopTools::yen(after));
}

void Bossyu_pop::setTalk(const std::string& line) {
  PopTools::setText(*this, "talkBox.job_txt", "マスコミ関係者");
  PopTools::setText(*this, "talkBox.name_txt", mascomData ? mascomData->getCharName() : "");
  PopTools::setText(*this, "talkBox.naiyou_txt", line);
}

void Bossyu_pop::_start() {
  startFlg = true;
  show();
  phase = 0;
  // 0 means that no close tap has been seen in this visit.
  closeTapSerial = 0;
  setTalk(mascomData ? mascomData->getFirstSerifu() : "");
  PopTools::show(find("_dialog"), false);
}

bool Bossyu_pop::isRevealing() const { return viewTween && viewTween->isPlaying(); }

void Bossyu_pop::_tapTalk_pop(const platform::Event& e) {
  if (!gameScene || !startFlg) return;
  // A tap that closes the detail box may also arrive here, after _close_btn has already set phase
  // 2. Without the serial check that single tap would end the visit before the second line could
  // be read.
  if ((closeTapSerial != 0 && e.tapSerial == closeTapSerial) || e.target == closeBtn) return;
  if (phase == 0) {
    gameScene->playSE(SoundMaster::SE_CLICK);
    phase = 1;
    PopTools::show(find("_dialog"), true);
    // Everything is hidden again before the restart, so each visit reveals its items from an empty
    // box.
    for (const auto& step : kSteps)
      for (const char* item : step.items)
        if (item) PopTools::show(find(item), false);
    PopTools::show(closeBtn, false);
    viewTween->restart();
  } else if (phase == 2) {
    gameScene->playSE(SoundMaster::SE_CLICK);
    PopTools::park(*this);
    gameScene->notify_bossyuEnd();
    // Further taps are ignored until the next _start.
    startFlg = false;
  }
}

void Bossyu_pop::_close_btn(const platform::Event& e) {
  // Refused while the reveal still plays, so the box cannot be closed half filled.
  if (phase != 1 || isRevealing()) return;
  closeTapSerial = e.tapSerial;
  PopTools::show(find("_dialog"), false);
  phase = 2;
  setTalk(mascomData ? mascomData->getSecondSerifu() : "");
}

void Bossyu_pop::_remove() {
  Popup::_remove();
  viewTween.reset();
  // The tap handler and the reveal's sound calls both test this pointer, so they do nothing once
  // it is null.
  gameScene = nullptr;
  startFlg = false;
}
