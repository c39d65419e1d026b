/*
 * Feeds the mixer's output to an SDL audio device. open() starts SDL's audio subsystem, opens a
 * device whose callback gets the output object as its user data, and starts playback; from then on
 * SDL calls fill() through fillDevice whenever it needs more samples. The destructor closes the
 * device before it quits the subsystem.
 */
#include "platform/sound/sdl_sound_output.h"

#include <string>

#include <SDL.h>

#include "platform/core/log.h"
#include "platform/sound/mixer.h"

namespace platform {
namespace {
void SDLCALL fillDevice(void* self, Uint8* stream, int len) {
  static_cast<SdlSoundOutput*>(self)->fill(stream, len);
}
}  // namespace

std::unique_ptr<SdlSoundOutput> SdlSoundOutput::open(Mixer& mixer, SampleFormat format) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    logWarn(std::string("sound: no audio: ") + SDL_GetError());
    return nullptr;
  }
  std::unique_ptr<SdlSoundOutput> out(new SdlSoundOutput(mixer, format));
  SDL_AudioSpec want{};
  want.freq = SoundData::kRate;
  want.format = format == SampleFormat::Float32 ? AUDIO_F32SYS : AUDIO_S16SYS;
  want.channels = SoundData::kChannels;
  // At 44100 frames a second, 1024 frames are about 23 ms of sound per callback.
  want.samples = 1024;
  want.callback = &fillDevice;
  want.userdata = out.get();
  // No changes allowed: SDL converts to whatever the hardware wants, so the
  // callback always sees exactly this format.
  SDL_AudioSpec have{};
  out->m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (out->m_device == 0) {
    logWarn(std::string("sound: cannot open the audio device: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  logInfo(std::string("sound: audio device open (") + SDL_GetCurrentAudioDriver() + ")");
  // SDL opens a device paused, so the callback does not run before this call.
  SDL_PauseAudioDevice(out->m_device, 0);
  return out;
}

SdlSoundOutput::~SdlSoundOutput() {
  SDL_CloseAudioDevice(m_device);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlSoundOutput::fill(uint8_t* stream, int len) {
  // `len` counts bytes over both channels: 1024 frames are 8192 bytes as floats and 4096 as 16-bit
  // samples.
  if (m_format == SampleFormat::Float32) {
    m_mixer.mix(reinterpret_cast<float*>(stream),
                len / static_cast<int>(sizeof(float) * SoundData::kChannels));
  } else {
    m_mixer.mix(reinterpret_cast<int16_t*>(stream),
                len / static_cast<int>(sizeof(int16_t) * SoundData::kChannels));
  }
}

}  // namespace platform
