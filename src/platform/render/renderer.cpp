#include "platform/render/renderer.h"

#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/core/decode_worker.h"
#include "platform/core/log.h"
#include "platform/core/memory_policy.h"
#include "platform/render/sdl_memory.h"

namespace platform {
namespace {
constexpr std::uint64_t kTextureAge = 120;  // frames a texture outlives its last draw
constexpr std::uint64_t kRecurringAge = 480;  // the same for one that keeps coming back
constexpr std::size_t kIdleTextureBytes = 4u << 20;  // textures kept beside what the frame shows
constexpr std::size_t kScreenBytes = 4u << 20;       // freed at once, a screen's worth
}  // namespace

Renderer::Renderer(SDL_Renderer* sdl) : m_sdl(sdl), m_textures(sdl), m_layers(sdl), m_sheets(sdl) {
  installSdlBlockRecycling();  // textures are SDL's allocations
  // SDL's software renderer draws into a surface that survives a present; a
  // GPU back buffer does not, so there every frame is drawn whole.
  SDL_RendererInfo info;
  m_keepsPixels = SDL_GetRendererInfo(sdl, &info) == 0 && info.name && std::strcmp(info.name, "software") == 0;
  // There pictures are blended straight from their textures' pixels, which only streaming textures show.
  m_textures.setReadable(m_keepsPixels);
}

std::unique_ptr<Renderer> Renderer::offscreen(int width, int height) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    logError(std::string("cannot create offscreen surface: ") + SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  if (!sdl) {
    logError(std::string("cannot create software renderer: ") + SDL_GetError());
    SDL_FreeSurface(surface);
    return nullptr;
  }
  auto r = std::make_unique<Renderer>(sdl);
  r->m_surface = surface;
  r->m_owned = true;
  return r;
}

Renderer::~Renderer() {
  recycleWhileReadying(false);
  m_sheets.clear();
  m_layers.clear();
  m_textures.clear();
  if (m_owned) {
    SDL_DestroyRenderer(m_sdl);
    SDL_FreeSurface(m_surface);
  }
}

int Renderer::outputWidth() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(m_sdl, &w, &h);
  return w;
}

int Renderer::outputHeight() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(m_sdl, &w, &h);
  return h;
}

bool Renderer::render(Stage& stage, std::uint32_t backgroundRgb) {
  m_callStart = std::chrono::steady_clock::now();
  ++m_calls;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(m_sdl, &w, &h);
  m_view = ViewTransform::fit(stage.designWidth(), stage.designHeight(), w, h);
  m_next.commands.clear();
  m_owners.clear();
  m_composited = 0;
  const std::size_t copiesBefore = m_textures.copiesMade(), aheadBefore = m_textures.copiesTakenAhead();
  // What our resampling drew last frame; this frame's composites and draws add their own.
  const std::vector<PixelRect> redraw = std::exchange(m_provisional, {});
  m_next.background = backgroundRgb;
  m_next.outputWidth = w;
  m_next.outputHeight = h;
  m_direct = outputPixels();
  m_drawTarget = &m_direct;
  Matrix root = m_view.matrix() * stage.localMatrix();
  for (auto& child : stage.children()) collect(*child, root, stage.colorTransform, stage.alpha, DrawClip{});
  leaveOutHidden();
  readyHidden();
  const bool listSame = m_next == m_last;
  bool same = listSame && redraw.empty();
  if (same && m_pendingShot.empty()) {
    releaseUploaded(m_frame + 1);  // shown unchanged once more: everything drawn has settled
    dropGone();                    // a scene left under the closed cover: its textures go now
    readyAhead(stage);
    m_textures.dropCopyTarget();
    return false;
  }
  PixelRect whole{0, 0, w, h};
  std::vector<PixelRect> regions;
  if (m_keepsPixels && m_partialWanted) {
    regions = damagedRegions(m_last, m_next, redraw);
  } else if (!same || !m_keepsPixels) {
    regions = {whole};
  }
  ++m_frame;
  m_stats = FrameStats{};
  m_stats.commands = m_next.commands.size();
  m_stats.hidden = m_hiddenCommands;
  for (const PixelRect& region : regions) drawRegion(region, region == whole);
  // Drawn again only so that SDL's copies replace ours: what still gets none (one picture asked for at
  // two placings a frame) stays as we drew it rather than being drawn again every frame.
  if (listSame) m_provisional.clear();
  m_stats.resampled = m_textures.copiesMade() - copiesBefore;
  m_stats.takenAhead = m_textures.copiesTakenAhead() - aheadBefore;
  // What stays on screen from earlier frames is still in use.
  for (const DrawCommand& d : m_next.commands)
    if (d.raster && !d.raster->solid) m_textures.touch(*d.raster, m_frame);
  releaseUploaded(m_frame);
  if (!m_pendingShot.empty()) {
    // A still shows what stays on screen: what our resampling drew is drawn from SDL's copy first.
    if (!m_provisional.empty()) drawRegion(whole, true);
    screenshot(m_pendingShot);
    m_pendingShot.clear();
  }
  SDL_RenderPresent(m_sdl);
  // What is about to show is made in the time this frame left, after it is on screen.
  readyAhead(stage);
  m_stats.composited = m_composited;  // collected and made ahead
  std::swap(m_next, m_last);
  dropGone();
  m_textures.trim(m_frame, kIdleTextureBytes, kRecurringAge);
  if (m_frame % 60 == 0) {
    m_textures.sweep(m_frame, kTextureAge, kRecurringAge);
    m_layers.sweep(m_calls, kTextureAge);
  }
  m_textures.dropCopyTarget();  // kept only while copies follow each other
  return true;
}

double Renderer::spentMs() const {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_callStart).count();
}

void Renderer::dropGone() {
  // A screen that went: what its objects freed around the textures goes back to the system as well.
  if (m_textures.dropOrphans() >= kScreenBytes) {
    m_layers.dropKeptBuffers();
    DecodeWorker::shared().later(returnFreedMemory);  // trimming the heap takes milliseconds
  }
  m_occlusion.dropGone();
}

void Renderer::drawRegion(const PixelRect& region, bool whole) {
  m_region = whole ? PixelRect{} : region;
  ++m_stats.regions;
  m_stats.pixels += region.area();
  std::uint32_t bg = m_next.background;
  SDL_SetRenderDrawColor(m_sdl, (bg >> 16) & 255, (bg >> 8) & 255, bg & 255, 255);
  m_currentClip = DrawClip{!whole, region.x0, region.y0, region.x1 - region.x0, region.y1 - region.y0};
  SDL_Rect rect{region.x0, region.y0, region.x1 - region.x0, region.y1 - region.y0};
  SDL_RenderSetClipRect(m_sdl, whole ? nullptr : &rect);
  // What lies under an opaque picture or box covering the whole region is never seen: drawing starts there.
  std::size_t first = m_direct.pixels ? topCover(region) : m_next.commands.size();
  if (first < m_next.commands.size()) {
    directTarget();  // flushes what SDL holds, as clearing would
  } else if (const PixelView* out = directTarget()) {
    first = 0;
    fillPixels(*out, region, bg, 255, FillBlend::Fill);
  } else if (whole) {
    first = 0;
    SDL_RenderClear(m_sdl);
  } else {
    first = 0;
    SDL_SetRenderDrawBlendMode(m_sdl, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(m_sdl, &rect);
  }
  for (size_t i = first; i < m_next.commands.size(); ++i) {
    const DrawCommand& d = m_next.commands[i];
    if (!whole && !commandBounds(d).intersects(region)) continue;
    if (!applyClip(d.clip)) continue;
    ++m_stats.drawn;
    execute(d, *m_owners[i]);
  }
}

void Renderer::collect(DisplayObject& o, const Matrix& parentM, const ColorTransform& parentC, double parentAlpha,
                       DrawClip clip) {
  if (!o.visible || o.isMask()) return;
  double alpha = parentAlpha * o.alpha;
  if (alpha <= 0) return;
  Matrix m = parentM * o.localMatrix();
  ColorTransform c = o.colorTransform.isIdentity() ? parentC : ColorTransform::concat(parentC, o.colorTransform);
  if (o.mask()) {
    DisplayObject& mk = *o.mask();
    Rect mb = (m_view.matrix() * mk.concatenatedMatrix()).mapRect(mk.localBounds());
    int x0 = static_cast<int>(std::floor(mb.x)), y0 = static_cast<int>(std::floor(mb.y));
    int x1 = static_cast<int>(std::ceil(mb.right())), y1 = static_cast<int>(std::ceil(mb.bottom()));
    if (clip.active) {
      x0 = std::max(x0, clip.x);
      y0 = std::max(y0, clip.y);
      x1 = std::min(x1, clip.x + clip.w);
      y1 = std::min(y1, clip.y + clip.h);
    }
    if (x1 <= x0 || y1 <= y0) return;
    clip = DrawClip{true, x0, y0, x1 - x0, y1 - y0};
  }
  if (!o.isContainer() && farOffOutput(m.mapRect(o.localBounds()))) return;  // not even rasterised
  if (m_layersOn && o.alpha < 1 && collectLayer(o, m, c, alpha, clip)) return;
  collectContents(o, m, c, alpha, clip);
}

void Renderer::collectContents(DisplayObject& o, const Matrix& m, const ColorTransform& c, double alpha,
                               const DrawClip& clip) {
  if (m_occlusionOn && m_coverSeen && m_layerDepth == 0 && !o.isContainer()) {
    defer(o, m, c, alpha, clip);
    return;
  }
  if (const Raster* r = o.raster(m_view.scale); r && !r->empty()) collectRaster(o, *r, m, c, alpha, clip);
  if (o.isContainer())
    for (auto& child : static_cast<Container&>(o).children()) collect(*child, m, c, alpha, clip);
}

void Renderer::collectRaster(DisplayObject& owner, const Raster& r, const Matrix& m, const ColorTransform& c,
                             double alpha, const DrawClip& clip) {
  DrawCommand d;
  if (!describe(d, r, m, c, alpha, clip)) return;
  if (!r.solid) prepare(d, owner);
  m_next.commands.push_back(d);
  m_owners.push_back(&owner);
}

bool Renderer::describe(DrawCommand& d, const Raster& r, const Matrix& m, const ColorTransform& c, double alpha,
                        const DrawClip& clip) const {
  double lw = r.solid ? r.solidWidth : r.width / r.pixelsPerUnit;
  double lh = r.solid ? r.solidHeight : r.height / r.pixelsPerUnit;
  d.raster = &r;
  d.version = r.version;
  if (m.b == 0 && m.c == 0) {
    Point p0 = m.apply({r.originX, r.originY});
    Point p1 = m.apply({r.originX + lw, r.originY + lh});
    d.x = static_cast<float>(std::min(p0.x, p1.x));
    d.y = static_cast<float>(std::min(p0.y, p1.y));
    d.w = static_cast<float>(std::fabs(p1.x - p0.x));
    d.h = static_cast<float>(std::fabs(p1.y - p0.y));
    if (m.a < 0) d.flip |= SDL_FLIP_HORIZONTAL;
    if (m.d < 0) d.flip |= SDL_FLIP_VERTICAL;
  } else {
    double sx = std::hypot(m.a, m.b);
    double sy = sx > 0 ? m.determinant() / sx : 0;
    d.angle = std::atan2(m.b, m.a) * 180 / M_PI;
    if (sy < 0) d.flip |= SDL_FLIP_VERTICAL;
    Point centre = m.apply({r.originX + lw / 2, r.originY + lh / 2});
    d.w = static_cast<float>(lw * sx);
    d.h = static_cast<float>(lh * std::fabs(sy));
    d.x = static_cast<float>(centre.x) - d.w / 2;
    d.y = static_cast<float>(centre.y) - d.h / 2;
  }
  if (d.w <= 0 || d.h <= 0 || !onOutput(d)) return false;
  d.red = clampByte(255 * c.redMultiplier);
  d.green = clampByte(255 * c.greenMultiplier);
  d.blue = clampByte(255 * c.blueMultiplier);
  d.alpha = clampByte(255 * alpha * c.alphaMultiplier);
  d.redOffset = clampByte(c.redOffset);
  d.greenOffset = clampByte(c.greenOffset);
  d.blueOffset = clampByte(c.blueOffset);
  d.clip = clip;
  bool offsets = d.redOffset > 0 || d.greenOffset > 0 || d.blueOffset > 0;
  bool sdlFlips = d.flip != 0 && !m_fastPaths;
  d.resampled = d.angle != 0 || (!r.solid && (sdlFlips || offsets || static_cast<int>(d.w) != r.width ||
                                              static_cast<int>(d.h) != r.height));
  return true;
}

void Renderer::prepare(const DrawCommand& d, DisplayObject& owner) {
  const Raster& r = *d.raster;
  bool offsets = d.redOffset > 0 || d.greenOffset > 0 || d.blueOffset > 0;
  auto mirror = m_fastPaths && d.angle == 0 ? static_cast<Mirror>(d.flip) : Mirror::None;
  if (!m_textures.needsPixels(r, mirror, offsets)) return;
  if (owner.keepTexture) m_textures.keep(r);
  if (r.pixels.empty()) owner.restorePixels();
  const std::uint64_t frame = m_frame + 1;  // the one being collected
  TextureCache::Entry& e = m_textures.upload(r, frame);
  if (!e.texture) return;
  if (mirror != Mirror::None) m_textures.mirroredOf(e, r, mirror);
  if (offsets) m_textures.silhouetteOf(e, r);
  if (!r.pixels.empty()) m_occlusion.learn(r);
  // Uploaded as each is collected, so a new screen never holds all its rasters beside their textures.
  if (!r.pixels.empty() && e.version == r.version && !m_textures.churning(r, frame)) owner.releasePixels();
}

bool Renderer::farOffOutput(const Rect& bounds) const {
  // The margin covers what a raster may reach past its object's bounds (an outline, a glyph's overhang).
  constexpr double kMargin = 64;
  return bounds.right() < -kMargin || bounds.bottom() < -kMargin || bounds.x > m_next.outputWidth + kMargin ||
         bounds.y > m_next.outputHeight + kMargin;
}

bool Renderer::onOutput(const DrawCommand& d) const {
  // Parked popups and props far off the design area cost nothing and, moving, do not make a frame new.
  float reach = d.angle == 0 ? 0 : std::hypot(d.w, d.h) / 2;
  float cx = d.x + d.w / 2, cy = d.y + d.h / 2;
  float halfW = d.angle == 0 ? d.w / 2 : reach, halfH = d.angle == 0 ? d.h / 2 : reach;
  return cx + halfW > 0 && cy + halfH > 0 && cx - halfW < static_cast<float>(m_next.outputWidth) &&
         cy - halfH < static_cast<float>(m_next.outputHeight);
}

bool Renderer::applyClip(const DrawClip& wanted) {
  DrawClip clip = wanted;
  if (!m_region.empty()) {
    PixelRect r = m_region;
    if (wanted.active) r = r.intersect({wanted.x, wanted.y, wanted.x + wanted.w, wanted.y + wanted.h});
    if (r.empty()) return false;
    clip = DrawClip{true, r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
  }
  if (clip.active == m_currentClip.active && (!clip.active || clip == m_currentClip)) return true;
  m_currentClip = clip;
  if (!clip.active) {
    SDL_RenderSetClipRect(m_sdl, nullptr);
    return true;
  }
  SDL_Rect rect{clip.x, clip.y, clip.w, clip.h};
  SDL_RenderSetClipRect(m_sdl, &rect);
  return true;
}

void Renderer::execute(const DrawCommand& d, DisplayObject& owner) {
  if (d.layer) {
    m_layers.draw(*d.layer, d, directTarget(), clipRect());
    return;
  }
  const Raster& r = *d.raster;
  if (r.solid) {
    fillSolid(d);
    return;
  }
  bool offsets = d.redOffset > 0 || d.greenOffset > 0 || d.blueOffset > 0;
  auto mirror = m_fastPaths && d.angle == 0 ? static_cast<Mirror>(d.flip) : Mirror::None;
  if (r.pixels.empty() && m_textures.needsPixels(r, mirror, offsets)) owner.restorePixels();
  TextureCache::Entry& e = m_textures.upload(r, m_frame);
  if (!e.texture) return;
  SDL_FRect dst{d.x, d.y, d.w, d.h};
  SDL_Texture* picture = e.texture;
  int flip = d.flip;
  if (m_fastPaths && flip != SDL_FLIP_NONE && d.angle == 0) {
    if (SDL_Texture* m = m_textures.mirroredOf(e, r, static_cast<Mirror>(flip))) {
      picture = m;
      flip = SDL_FLIP_NONE;
    }
  }
  bool blend = !m_fastPaths || !e.opaque || d.alpha < 255;
  if (flip == SDL_FLIP_NONE && d.angle == 0 && !offsets && drawDirect(e, picture, d, blend)) return;
  if (d.angle != 0 && blend && !offsets && drawTurned(e, picture, d)) return;
  if (m_compositing && m_drawTarget) return;  // composing into pixels SDL cannot reach: left out, not drawn elsewhere
  SDL_SetTextureBlendMode(picture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(picture, d.red, d.green, d.blue);
  SDL_SetTextureAlphaMod(picture, d.alpha);
  if (flip == SDL_FLIP_NONE && d.angle == 0)
    SDL_RenderCopyF(m_sdl, picture, nullptr, &dst);
  else
    SDL_RenderCopyExF(m_sdl, picture, nullptr, &dst, d.angle, nullptr, static_cast<SDL_RendererFlip>(flip));
  if (offsets) {
    if (SDL_Texture* s = m_textures.silhouetteOf(e, r)) {
      SDL_SetTextureColorMod(s, d.redOffset, d.greenOffset, d.blueOffset);
      SDL_SetTextureAlphaMod(s, d.alpha);
      SDL_RenderCopyExF(m_sdl, s, nullptr, &dst, d.angle, nullptr, static_cast<SDL_RendererFlip>(d.flip));
    }
  }
}

void Renderer::releaseUploaded(std::uint64_t uploadedBefore) {
  // What changed in the last frames too (a counter redrawn every frame, which reuses its buffer)
  // gives its pixels back once it stays as it is.
  for (size_t i = 0; i < m_next.commands.size(); ++i) {
    if (!m_next.commands[i].raster) continue;  // a layer keeps its own pixels
    const Raster& r = *m_next.commands[i].raster;
    if (!r.solid && !r.pixels.empty() && m_textures.settled(r, uploadedBefore)) m_owners[i]->releasePixels();
  }
}

void Renderer::fillSolid(const DrawCommand& d) {
  std::uint32_t argb = d.raster->solidArgb;
  auto channel = [](std::uint32_t v, std::uint8_t mul, std::uint8_t offset) {
    return static_cast<Uint8>(std::min<std::uint32_t>(v * mul / 255 + offset, 255));
  };
  Uint8 red = channel((argb >> 16) & 255, d.red, d.redOffset);
  Uint8 green = channel((argb >> 8) & 255, d.green, d.greenOffset);
  Uint8 blue = channel(argb & 255, d.blue, d.blueOffset);
  auto alpha = static_cast<Uint8>((argb >> 24) * d.alpha / 255);
  if (alpha == 0) return;
  SDL_FRect dst{d.x, d.y, d.w, d.h};
  if (d.angle == 0 && fillDirect(d, (std::uint32_t{red} << 16) | (green << 8) | blue, alpha)) return;
  if (d.angle == 0 && alpha < 255 && fillFromSheet(d, (std::uint32_t{red} << 16) | (green << 8) | blue, alpha)) return;
  if (d.angle == 0) {
    SDL_SetRenderDrawBlendMode(m_sdl, alpha < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_sdl, red, green, blue, alpha);
    SDL_RenderFillRectF(m_sdl, &dst);
    return;
  }
  SDL_Texture* white = m_textures.white();
  if (!white) return;
  SDL_SetTextureColorMod(white, red, green, blue);
  SDL_SetTextureAlphaMod(white, alpha);
  SDL_RenderCopyExF(m_sdl, white, nullptr, &dst, d.angle, nullptr, SDL_FLIP_NONE);
}

std::vector<std::uint32_t> Renderer::readPixels() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(m_sdl, &w, &h);
  std::vector<std::uint32_t> out(static_cast<size_t>(w) * h);
  if (SDL_RenderReadPixels(m_sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), w * 4) != 0) out.clear();
  return out;
}

bool Renderer::screenshot(const std::string& pngPath) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(m_sdl, &w, &h);
  if (w <= 0 || h <= 0) return false;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_surface_flush(s);
  int stride = cairo_image_surface_get_stride(s);
  bool ok = SDL_RenderReadPixels(m_sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, cairo_image_surface_get_data(s), stride) == 0;
  cairo_surface_mark_dirty(s);
  if (ok) ok = cairo_surface_write_to_png(s, pngPath.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(s);
  if (!ok) logError("cannot write screenshot " + pngPath);
  return ok;
}

}  // namespace platform
