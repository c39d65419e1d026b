#pragma once
// The desktop output: an SDL audio device whose callback, on SDL's audio
// thread, pulls the mix. open() and the destructor run on the main thread;
// the destructor closes the device, so the callback has stopped before the
// mixer can go away.
#include <cstdint>
#include <memory>

#include "platform/sound/sound_output.h"

namespace platform {

class Mixer;

class SdlSoundOutput : public SoundOutput {
 public:
  enum class SampleFormat { Float32, Int16 };

  // Null, with a log line, when SDL has no usable audio device.
  static std::unique_ptr<SdlSoundOutput> open(Mixer& mixer, SampleFormat format = SampleFormat::Float32);
  ~SdlSoundOutput() override;
  SdlSoundOutput(const SdlSoundOutput&) = delete;
  SdlSoundOutput& operator=(const SdlSoundOutput&) = delete;

  void update() override {}
  bool hasDevice() const override { return true; }

  // SDL's audio thread: fills `len` bytes of the device buffer.
  void fill(uint8_t* stream, int len);

 private:
  SdlSoundOutput(Mixer& mixer, SampleFormat format) : m_mixer(mixer), m_format(format) {}

  Mixer& m_mixer;
  SampleFormat m_format;
  uint32_t m_device = 0;
};

}  // namespace platform
