// The renderer's side of occlusion (occlusion.h): objects opaque commands
// hide are left out of the frame, and made ready a few at a time.
#include <algorithm>

#include "platform/core/pixel_buffers.h"
#include "platform/render/renderer.h"
#include "platform/render/sdl_memory.h"

namespace platform {
namespace {
// Work made ready beneath a cover per frame, in raster pixels (about a screen and a half), each picture
// counting some more for what rasterising it costs besides its pixels (a text's layout): a new scene's
// pictures spread over the frames the loading cover stays closed.
constexpr long long kReadyPerFrame = 1 << 20;
constexpr long long kReadyPerPicture = 1 << 17;
// What a raster may reach past its object's bounds (an outline, a glyph's overhang).
constexpr double kReach = 64;
}  // namespace

void Renderer::defer(DisplayObject& o, const Matrix& m, const ColorTransform& c, double alpha,
                     const DrawClip& clip) {
  Rect b = m.mapRect(o.localBounds());
  DrawCommand d;
  d.version = m_deferred.size();
  d.x = static_cast<float>(b.x - kReach);
  d.y = static_cast<float>(b.y - kReach);
  d.w = static_cast<float>(b.width + 2 * kReach);
  d.h = static_cast<float>(b.height + 2 * kReach);
  d.clip = clip;
  m_next.commands.push_back(d);
  m_owners.push_back(&o);
  m_deferred.push_back(Deferred{&o, m, c, alpha, clip});
}

void Renderer::leaveOutHidden() {
  m_hidden.clear();
  m_hiddenCommands = 0;
  if (!m_occlusionOn) return;
  std::vector<DrawCommand> commands = std::move(m_next.commands);
  std::vector<DisplayObject*> owners = std::move(m_owners);
  m_next.commands.clear();
  m_owners.clear();
  // From the top down, so what covers is known before what it may hide; a deferred object that shows is
  // collected in its place and may cover what lies below it in turn.
  PixelRect output{0, 0, m_next.outputWidth, m_next.outputHeight};
  CoverSet covers;
  bool underCover = false;
  std::vector<bool> kept(commands.size(), false);
  for (std::size_t i = commands.size(); i-- > 0;) {
    DrawCommand& d = commands[i];
    bool deferred = !d.raster && !d.layer;
    PixelRect bounds = commandBounds(d).intersect(output);
    if (covers.overlaps(bounds)) {
      underCover = true;
      if (covers.hides(bounds)) {
        ++m_hiddenCommands;
        if (deferred)
          m_hidden.push_back(m_deferred[d.version]);
        else if (d.raster && !d.raster->solid)
          m_textures.touch(*d.raster, m_frame + 1);
        continue;
      }
    }
    if (deferred) {
      const Deferred& e = m_deferred[d.version];
      const Raster* r = e.owner->raster(m_view.scale);
      if (!r || r->empty()) continue;
      collectRaster(*e.owner, *r, e.m, e.c, e.alpha, e.clip);
      if (m_next.commands.empty()) continue;  // off the output
      d = m_next.commands.back();
      m_next.commands.clear();
      m_owners.clear();
    }
    kept[i] = true;
    covers.add(m_occlusion.coverOf(d).intersect(output));
  }
  for (std::size_t i = 0; i < commands.size(); ++i) {
    if (!kept[i]) continue;
    m_next.commands.push_back(commands[i]);
    m_owners.push_back(owners[i]);
  }
  std::reverse(m_hidden.begin(), m_hidden.end());  // made ready in drawing order, backgrounds first
  m_deferred.clear();
  // Kept while anything lies under a cover, so that frames deferring and frames not deferring never
  // alternate.
  m_coverSeen = underCover;
}

void Renderer::readyHidden() {
  m_readiedPixels = 0;
  std::vector<const DisplayObject*> hiddenNow;
  for (const Deferred& e : m_hidden) hiddenNow.push_back(e.owner);
  std::sort(hiddenNow.begin(), hiddenNow.end());
  long long work = 0;
  bool waiting = false;  // pictures left to make ready in a later call
  for (const Deferred& e : m_hidden) {
    // What appears hidden in this frame was built in it (a new scene under the cover): that frame has
    // spent its time building, so it is made ready from the next one on.
    if (!std::binary_search(m_hiddenBefore.begin(), m_hiddenBefore.end(), e.owner)) {
      waiting = true;
      continue;
    }
    // A picture that would overrun the budget waits for the next frame, unless it is the first. (Not cut
    // by the frame's time: the cover opens when the scene is due, and what is left then costs that frame.)
    Rect b = e.m.mapRect(e.owner->localBounds());
    long long guess = static_cast<long long>(b.width * b.height) + kReadyPerPicture;
    if (work > 0 && work + guess > kReadyPerFrame) {
      waiting = true;
      break;
    }
    // A picture still decoding on the worker is collected in a later frame, not waited for.
    if (e.owner->decodingPixels()) {
      waiting = true;
      continue;
    }
    const Raster* r = e.owner->raster(m_view.scale);  // a new shape or text rasterises here
    if (!r || r->empty() || r->solid) continue;
    DrawCommand d;
    if (!describe(d, *r, e.m, e.c, e.alpha, e.clip)) continue;
    bool offsets = d.redOffset > 0 || d.greenOffset > 0 || d.blueOffset > 0;
    auto mirror = m_fastPaths && d.angle == 0 ? static_cast<Mirror>(d.flip) : Mirror::None;
    if (m_textures.needsPixels(*r, mirror, offsets)) {
      // A picture that gave its pixels back decodes them on the worker meanwhile; a later frame collects.
      if (r->pixels.empty() && e.owner->preloadPixels()) {
        waiting = true;
        continue;
      }
      prepare(d, *e.owner);
      m_readiedPixels += static_cast<long long>(r->width) * r->height;
      work += static_cast<long long>(r->width) * r->height + kReadyPerPicture;
    }
    m_textures.touch(*r, m_frame + 1);
  }
  m_hiddenBefore = std::move(hiddenNow);
  recycleWhileReadying(waiting);
}

void Renderer::recycleWhileReadying(bool on) {
  // Making a scene ready allocates its backdrops' rasters and textures one after the other, while the
  // scene that left frees its own: memory already written is handed on instead of fresh pages the system
  // clears first (most of what a large upload costs). Off as soon as nothing waits, so none of it stays.
  if (on == m_recycling) return;
  m_recycling = on;
  PixelBuffers::keepLarge(on);
  recycleSdlBlocks(on);
}

}  // namespace platform
