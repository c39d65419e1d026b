#pragma once
// A short note over whatever screen is up: the save could not be read and
// was kept under another name. It lets taps through and takes itself off the
// display when its timeline ends.
#include <string>

#include "platform/clip/clip_contract.h"
#include "platform/display/movie_clip.h"

class SaveNotice : public platform::MovieClip {
 public:
  static constexpr int LAST_FRAME = 192;

  // `keptAs` is the file name the old save now has.
  explicit SaveNotice(const std::string& keptAs);

  static platform::ClipContract contract();
};
