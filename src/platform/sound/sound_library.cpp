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

std::size_t bytesOf(const SoundData& d) {
  return d.samples.size() * sizeof(float) + d.pcm.size() * sizeof(int16_t);
}

}  // namespace

void SoundLibrary::preload(const std::string& name) {
  letGoUnheld(name);
  if (isLoaded(name)) return;
  auto path = findAsset(name);
  if (!path) {
    m_sounds.emplace(name, nullptr);
    return;
  }
  // Read and decode on the worker: a song's read alone is several milliseconds of a tick.
  m_decoding.emplace(name, DecodeWorker::shared().submit<std::shared_ptr<Decoded>>([file = *path] {
    LogCapture capture;
    auto data = WavDecoder::decodeFile(file);
    return std::make_shared<Decoded>(Decoded{std::move(data), capture.take()});
  }));
}

std::shared_ptr<const SoundData> SoundLibrary::get(const std::string& name) {
  letGoUnheld(name);
  auto it = m_sounds.find(name);
  if (it != m_sounds.end()) return it->second;
  std::shared_ptr<const SoundData> data;
  if (auto pending = m_decoding.find(name); pending != m_decoding.end()) {
    Decoded& d = *pending->second.get();
    LogCapture::replay(d.log);
    data = std::move(d.data);
    m_decoding.erase(pending);
  } else {
    data = load(name);
  }
  return m_sounds.emplace(name, std::move(data)).first->second;
}

SoundLibrary::Hold SoundLibrary::hold(const std::string& name) {
  std::weak_ptr<const void>& slot = m_holds[name];
  if (Hold kept = slot.lock()) return kept;
  auto made = std::make_shared<const bool>(true);
  slot = made;
  return made;
}

bool SoundLibrary::held(const std::string& name) const {
  auto it = m_holds.find(name);
  return it != m_holds.end() && !it->second.expired();
}

void SoundLibrary::letGoUnheld(const std::string& asked) {
  std::erase_if(m_holds, [](const auto& kv) { return kv.second.expired(); });
  // Only this map and the plays share a sound, and plays let go of theirs on this thread: one owner left
  // means nothing plays it.
  std::erase_if(m_sounds, [&](const auto& kv) {
    const auto& [name, data] = kv;
    return data && data.use_count() == 1 && bytesOf(*data) >= kLongBytes && name != asked && !held(name);
  });
}

}  // namespace platform
