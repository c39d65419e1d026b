#include "platform/render/renderer.h"

#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/log.h"

namespace platform {
namespace {
Uint8 clampByte(double v) { return static_cast<Uint8>(std::clamp(std::lround(v), 0L, 255L)); }

// Cairo gives premultiplied pixels; SDL's blending wants straight alpha.
void unpremultiply(const Raster& r, std::vector<std::uint8_t>& out) {
  out.resize(static_cast<size_t>(r.width) * r.height * 4);
  for (int y = 0; y < r.height; ++y) {
    const std::uint32_t* src = reinterpret_cast<const std::uint32_t*>(r.pixels.data() + static_cast<size_t>(y) * r.stride);
    std::uint32_t* dst = reinterpret_cast<std::uint32_t*>(out.data() + static_cast<size_t>(y) * r.width * 4);
    for (int x = 0; x < r.width; ++x) {
      std::uint32_t p = src[x];
      std::uint32_t a = p >> 24;
      if (a == 0 || a == 255) {
        dst[x] = a == 0 ? 0 : p;
        continue;
      }
      std::uint32_t rr = ((p >> 16) & 255) * 255 / a, gg = ((p >> 8) & 255) * 255 / a, bb = (p & 255) * 255 / a;
      dst[x] = (a << 24) | (std::min(rr, 255u) << 16) | (std::min(gg, 255u) << 8) | std::min(bb, 255u);
    }
  }
}

void silhouettePixels(const Raster& r, std::vector<std::uint8_t>& out) {
  out.resize(static_cast<size_t>(r.width) * r.height * 4);
  for (int y = 0; y < r.height; ++y) {
    const std::uint32_t* src = reinterpret_cast<const std::uint32_t*>(r.pixels.data() + static_cast<size_t>(y) * r.stride);
    std::uint32_t* dst = reinterpret_cast<std::uint32_t*>(out.data() + static_cast<size_t>(y) * r.width * 4);
    for (int x = 0; x < r.width; ++x) dst[x] = (src[x] & 0xFF000000u) | 0x00FFFFFFu;
  }
}

SDL_Texture* makeTexture(SDL_Renderer* sdl, int w, int h) {
  SDL_Texture* t = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!t) {
    logError(std::string("cannot create texture: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}
}  // namespace

Renderer::Renderer(SDL_Renderer* sdl) : m_sdl(sdl) {}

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
  for (auto& [k, c] : m_cache) {
    if (c.texture) SDL_DestroyTexture(c.texture);
    if (c.silhouette) SDL_DestroyTexture(c.silhouette);
  }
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

void Renderer::render(Stage& stage, std::uint32_t backgroundRgb) {
  ++m_frame;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(m_sdl, &w, &h);
  m_view = ViewTransform::fit(stage.designWidth(), stage.designHeight(), w, h);
  SDL_RenderSetClipRect(m_sdl, nullptr);
  m_currentClip = Clip{};
  SDL_SetRenderDrawColor(m_sdl, (backgroundRgb >> 16) & 255, (backgroundRgb >> 8) & 255, backgroundRgb & 255, 255);
  SDL_RenderClear(m_sdl);
  Matrix root = m_view.matrix() * stage.localMatrix();
  ColorTransform none;
  for (auto& child : stage.children()) draw(*child, root, stage.colorTransform, stage.alpha, Clip{});
  if (!m_pendingShot.empty()) {
    screenshot(m_pendingShot);
    m_pendingShot.clear();
  }
  SDL_RenderPresent(m_sdl);
  if (m_frame % 60 == 0) sweep();
}

void Renderer::draw(DisplayObject& o, const Matrix& parentM, const ColorTransform& parentC, double parentAlpha,
                    Clip clip) {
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
    clip = Clip{true, x0, y0, x1 - x0, y1 - y0};
  }
  if (const Raster* r = o.raster(m_view.scale); r && !r->empty()) drawRaster(o, *r, m, c, alpha, clip);
  if (o.isContainer())
    for (auto& child : static_cast<Container&>(o).children()) draw(*child, m, c, alpha, clip);
}

void Renderer::applyClip(const Clip& clip) {
  if (clip.active == m_currentClip.active && (!clip.active || (clip.x == m_currentClip.x && clip.y == m_currentClip.y &&
                                                               clip.w == m_currentClip.w && clip.h == m_currentClip.h)))
    return;
  m_currentClip = clip;
  if (!clip.active) {
    SDL_RenderSetClipRect(m_sdl, nullptr);
    return;
  }
  SDL_Rect rect{clip.x, clip.y, clip.w, clip.h};
  SDL_RenderSetClipRect(m_sdl, &rect);
}

Renderer::Cached& Renderer::upload(const Raster& r) {
  Cached& c = m_cache[&r];
  c.lastUsed = m_frame;
  if (c.texture && c.version == r.version) return c;
  if (!c.texture || c.w != r.width || c.h != r.height) {
    if (c.texture) SDL_DestroyTexture(c.texture);
    if (c.silhouette) SDL_DestroyTexture(c.silhouette);
    c.silhouette = nullptr;
    c.texture = makeTexture(m_sdl, r.width, r.height);
    c.w = r.width;
    c.h = r.height;
  }
  unpremultiply(r, m_scratch);
  if (c.texture) SDL_UpdateTexture(c.texture, nullptr, m_scratch.data(), r.width * 4);
  c.version = r.version;
  return c;
}

SDL_Texture* Renderer::silhouetteOf(Cached& c, const Raster& r) {
  if (c.silhouette && c.silhouetteVersion == r.version) return c.silhouette;
  if (!c.silhouette) c.silhouette = makeTexture(m_sdl, r.width, r.height);
  if (!c.silhouette) return nullptr;
  SDL_SetTextureBlendMode(c.silhouette, SDL_BLENDMODE_ADD);
  silhouettePixels(r, m_scratch);
  SDL_UpdateTexture(c.silhouette, nullptr, m_scratch.data(), r.width * 4);
  c.silhouetteVersion = r.version;
  return c.silhouette;
}

void Renderer::drawRaster(DisplayObject&, const Raster& r, const Matrix& m, const ColorTransform& c, double alpha,
                          const Clip& clip) {
  Cached& cached = upload(r);
  if (!cached.texture) return;
  double lw = r.width / r.pixelsPerUnit, lh = r.height / r.pixelsPerUnit;
  SDL_FRect dst;
  double angle = 0;
  int flip = SDL_FLIP_NONE;
  if (m.b == 0 && m.c == 0) {
    Point p0 = m.apply({r.originX, r.originY});
    Point p1 = m.apply({r.originX + lw, r.originY + lh});
    dst = {static_cast<float>(std::min(p0.x, p1.x)), static_cast<float>(std::min(p0.y, p1.y)),
           static_cast<float>(std::fabs(p1.x - p0.x)), static_cast<float>(std::fabs(p1.y - p0.y))};
    if (m.a < 0) flip |= SDL_FLIP_HORIZONTAL;
    if (m.d < 0) flip |= SDL_FLIP_VERTICAL;
  } else {
    double sx = std::hypot(m.a, m.b);
    double sy = sx > 0 ? m.determinant() / sx : 0;
    angle = std::atan2(m.b, m.a) * 180 / M_PI;
    if (sy < 0) flip |= SDL_FLIP_VERTICAL;
    Point centre = m.apply({r.originX + lw / 2, r.originY + lh / 2});
    float w = static_cast<float>(lw * sx), h = static_cast<float>(lh * std::fabs(sy));
    dst = {static_cast<float>(centre.x) - w / 2, static_cast<float>(centre.y) - h / 2, w, h};
  }
  if (dst.w <= 0 || dst.h <= 0) return;
  applyClip(clip);
  Uint8 a = clampByte(255 * alpha * c.alphaMultiplier);
  SDL_SetTextureColorMod(cached.texture, clampByte(255 * c.redMultiplier), clampByte(255 * c.greenMultiplier),
                         clampByte(255 * c.blueMultiplier));
  SDL_SetTextureAlphaMod(cached.texture, a);
  SDL_RenderCopyExF(m_sdl, cached.texture, nullptr, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
  if (c.redOffset > 0 || c.greenOffset > 0 || c.blueOffset > 0) {
    if (SDL_Texture* s = silhouetteOf(cached, r)) {
      SDL_SetTextureColorMod(s, clampByte(c.redOffset), clampByte(c.greenOffset), clampByte(c.blueOffset));
      SDL_SetTextureAlphaMod(s, a);
      SDL_RenderCopyExF(m_sdl, s, nullptr, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
  }
}

void Renderer::sweep() {
  for (auto it = m_cache.begin(); it != m_cache.end();) {
    if (m_frame - it->second.lastUsed > 120) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      if (it->second.silhouette) SDL_DestroyTexture(it->second.silhouette);
      it = m_cache.erase(it);
    } else {
      ++it;
    }
  }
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
