#pragma once
// Sounds by asset name: "Click" is sounds/Click.wav under the asset roots.
// Each is decoded once and kept for the app's life: on the decode worker
// after a preload (so a scene's music is ready before its first play), else
// at its first use. A missing or broken file is logged once and stays null
// (it then plays as silence). Main thread only.
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/log_capture.h"
#include "platform/sound/sound_data.h"

namespace platform {

class SoundLibrary {
 public:
  // Starts decoding in the background; returns at once.
  void preload(const std::string& name);
  // Loads at the first call (collecting a preload, which has normally
  // finished by then); null when the asset cannot be read.
  std::shared_ptr<const SoundData> get(const std::string& name);
  // Decoded, or on its way after a preload.
  bool isLoaded(const std::string& name) const { return m_sounds.contains(name) || m_decoding.contains(name); }

 private:
  struct Decoded {
    std::shared_ptr<const SoundData> data;
    std::vector<LogCapture::Line> log;
  };
  std::map<std::string, std::shared_ptr<const SoundData>> m_sounds;
  std::map<std::string, std::shared_future<Decoded>> m_decoding;
};

}  // namespace platform
