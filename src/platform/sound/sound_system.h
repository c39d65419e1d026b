#pragma once
// The runtime's sound: the library, the mixer and the output that drains it,
// owned together. Main thread only; the application root keeps one for the
// app's life and calls pump() once per main-loop pass.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sound/mixer.h"
#include "platform/sound/sdl_sound_output.h"
#include "platform/sound/sound_library.h"
#include "platform/sound/virtual_sound_output.h"

namespace platform {

class SoundSystem {
 public:
  enum class Backend {
    Device,   // the SDL audio device, or the virtual output on running time if it will not open
    Virtual,  // no device; the caller advances virtualOutput()
  };
  struct Options {
    Backend backend = Backend::Device;
    SdlSoundOutput::SampleFormat deviceFormat = SdlSoundOutput::SampleFormat::Float32;
    // Monotonic ms for the fallback; empty means the steady clock.
    std::function<double()> runningMs = nullptr;
  };

  explicit SoundSystem(Options options);
  ~SoundSystem();
  SoundSystem(const SoundSystem&) = delete;
  SoundSystem& operator=(const SoundSystem&) = delete;

  SoundLibrary& library() { return m_library; }
  Mixer& mixer() { return m_mixer; }
  bool hasDevice() const { return m_output->hasDevice(); }
  // Null while a device plays.
  VirtualSoundOutput* virtualOutput() { return m_virtual; }

  // Plays the named asset (loading it if needed); a missing one ends at once.
  SoundChannel play(const std::string& asset, const PlayParams& params);
  // Lets the output catch up, then hands over the events queued since the last pump.
  std::vector<SoundEvent> pump();
  // `listener` runs on the audio thread whenever a mix queued events: the
  // main loop's wake-up, so it can wait without limit while sounds play.
  void setEventListener(std::function<void()> listener) { m_mixer.setEventListener(std::move(listener)); }
  // How long the main loop may sleep before a play it must hear of ends:
  // nothing (no limit) when the device's thread calls the listener or nothing
  // plays; the time to the next end when the mix follows running time.
  std::optional<double> msUntilEventDue();

 private:
  SoundLibrary m_library;
  Mixer m_mixer;
  // Declared after the mixer: the output stops pulling before the mixer goes.
  std::unique_ptr<SoundOutput> m_output;
  VirtualSoundOutput* m_virtual = nullptr;
};

}  // namespace platform
