#pragma once
// The cover played over every scene change: it closes on frames 2-10, holds
// closed at 11 until the new scene may start, opens on 12-18 and then takes
// itself off the display. It swallows taps while it is up.
#include "platform/clip/clip_contract.h"
#include "platform/display/movie_clip.h"

class Loading : public platform::MovieClip {
 public:
  static constexpr int SHOW_FRAME = 2;
  static constexpr int SWAP_FRAME = 10;
  static constexpr int HOLD_FRAME = 11;
  static constexpr int LAST_FRAME = 18;

  Loading();

  static platform::ClipContract contract();

 private:
  static void keepTextures(platform::DisplayObject& o);
};
