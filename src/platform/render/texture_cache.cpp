/*
 * Keeps an entry for each raster, found by the raster's address, with the SDL texture made from
 * its pixels and the silhouette, mirrored and resampled copies that go with it. Upload comes
 * first: it brings the texture up to the raster's version, and the other copies are then checked
 * against that version and remade only when asked for. A resampled copy can also be started ahead
 * by copyAhead and collected later by resampledOf. The frame numbers noted by upload and touch
 * decide what trim and sweep free; both leave the entry and its history, while dropOrphans and
 * clear remove entries. One scratch buffer and one copy target serve all entries.
 */
#include "platform/render/texture_cache.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include <string>

#include "platform/core/log.h"

namespace platform {
namespace {
// A scratch buffer above this is given back after its upload instead of staying for good.
constexpr std::size_t kKeptScratchBytes = 1 << 20;

// Released pixels that could not be made again leave the texture as it was rather than read past the end.
bool hasPixels(const Raster& r) {
  return r.stride >= r.width * 4 && r.pixels.size() >= static_cast<std::size_t>(r.stride) * r.height;
}
}  // namespace

TextureCache::~TextureCache() { clear(); }

void TextureCache::clear() {
  for (auto& [raster, e] : m_entries) destroy(e);
  m_entries.clear();
  if (m_white) SDL_DestroyTexture(m_white);
  m_white = nullptr;
  dropCopyTarget();
}

void TextureCache::destroy(Entry& e) {
  shed(e);
  e = Entry{};
}

// Frees the pixels but leaves lastUsed, returns and the upload frames, so a picture that comes
// back is still known as one that was seen before. Versions go to 0 together with the textures;
// destroy wipes the history too.
void TextureCache::shed(Entry& e) {
  if (e.texture) SDL_DestroyTexture(e.texture);
  if (e.silhouette) SDL_DestroyTexture(e.silhouette);
  for (auto*& m : e.mirrored) {
    if (m) SDL_DestroyTexture(m);
    m = nullptr;
  }
  e.texture = e.silhouette = nullptr;
  e.version = e.silhouetteVersion = 0;
  e.mirroredVersion = {};
  e.scaled = Resampled{};
  e.turned = Resampled{};
  e.layered = Resampled{};
}

// A return is a use after at least one whole frame without any: last used in 10, a use in 11 is
// not one, a use in 12 is. A lastUsed of 0 means not used yet.
void TextureCache::used(Entry& e, std::uint64_t frame) {
  if (e.lastUsed != 0 && frame > e.lastUsed + 1) ++e.returns;
  e.lastUsed = std::max(e.lastUsed, frame);
}

std::size_t TextureCache::size() const {
  return static_cast<std::size_t>(
      std::count_if(m_entries.begin(), m_entries.end(), [](const auto& kv) { return kv.second.texture != nullptr; }));
}

SDL_Texture* TextureCache::make(int w, int h) {
  // Only a streaming texture can be locked, which upload's direct path and copyAhead depend on;
  // with a static one they fall back or decline.
  SDL_Texture* t = SDL_CreateTexture(m_sdl, SDL_PIXELFORMAT_ARGB8888,
                                     m_readable ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, w, h);
  if (!t) {
    logError(std::string("cannot create texture: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

void TextureCache::releaseScratch() {
  // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
  if (m_scratch.capacity() > kKeptScratchBytes) std::vector<std::uint8_t>().swap(m_scratch);
}

TextureCache::Entry& TextureCache::upload(const Raster& r, std::uint64_t frame) {
  Entry& e = m_entries[&r];
  used(e, frame);
  if (e.texture && e.version == r.version) return e;
  // A new size sheds the derived copies as well, since they were made at the old one. At the same
  // size the texture is rewritten in place, and the copies find themselves stale by version.
  if (!e.texture || e.w != r.width || e.h != r.height) {
    shed(e);
    e.texture = make(r.width, r.height);
    e.w = r.width;
    e.h = r.height;
  }
  // Leaves before the version is noted, so a later call tries again once the pixels are there.
  if (!hasPixels(r)) return e;
  void* locked = nullptr;
  int pitch = 0;
  if (m_readable && e.texture && SDL_LockTexture(e.texture, nullptr, &locked, &pitch) == 0) {
    // Straight into the texture: no scratch copy, and no large buffer made and given back per upload.
    e.opaque = unpremultiplyInto(r, static_cast<std::uint32_t*>(locked), pitch / 4);
    SDL_UnlockTexture(e.texture);
  } else {
    e.opaque = unpremultiply(r, m_scratch);
    if (e.texture) SDL_UpdateTexture(e.texture, nullptr, m_scratch.data(), r.width * 4);
  }
  e.version = r.version;
  e.uploadedBefore = e.uploadedAt;
  e.uploadedAt = frame;
  e.alive = r.alive;
  // An empty weak pointer also reports itself expired, so this flag keeps dropOrphans from taking
  // rasters that have no alive token.
  e.watched = r.alive != nullptr;
  releaseScratch();
  return e;
}

bool TextureCache::needsPixels(const Raster& r, Mirror mirror, bool silhouette) const {
  auto it = m_entries.find(&r);
  if (it == m_entries.end()) return true;
  const Entry& e = it->second;
  if (!e.texture || e.version != r.version) return true;
  if (silhouette && (!e.silhouette || e.silhouetteVersion != r.version)) return true;
  if (mirror == Mirror::None) return false;
  // None has no slot, so the mirrors are stored one place down.
  auto i = static_cast<size_t>(mirror) - 1;
  return !e.mirrored[i] || e.mirroredVersion[i] != r.version;
}

// True for a raster uploaded in this frame and also in this or the previous one: uploads in 7 and
// 8 churn at frame 8, uploads in 6 and 8 do not. A first upload never counts, uploadedBefore still
// being 0.
bool TextureCache::churning(const Raster& r, std::uint64_t frame) const {
  auto it = m_entries.find(&r);
  return it != m_entries.end() && it->second.uploadedAt == frame && it->second.uploadedBefore > 0 &&
         it->second.uploadedBefore + 1 >= frame;
}

bool TextureCache::settled(const Raster& r, std::uint64_t frame) const {
  auto it = m_entries.find(&r);
  return it != m_entries.end() && it->second.texture && it->second.version == r.version &&
         it->second.uploadedAt < frame;
}

void TextureCache::touch(const Raster& r, std::uint64_t frame) {
  if (auto it = m_entries.find(&r); it != m_entries.end()) used(it->second, frame);
}

SDL_Texture* TextureCache::silhouetteOf(Entry& e, const Raster& r) {
  if (e.silhouette && e.silhouetteVersion == r.version) return e.silhouette;
  if (!e.silhouette) e.silhouette = make(r.width, r.height);
  if (!e.silhouette || !hasPixels(r)) return e.silhouette;
  SDL_SetTextureBlendMode(e.silhouette, SDL_BLENDMODE_ADD);
  silhouettePixels(r, m_scratch);
  SDL_UpdateTexture(e.silhouette, nullptr, m_scratch.data(), r.width * 4);
  e.silhouetteVersion = r.version;
  releaseScratch();
  return e.silhouette;
}

SDL_Texture* TextureCache::mirroredOf(Entry& e, const Raster& r, Mirror mirror) {
  auto i = static_cast<size_t>(mirror) - 1;
  SDL_Texture*& t = e.mirrored[i];
  if (t && e.mirroredVersion[i] == r.version) return t;
  if (!t) t = make(r.width, r.height);
  if (!t || !hasPixels(r)) return t;
  unpremultiply(r, m_scratch);
  mirrorPixels(m_scratch, r.width, r.height, mirror);
  SDL_UpdateTexture(t, nullptr, m_scratch.data(), r.width * 4);
  e.mirroredVersion[i] = r.version;
  releaseScratch();
  return t;
}

// A placing is copied only when asked for a second time, unless `now` is set: a picture at 10, 11,
// then 12 degrees gets null each time, and one that stays at 12 gets its copy on the next call.
// Picture and version are part of the placing, so a new upload makes an old copy miss.
const Resampled* TextureCache::resampledOf(Entry& e, Resampled& slot, SDL_Texture* picture, Placing at,
                                          const PixelRect& box, bool now) {
  at.from = picture;
  at.version = e.version;
  if (slot.made == at && slot.made.from && slot.box == box) return &slot;
  if (takeAhead(slot, at, box)) return &slot;
  bool again = slot.wanted == at;
  slot.wanted = at;
  if ((!again && !now) || box.empty() || !resample(slot, picture, at, box)) return nullptr;
  return &slot;
}

SDL_Texture* TextureCache::copyTarget(int w, int h) {
  // Both sides must fit: a 200x100 target serves 150x80, but 100x300 replaces it.
  if (m_copyTarget && m_copyW >= w && m_copyH >= h) return m_copyTarget;
  dropCopyTarget();
  m_copyTarget = SDL_CreateTexture(m_sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (m_copyTarget) m_copyW = w, m_copyH = h;
  return m_copyTarget;
}

void TextureCache::dropCopyTarget() {
  if (m_copyTarget) SDL_DestroyTexture(m_copyTarget);
  m_copyTarget = nullptr;
  m_copyW = m_copyH = 0;
}

bool TextureCache::resample(Resampled& into, SDL_Texture* picture, const Placing& at, const PixelRect& box) {
  const CopyTarget t = copyTargetFor(at, box);
  SDL_Texture* target = copyTarget(t.w, t.h);
  if (!target || !drawCopy(m_sdl, target, picture, at, box, into.pixels)) {
    // Clears `wanted` too, so after a failure the placing must again be seen twice, unless `now`
    // is set.
    into = Resampled{};
    return false;
  }
  into.made = at;
  into.box = box;
  ++m_copiesMade;
  return true;
}

bool TextureCache::takeAhead(Resampled& slot, const Placing& at, const PixelRect& box) {
  if (!slot.ahead.valid() || !(slot.aheadAt == at) || !(slot.aheadBox == box)) return false;
  // get() empties the future, so a result is taken once; an empty one sends resampledOf on to its
  // usual path.
  std::vector<std::uint32_t> pixels = slot.ahead.get();  // made meanwhile; waited for if not yet
  if (pixels.empty()) return false;
  slot.pixels = std::move(pixels);
  slot.made = at;
  slot.box = box;
  ++m_copiesTakenAhead;
  return true;
}

bool TextureCache::copyAhead(Entry& e, Resampled& slot, SDL_Texture* picture, Placing at, const PixelRect& box) {
  // What a copy ahead may hold: a stamp's turned parts, not a picture spinning in over the whole output.
  constexpr long long kAheadArea = 512 * 512;
  at.from = picture;
  at.version = e.version;
  if (box.empty() || box.area() > kAheadArea || (slot.made == at && slot.box == box)) return false;
  if (slot.ahead.valid()) {
    if (slot.aheadAt == at && slot.aheadBox == box) return true;
    // One for another placing still under way is left to finish rather than waited for here.
    if (slot.ahead.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
  }
  void* locked = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(picture, nullptr, &locked, &pitch) != 0) return false;
  // The pixels are copied row by row, as pitch may exceed the width, so the work ahead does not
  // depend on the texture, which may be rewritten or destroyed meanwhile.
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(e.w) * e.h);
  for (int y = 0; y < e.h; ++y)
    std::memcpy(pixels.data() + static_cast<std::size_t>(y) * e.w,
                static_cast<const std::uint8_t*>(locked) + static_cast<std::ptrdiff_t>(y) * pitch,
                static_cast<std::size_t>(e.w) * 4);
  SDL_UnlockTexture(picture);
  slot.ahead = platform::copyAhead(std::move(pixels), e.w, e.h, at, box);
  slot.aheadAt = at;
  slot.aheadBox = box;
  return true;
}

bool TextureCache::opaque(const Raster& r) const {
  auto it = m_entries.find(&r);
  return it != m_entries.end() && it->second.texture && it->second.opaque;
}

SDL_Texture* TextureCache::white() {
  if (m_white) return m_white;
  m_white = make(1, 1);
  if (!m_white) return nullptr;
  std::uint32_t px = 0xFFFFFFFFu;
  SDL_UpdateTexture(m_white, nullptr, &px, 4);
  return m_white;
}

std::size_t TextureCache::dropOrphans() {
  std::size_t freed = 0;
  for (auto it = m_entries.begin(); it != m_entries.end();) {
    if (it->second.watched && it->second.alive.expired()) {
      // Counted before destroy, which zeroes the sizes. The raster is gone by now, so its key must
      // not be dereferenced.
      freed += bytesOf(it->second);
      destroy(it->second);
      it = m_entries.erase(it);
    } else {
      ++it;
    }
  }
  return freed;
}

// Four bytes a pixel: a 100x50 texture with one mirror is 2 * 100 * 50 * 4 = 40000. Copies still
// being made ahead are not counted.
std::size_t TextureCache::bytesOf(const Entry& e) {
  std::size_t layers = (e.texture ? 1 : 0) + (e.silhouette ? 1 : 0);
  for (auto* m : e.mirrored) layers += m ? 1 : 0;
  return layers * static_cast<std::size_t>(e.w) * static_cast<std::size_t>(e.h) * 4 +
         (e.scaled.pixels.size() + e.turned.pixels.size() + e.layered.pixels.size()) * 4;
}

// Sheds the longest unused first until the idle rest fits. With idle entries of 6, 5 and 4 MB,
// oldest first, and a budget of 10, only the 6 goes. Entries used this frame, kept or recurring
// are neither shed nor counted.
void TextureCache::trim(std::uint64_t frame, std::size_t offFrameBudget, std::uint64_t recurringAge) {
  std::vector<std::pair<std::uint64_t, const Raster*>> idle;
  std::size_t idleBytes = 0;
  for (auto& [raster, e] : m_entries) {
    if (e.lastUsed >= frame || !e.texture || e.kept || recurring(e, frame, recurringAge)) continue;
    idle.emplace_back(e.lastUsed, raster);
    idleBytes += bytesOf(e);
  }
  if (idleBytes <= offFrameBudget) return;
  std::sort(idle.begin(), idle.end());
  for (auto& [lastUsed, raster] : idle) {
    if (idleBytes <= offFrameBudget) break;
    Entry& e = m_entries.find(raster)->second;
    idleBytes -= bytesOf(e);
    shed(e);
  }
}

// With an age of 60, an entry last used in frame 100 stays at 160 and goes at 161. The subtraction
// is unsigned, so `frame` must not be earlier than a noted use.
void TextureCache::sweep(std::uint64_t frame, std::uint64_t age, std::uint64_t recurringAge) {
  for (auto& [raster, e] : m_entries)
    if (e.texture && !e.kept && frame - e.lastUsed > age && !recurring(e, frame, recurringAge)) shed(e);
}

}  // namespace platform
