/*
 * Runs the settings panel as one clip animation. _start binds the three buttons and plays from the
 * openFrame label, a close tap plays on from closeFrame, and the animationEnd cue then parks the
 * popup, drops the taps and reports to Main before the host. The sound and review states live in
 * m_main.so and not in a field here, so the buttons' looks are read again at every start.
 */
#include "app/Setting_pop.h"

#include "ads/AdManager.h"
#include "app/Main.h"
#include "common/SoundMaster.h"
#include "platform/store/store.h"

namespace {
constexpr const char* kAnimation = "_animation";
constexpr const char* kClose = "_animation._in.close_btn";
constexpr const char* kSound = "_animation._in.sound_btn";
constexpr const char* kReview = "_animation._in.review_btn";
constexpr int kOpenStop = 29;
constexpr int kLastFrame = 40;
}  // namespace

// The constructor hands the first entry to Popup, so the panel's own contract has to stay at the
// front.
std::vector<platform::ClipContract> Setting_pop::contracts() {
  return {
      {"Setting_pop", {kAnimation, kClose, kSound, kReview, "shade"}, {}, {}, {}, 1},
      {"Setting_panel", {"_in"}, {"openFrame", "closeFrame"}, {kOpenStop, kLastFrame}, {"animationEnd"}, kLastFrame},
      {"Setting_sound_btn", {}, {"onFrame", "offFrame"}, {}, {}, 2},
      {"Setting_review_btn", {}, {"onFrame", "offFrame"}, {}, {}, 2},
  };
}

Setting_pop::Setting_pop(Main& main) : Popup(contracts().front()), m_main(main) {
  name = "setting_pop";
  park();
  // Shifted once, at construction, so reopening the panel does not move it further.
  if (auto* anim = clip(kAnimation)) anim->y -= m_main.layoutOffset();
  // Offered through bindings and not m_openTaps, so the cue is still answered after the taps have
  // been cleared at a close.
  bindings.offer("animationEnd", [this] { animationEnd(); });
}

platform::MovieClip* Setting_pop::clip(const char* path) const { return partAs<platform::MovieClip>(path); }

void Setting_pop::_start() {
  m_main.soundMaster->playSE(SoundMaster::SE_SHUFFLE);
  show();
  // The manager has to be set first: without one, tap registers nothing and returns false.
  m_openTaps.use(m_main.myClickManager.get());
  m_openTaps.tap(part(kClose), [this](platform::Event& e) { onClose(e); });
  m_openTaps.tap(part(kSound), [this](platform::Event& e) { onSound(e); });
  m_openTaps.tap(part(kReview), [this](platform::Event& e) { onReview(e); });
  if (auto* anim = clip(kAnimation)) anim->gotoAndPlay("openFrame");
  m_main.adManager->_adChudanAll();
  showSoundState();
  if (auto* review = clip(kReview)) review->gotoAndStop(m_main.so->readInt("review") == 2 ? "offFrame" : "onFrame");
}

void Setting_pop::showSoundState() {
  if (auto* sound = clip(kSound)) sound->gotoAndStop(m_main.so->readInt("soundNg") == 0 ? "onFrame" : "offFrame");
}

void Setting_pop::after_review() {
  if (auto* review = clip(kReview)) review->gotoAndStop("offFrame");
}

void Setting_pop::onClose(platform::Event&) {
  auto* anim = clip(kAnimation);
  // Past the closeFrame label the panel is already closing, and the buttons stay bound until
  // animationEnd, so a second tap must not restart the animation.
  if (!anim || anim->currentFrame() > anim->frameOfLabel("closeFrame")) return;
  anim->gotoAndPlay("closeFrame");
  m_main.soundMaster->playSE(SoundMaster::SE_SHUFFLE);
}

void Setting_pop::animationEnd() {
  park();
  m_openTaps.clear();
  m_main.close_setting_pop();
  if (auto* host = parent()) host->callMethod("close_setting_pop");
  m_main.adManager->_adActiveAll();
}

void Setting_pop::onSound(platform::Event&) {
  auto& sound = *m_main.soundMaster;
  if (m_main.so->readInt("soundNg") == 0) {
    m_main.so->set("soundNg", platform::Value(1));
    sound.volOffBGM();
    sound.volOffSE();
  } else {
    m_main.so->set("soundNg", platform::Value(0));
    sound.volOnBGM();
    sound.volOnSE();
  }
  showSoundState();
  m_main.so->flush();
  // Played after the switch, so the click goes out under the new volume setting.
  sound.playSE(SoundMaster::SE_CLICK);
}

void Setting_pop::onReview(platform::Event&) {
  if (m_main.so->readInt("review") == 2) return;
  m_main.soundMaster->playSE(SoundMaster::SE_CLICK);
  m_main._review();
}
