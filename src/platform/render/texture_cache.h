#pragma once
// The textures of the rasters drawn lately, uploaded once per raster version.
// Beside the picture it keeps what some draws need: a white silhouette for
// colour offsets and mirrored copies (SDL's flip path rebuilds surfaces on
// every draw). Entries not drawn for a while are dropped.
#include <array>
#include <cstdint>
#include <future>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/raster.h"
#include "platform/render/damage.h"
#include "platform/render/resampled_copy.h"
#include "platform/render/texture_pixels.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

struct Resampled {
  Placing made, wanted;  // what the pixels show; the placing asked for last (twice in a row is made)
  PixelRect box;         // where the pixels land
  std::vector<std::uint32_t> pixels;
  // A copy being made ahead on a thread of its own, taken when its placing is asked for.
  Placing aheadAt;
  PixelRect aheadBox;
  std::future<std::vector<std::uint32_t>> ahead;
  // The placing asked for last and in which render call; whether the renderer resampled it itself then;
  // whether one call ever asked for two (a badge on every card), so that none comes round twice in a row.
  Placing askedAt;
  PixelRect askedBox;
  std::uint64_t askedIn = 0;
  bool askedMoving = false;
  bool manyAFrame = false;
};

class TextureCache {
 public:
  struct Entry {
    SDL_Texture* texture = nullptr;
    SDL_Texture* silhouette = nullptr;
    std::array<SDL_Texture*, 3> mirrored{};  // horizontal, vertical, both
    std::uint64_t version = 0;
    std::uint64_t silhouetteVersion = 0;
    std::array<std::uint64_t, 3> mirroredVersion{};
    std::uint64_t lastUsed = 0;
    std::uint64_t uploadedAt = 0;
    std::uint64_t uploadedBefore = 0;  // the upload before that one
    std::weak_ptr<const bool> alive;  // the raster's; expired once it is gone
    bool watched = false;
    int w = 0, h = 0;
    bool opaque = false;
    // The picture resampled (scaled, or turned and scaled) as one draw places it, as SDL makes it, cut to
    // where it lands: SDL's resampling blend is that copy blended plainly, which a software target can
    // take directly. One copy for the scaled size, one for the turned placing, and one made inside a layer:
    // a layer is composed in its animation's first frame, so the copy for it comes round again with the
    // next showing while the drawn copies follow the animation to its rest.
    Resampled scaled, turned, layered;
    // Times it was drawn again after frames without it (a popup shown for every customer): such a
    // texture outlives a while unseen, so showing it once more costs no rasterising and no upload.
    std::uint32_t returns = 0;
    // Asked to stay for good: no sweep or budget drops it, only its raster's end.
    bool kept = false;
  };

  explicit TextureCache(SDL_Renderer* sdl) : m_sdl(sdl) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // Textures made from now on can be locked and read (streaming ones).
  void setReadable(bool on) { m_readable = on; }
  Entry& upload(const Raster& r, std::uint64_t frame);
  // Whether drawing `r` (mirrored as given, with a silhouette or not) needs
  // its CPU pixels: a texture for its version is missing.
  bool needsPixels(const Raster& r, Mirror mirror, bool silhouette) const;
  // Whether the picture's texture holds this version of the raster, uploaded before `frame`.
  bool settled(const Raster& r, std::uint64_t frame) const;
  // Whether the raster was uploaded anew in both `frame` and the frame before
  // (a counter, a moving gauge): its pixels are kept for the next redraw to reuse.
  bool churning(const Raster& r, std::uint64_t frame) const;
  // Keeps a texture that stays on screen without being drawn again.
  void touch(const Raster& r, std::uint64_t frame);
  // The raster's texture, once made, is kept until the raster is gone.
  void keep(const Raster& r) { m_entries[&r].kept = true; }
  SDL_Texture* silhouetteOf(Entry& e, const Raster& r);
  SDL_Texture* mirroredOf(Entry& e, const Raster& r, Mirror mirror);
  std::size_t copiesMade() const { return m_copiesMade; }
  // Copies made ahead and taken since.
  std::size_t copiesTakenAhead() const { return m_copiesTakenAhead; }
  // `picture` (the entry's texture or a mirrored copy) drawn at `at` by SDL onto a clear target, as
  // `slot` (one of `e`'s) holds it within `box`; null while that placing has not been asked for twice
  // in a row (unless `now`, or made ahead) or SDL cannot make it.
  const Resampled* resampledOf(Entry& e, Resampled& slot, SDL_Texture* picture, Placing at, const PixelRect& box,
                               bool now);
  // Whether the raster's texture is known and wholly opaque.
  bool opaque(const Raster& r) const;
  // One white pixel, stretched and tinted for one-colour boxes that turn.
  SDL_Texture* white();
  // Starts making `slot`'s copy of `picture` at `at` on a thread of its own (a placing that comes
  // round again: an animation's first frame), unless one is under way. False when it cannot.
  bool copyAhead(Entry& e, Resampled& slot, SDL_Texture* picture, Placing at, const PixelRect& box);
  // Lets go of the target copies are drawn on, kept while they follow each other within a frame.
  void dropCopyTarget();
  // Destroys every texture (before the SDL renderer goes).
  void clear();
  // Drops what was not drawn in the last `age` frames (`recurringAge` for what keeps coming back).
  void sweep(std::uint64_t frame, std::uint64_t age, std::uint64_t recurringAge);
  // Drops the textures of rasters that no longer exist (a scene that went); returns the bytes freed.
  std::size_t dropOrphans();
  // Keeps at most `offFrameBudget` bytes of textures not used in `frame`,
  // dropping the longest unused first: the scene that just left (and waits
  // to be destroyed) does not stay in memory beside the one that came.
  // What keeps coming back and was drawn in the last `recurringAge` frames is not counted.
  void trim(std::uint64_t frame, std::size_t offFrameBudget, std::uint64_t recurringAge);
  // Entries holding a texture.
  std::size_t size() const;

 private:
  static void destroy(Entry& e);
  // Its textures go; what it knows of its raster's use stays.
  static void shed(Entry& e);
  static void used(Entry& e, std::uint64_t frame);
  static bool recurring(const Entry& e, std::uint64_t frame, std::uint64_t recurringAge) {
    return e.returns > 0 && frame - e.lastUsed <= recurringAge;
  }
  static std::size_t bytesOf(const Entry& e);
  bool resample(Resampled& into, SDL_Texture* picture, const Placing& at, const PixelRect& box);
  // Takes the copy made ahead for this placing into `slot`, waiting for it if need be.
  bool takeAhead(Resampled& slot, const Placing& at, const PixelRect& box);
  // A target of at least w x h, the one kept from the last copy where it is large enough.
  SDL_Texture* copyTarget(int w, int h);
  SDL_Texture* make(int w, int h);
  void releaseScratch();

  SDL_Renderer* m_sdl;
  std::unordered_map<const Raster*, Entry> m_entries;
  std::vector<std::uint8_t> m_scratch;
  SDL_Texture* m_white = nullptr;
  bool m_readable = false;
  std::size_t m_copiesMade = 0;
  std::size_t m_copiesTakenAhead = 0;
  SDL_Texture* m_copyTarget = nullptr;
  int m_copyW = 0, m_copyH = 0;
};

}  // namespace platform
