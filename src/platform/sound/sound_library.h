#pragma once
// Sounds by asset name: "Click" is sounds/Click.wav under the asset roots.
// Each is decoded once, at preload or at first use, and kept for the app's
// life; a missing or broken file is logged once and stays null (it then
// plays as silence). Main thread only.
#include <map>
#include <memory>
#include <string>

#include "platform/sound/sound_data.h"

namespace platform {

class SoundLibrary {
 public:
  // Loads now, so the first play starts without a decode.
  void preload(const std::string& name);
  // Loads at the first call; null when the asset cannot be read.
  std::shared_ptr<const SoundData> get(const std::string& name);
  bool isLoaded(const std::string& name) const { return m_sounds.contains(name); }

 private:
  std::map<std::string, std::shared_ptr<const SoundData>> m_sounds;
};

}  // namespace platform
