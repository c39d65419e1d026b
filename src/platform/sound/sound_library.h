#pragma once
// Sounds by asset name: "Click" is sounds/Click.wav under the asset roots.
// Each is decoded once: on the decode worker after a preload (so a scene's
// music is ready before its first play), else at its first use. Short
// effects are kept for the app's life. A long sound (a song) is let go as
// soon as nobody holds it: not playing, not held, not the one asked for; it
// decodes again when it is wanted again. A missing or broken file is logged
// once and stays null (it then plays as silence). Main thread only.
#include <cstddef>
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
  // A sound whose samples take this much is long: it does not stay unheld.
  static constexpr std::size_t kLongBytes = 1u << 20;
  // Keeps its sound while any copy lives, even when nothing plays it (a
  // scene's music it comes back to after a popup's).
  using Hold = std::shared_ptr<const void>;

  // Starts decoding in the background; returns at once. A preload waiting to
  // be collected is never let go.
  void preload(const std::string& name);
  // Loads at the first call (collecting a preload, which has normally
  // finished by then); null when the asset cannot be read.
  std::shared_ptr<const SoundData> get(const std::string& name);
  Hold hold(const std::string& name);
  // Decoded, or on its way after a preload.
  bool isLoaded(const std::string& name) const { return m_sounds.contains(name) || m_decoding.contains(name); }

 private:
  struct Decoded {
    std::shared_ptr<const SoundData> data;
    std::vector<LogCapture::Line> log;
  };
  void letGoUnheld(const std::string& asked);
  bool held(const std::string& name) const;

  std::map<std::string, std::shared_ptr<const SoundData>> m_sounds;
  // Boxed, so that collecting moves the sound out: the worker's task still shares the future's state
  // for a moment, and a copy left there would keep a song alive.
  std::map<std::string, std::shared_future<std::shared_ptr<Decoded>>> m_decoding;
  std::map<std::string, std::weak_ptr<const void>> m_holds;
};

}  // namespace platform
