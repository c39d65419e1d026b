#include "platform/sound/sound_library.h"

#include <optional>

#include "platform/core/assets.h"
#include "platform/core/decode_worker.h"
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

std::optional<std::filesystem::path> findAsset(const std::string& name) {
  if (!safeName(name)) {
    logWarn("sound: refused asset name \"" + name + "\"");
    return std::nullopt;
  }
  auto path = AssetPaths::find("sounds/" + name + ".wav");
  if (!path) logWarn("sound: no asset sounds/" + name + ".wav");
  return path;
}

std::shared_ptr<const SoundData> load(const std::string& name) {
  auto path = findAsset(name);
  return path ? WavDecoder::decodeFile(*path) : nullptr;
}

}  // namespace

void SoundLibrary::preload(const std::string& name) {
  if (isLoaded(name)) return;
  auto path = findAsset(name);
  if (!path) {
    m_sounds.emplace(name, nullptr);
    return;
  }
  // Read and decode on the worker: a song's read alone is several milliseconds of a tick.
  m_decoding.emplace(name, DecodeWorker::shared().submit<Decoded>([file = *path] {
    LogCapture capture;
    auto data = WavDecoder::decodeFile(file);
    return Decoded{std::move(data), capture.take()};
  }));
}

std::shared_ptr<const SoundData> SoundLibrary::get(const std::string& name) {
  auto it = m_sounds.find(name);
  if (it != m_sounds.end()) return it->second;
  std::shared_ptr<const SoundData> data;
  if (auto pending = m_decoding.find(name); pending != m_decoding.end()) {
    const Decoded& d = pending->second.get();
    LogCapture::replay(d.log);
    data = d.data;
    m_decoding.erase(pending);
  } else {
    data = load(name);
  }
  return m_sounds.emplace(name, std::move(data)).first->second;
}

}  // namespace platform
