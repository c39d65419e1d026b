/*
 * Picks the output that drains the mixer and passes plays and events between the library, the
 * mixer and the caller. Without a device, the mix advances either from a clock read in pump() or
 * by the caller's own steps.
 */
#include "platform/sound/sound_system.h"

#include <chrono>

#include "platform/core/log.h"

namespace platform {
namespace {

double steadyMs() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

SoundSystem::SoundSystem(Options options) {
  if (options.backend == Backend::Device) {
    m_output = SdlSoundOutput::open(m_mixer, options.deviceFormat);
    if (m_output) return;
    logWarn("sound: playing silently on running time");
    auto clock = options.runningMs ? std::move(options.runningMs) : std::function<double()>(&steadyMs);
    auto fallback = std::make_unique<VirtualSoundOutput>(m_mixer, std::move(clock));
    // A plain pointer beside the owning m_output, which keeps the object alive.
    m_virtual = fallback.get();
    m_output = std::move(fallback);
    return;
  }
  // Built without a clock, so update() moves nothing and msUntilEventDue() sets no limit.
  auto manual = std::make_unique<VirtualSoundOutput>(m_mixer);
  m_virtual = manual.get();
  m_output = std::move(manual);
}

SoundSystem::~SoundSystem() = default;

SoundChannel SoundSystem::play(const std::string& asset, const PlayParams& params) {
  return m_mixer.play(m_library.get(asset), params);
}

std::optional<double> SoundSystem::msUntilEventDue() {
  if (!m_output->mixesInUpdate()) return std::nullopt;
  return m_mixer.msUntilNextEvent();
}

std::vector<SoundEvent> SoundSystem::pump() {
  // Updating first lets passes that finish in this step reach the caller in the same pump.
  m_output->update();
  return m_mixer.pollEvents();
}

}  // namespace platform
