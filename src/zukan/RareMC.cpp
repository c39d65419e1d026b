/*
 * Builds a heading clip and parks it on the frame for its rarity.
 */
#include "zukan/RareMC.h"

#include <algorithm>
#include <string>

#include "platform/clip/clip_library.h"
#include "platform/core/log.h"

RareMC::RareMC(int rarity) : m_rarity(rarity) {
  platform::ClipLibrary::instance().buildInto(*this, SYMBOL);
  name = "rare" + std::to_string(rarity);
  mouseEnabled = mouseChildren = false;
  // The clip is built first because its frame count is read here; with 6 frames, rarity 9 warns
  // and shows frame 6.
  const int frame = std::clamp(rarity, 1, std::min(RARITIES, std::max(1, totalFrames())));
  if (frame != rarity) platform::logWarn("no heading frame for rarity " + std::to_string(rarity));
  gotoAndStop(frame);
}
