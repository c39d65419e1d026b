#pragma once
// The one settings panel: sound on/off and the store-review page. Screens
// with a settings button add it on top of themselves and start it; it calls
// `close_setting_pop` on Main and then on its host when it has closed.
#include "common/Bindings.h"
#include "common/Popup.h"
#include "platform/clip/clip_contract.h"

class Main;
namespace platform {
struct Event;
}

class Setting_pop : public Popup {
 public:
  explicit Setting_pop(Main& main);

  void _start();
  // The review button's off look, once the player came back from the review page.
  void after_review();
  // Cue of the panel's last frame: the panel has closed.
  void animationEnd();

  static std::vector<platform::ClipContract> contracts();

 private:
  void onClose(platform::Event& e);
  void onSound(platform::Event& e);
  void onReview(platform::Event& e);
  void showSoundState();
  platform::MovieClip* clip(const char* path) const;

  Main& m_main;
  // The buttons take taps only while the panel is open.
  Bindings m_openTaps{*this};
};
