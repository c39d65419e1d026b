// The renderer's drawing straight into a software target's pixels: what can be
// blended there with SDL's own arithmetic, the resampled copies it blends from,
// and where a region's drawing may start.
#include <SDL.h>

#include <algorithm>

#include "platform/render/renderer.h"
#include "platform/render/soft_resample.h"

namespace platform {

std::size_t Renderer::topCover(const PixelRect& region) const {
  for (std::size_t i = m_next.commands.size(); i-- > 0;) {
    const DrawCommand& d = m_next.commands[i];
    if (d.layer || d.angle != 0 || d.alpha != 255 || d.redOffset || d.greenOffset || d.blueOffset) continue;
    PixelRect box;
    if (d.raster->solid) {
      if ((d.raster->solidArgb >> 24) != 255) continue;
      box = fillRect(d);
    } else {
      // Only a picture copied whole, unscaled, covers every pixel it touches.
      if (static_cast<int>(d.w) != d.raster->width || static_cast<int>(d.h) != d.raster->height ||
          !m_textures.opaque(*d.raster))
        continue;
      box = PixelRect{static_cast<int>(d.x), static_cast<int>(d.y), 0, 0};
      box.x1 = box.x0 + d.raster->width;
      box.y1 = box.y0 + d.raster->height;
    }
    if (d.clip.active) box = box.intersect({d.clip.x, d.clip.y, d.clip.x + d.clip.w, d.clip.y + d.clip.h});
    if (box.contains(region)) return i;
  }
  return m_next.commands.size();
}

PixelRect Renderer::fillRect(const DrawCommand& d) const {
  // The rectangle SDL's fill would cover, cut to what can show.
  PixelRect r{static_cast<int>(d.x), static_cast<int>(d.y), 0, 0};
  r.x1 = r.x0 + std::max(static_cast<int>(d.w), 1);
  r.y1 = r.y0 + std::max(static_cast<int>(d.h), 1);
  return r.intersect({0, 0, m_next.outputWidth, m_next.outputHeight});
}

bool Renderer::sheetWanted(const PixelRect& box) const {
  constexpr long long kSmallest = 64 * 64;  // below this the blended fill costs no more
  // Chosen by the box, not by the part being redrawn, so a partial redraw blends it as a full one does.
  return m_fastPaths && !m_compositing && box.area() >= kSmallest;
}

bool Renderer::fillDirect(const DrawCommand& d, std::uint32_t rgb, std::uint8_t alpha) {
  const PixelView* out = directTarget();
  if (!out) return false;
  PixelRect box = fillRect(d);
  fillPixels(*out, box.intersect(clipRect()), rgb, alpha, sheetWanted(box) ? FillBlend::Sheet : FillBlend::Fill);
  return true;
}

bool Renderer::drawDirect(TextureCache::Entry& e, SDL_Texture* picture, const DrawCommand& d, bool blend) {
  const PixelView* out = directTarget();
  if (!out) return false;
  int w = static_cast<int>(d.w), h = static_cast<int>(d.h);  // the size SDL's copy would give
  const Modulation m{d.red, d.green, d.blue, d.alpha};
  if (w != e.w || h != e.h) {
    Placing at;
    at.w = static_cast<float>(w), at.h = static_cast<float>(h);
    return drawResampled(m_compositing ? e.layered : e.scaled, e, picture, at, {0, 0, w, h}, static_cast<int>(d.x), static_cast<int>(d.y), m);
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(picture, nullptr, &pixels, &pitch) != 0) return false;
  PixelView src{static_cast<std::uint32_t*>(pixels), pitch / 4, e.w, e.h};
  drawPixels(*out, clipRect(), src, static_cast<int>(d.x), static_cast<int>(d.y), m, blend);
  SDL_UnlockTexture(picture);
  return true;
}

bool Renderer::drawTurned(TextureCache::Entry& e, SDL_Texture* picture, const DrawCommand& d) {
  const PixelView* out = directTarget();
  if (!out) return false;
  DrawCommand whole = d;
  whole.clip = DrawClip{};
  // SDL's turned surface can reach a little past the turned rectangle.
  PixelRect box = commandBounds(whole);
  box = PixelRect{box.x0 - 2, box.y0 - 2, box.x1 + 2, box.y1 + 2}.intersect(out->bounds());
  if (box.empty()) return true;  // nothing of it lands on the target
  Placing at;
  at.x = d.x, at.y = d.y, at.w = d.w, at.h = d.h, at.angle = d.angle, at.flip = d.flip;
  return drawResampled(m_compositing ? e.layered : e.turned, e, picture, at, box, 0, 0, {d.red, d.green, d.blue, d.alpha});
}

bool Renderer::drawResampled(Resampled& slot, TextureCache::Entry& e, SDL_Texture* picture, const Placing& at,
                             const PixelRect& box, int dx, int dy, const Modulation& m) {
  // Inside a layer there is no SDL draw to fall back on, so the copy is made at once there, unless we
  // resample a large turned part ourselves.
  bool large = at.angle != 0 && at.w * at.h >= kLargeResampledArea;
  bool now = m_compositing && (!large || m_composeExactly);
  const bool askedBefore = slot.askedAt == at && slot.askedBox == box;
  if (slot.askedIn == m_calls && !askedBefore) slot.manyAFrame = true;
  // A small picture we resampled last frame (or earlier in this one, for a still) holds still: SDL draws
  // it now as it would have drawn it then, so that what stays on screen is the same; its copy comes with
  // the next redraw, as it would have.
  const bool settling = !large && !m_compositing && askedBefore && slot.askedMoving && slot.askedIn + 1 >= m_calls;
  slot.askedAt = at, slot.askedBox = box, slot.askedIn = m_calls, slot.askedMoving = false;
  if (settling) return false;
  const Resampled* copy = m_textures.resampledOf(e, slot, picture, at, box, now);
  // Making it passed through a target of its own, which left SDL's clip behind.
  SDL_Rect clip{m_currentClip.x, m_currentClip.y, m_currentClip.w, m_currentClip.h};
  SDL_RenderSetClipRect(m_sdl, m_currentClip.active ? &clip : nullptr);
  if (!copy) {
    // Where one picture shows at several placings, SDL draws the small ones exactly: ours would stand in
    // for its copies every frame.
    if (now || (!large && slot.manyAFrame)) return false;
    slot.askedMoving = !m_compositing;
    // A layer's first frame comes round again with its animation's next showing: SDL's copy of it is
    // made meanwhile, off this thread, instead of in a frame of its own.
    if (m_compositing) m_textures.copyAhead(e, slot, picture, at, box);
    return drawMoving(picture, e, at, dx, dy, m);
  }
  int w = copy->box.x1 - copy->box.x0, h = copy->box.y1 - copy->box.y0;
  PixelView src{const_cast<std::uint32_t*>(copy->pixels.data()), w, w, h};
  drawPixels(*directTarget(), clipRect(), src, copy->box.x0 + dx, copy->box.y0 + dy, m, true);
  return true;
}

bool Renderer::drawMoving(SDL_Texture* picture, const TextureCache::Entry& e, const Placing& at, int dx, int dy,
                          const Modulation& m) {
  // A picture placed anew will likely move again (a spin, a stamp shrinking in): resampled here at once
  // rather than by SDL's passes. Where it holds still, it is drawn again next frame, from SDL's own copy.
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(picture, nullptr, &pixels, &pitch) != 0) return false;
  PixelView src{static_cast<std::uint32_t*>(pixels), pitch / 4, e.w, e.h};
  Turn turn{at.x + static_cast<float>(dx), at.y + static_cast<float>(dy), at.w, at.h, at.angle,
            (at.flip & SDL_FLIP_HORIZONTAL) != 0, (at.flip & SDL_FLIP_VERTICAL) != 0};
  PixelRect drawn = drawTurnedPixels(*directTarget(), clipRect(), src, turn, m);
  SDL_UnlockTexture(picture);
  if (m_compositing)
    m_layerProvisional = true;
  else if (!drawn.empty())
    m_provisional.push_back(drawn);
  return true;
}

PixelView Renderer::outputPixels() const {
  if (!m_keepsPixels || !m_fastPaths) return {};
  SDL_Surface* s = m_surface;
  if (!s)
    if (SDL_Window* window = SDL_RenderGetWindow(m_sdl)) s = SDL_GetWindowSurface(window);
  if (!s || SDL_MUSTLOCK(s) || s->pitch % 4 != 0 || !s->format) return {};
  if (s->format->format != SDL_PIXELFORMAT_ARGB8888 && s->format->format != SDL_PIXELFORMAT_RGB888) return {};
  if (s->w != m_next.outputWidth || s->h != m_next.outputHeight) return {};
  return {static_cast<std::uint32_t*>(s->pixels), s->pitch / 4, s->w, s->h};
}

const PixelView* Renderer::directTarget() {
  if (!m_drawTarget || !m_drawTarget->pixels) return nullptr;
  SDL_RenderFlush(m_sdl);  // what SDL still holds queued lies under what comes now
  return m_drawTarget;
}

PixelRect Renderer::clipRect() const {
  const DrawClip& c = m_currentClip;
  if (!c.active) return {0, 0, m_next.outputWidth, m_next.outputHeight};
  return {c.x, c.y, c.x + c.w, c.y + c.h};
}

bool Renderer::fillFromSheet(const DrawCommand& d, std::uint32_t rgb, std::uint8_t alpha) {
  PixelRect r = fillRect(d);
  if (!sheetWanted(r)) return false;
  if (m_currentClip.active)
    r = r.intersect({m_currentClip.x, m_currentClip.y, m_currentClip.x + m_currentClip.w,
                     m_currentClip.y + m_currentClip.h});
  if (r.empty()) return true;
  return m_sheets.fill(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0, rgb, alpha);
}

}  // namespace platform
