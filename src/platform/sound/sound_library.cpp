#include "platform/sound/sound_library.h"

#include "platform/core/assets.h"
#include "platform/core/log.h"
#include "platform/sound/wav_decoder.h"

namespace platform {
namespace {

// An asset name is a bare file stem; anything that could walk out of the
// sounds folder is refused.
bool safeName(const std::string& name) {
  return !name.empty() && name.find_first_of("/\\") == std::string::npos &&
         name.find("..") == std::string::npos;
}

std::shared_ptr<const SoundData> load(const std::string& name) {
  if (!safeName(name)) {
    logWarn("sound: refused asset name \"" + name + "\"");
    return nullptr;
  }
  auto path = AssetPaths::find("sounds/" + name + ".wav");
  if (!path) {
    logWarn("sound: no asset sounds/" + name + ".wav");
    return nullptr;
  }
  return WavDecoder::decodeFile(*path);
}

}  // namespace

void SoundLibrary::preload(const std::string& name) {
  get(name);
}

std::shared_ptr<const SoundData> SoundLibrary::get(const std::string& name) {
  auto it = m_sounds.find(name);
  if (it == m_sounds.end()) it = m_sounds.emplace(name, load(name)).first;
  return it->second;
}

}  // namespace platform
