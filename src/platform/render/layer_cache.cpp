#include "platform/render/layer_cache.h"

#include <algorithm>

#include <SDL.h>

#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/core/pixel_buffers.h"
#include "platform/core/raster.h"
#include "platform/render/soft_resample.h"
#include "platform/render/texture_pixels.h"

namespace platform {
namespace {
// A part as seen from the first one, so a layer that moves as a whole keeps its key.
DrawCommand relative(const DrawCommand& d, const DrawCommand& first) {
  DrawCommand k = d;
  k.x = std::round(d.x - first.x);
  k.y = std::round(d.y - first.y);
  auto ox = static_cast<int>(std::lround(first.x)), oy = static_cast<int>(std::lround(first.y));
  if (k.clip.active) k.clip.x -= ox, k.clip.y -= oy;
  return k;
}

PixelRect shifted(PixelRect r, int dx, int dy) { return {r.x0 + dx, r.y0 + dy, r.x1 + dx, r.y1 + dy}; }

SDL_Texture* makeTexture(SDL_Renderer* sdl, int access, int w, int h) {
  SDL_Texture* t = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, access, w, h);
  if (!t) logError(std::string("cannot create layer texture: ") + SDL_GetError());
  return t;
}
}  // namespace

LayerCache::~LayerCache() { clear(); }

void LayerCache::clear() {
  for (auto& [owner, l] : m_layers) destroy(*l);
  m_layers.clear();
  dropKeptBuffers();
}

namespace {
// A full-screen popup's layer and a customer's four smaller ones.
constexpr std::size_t kKeptBudget = 5u << 20;
}  // namespace

void LayerCache::keepBuffer(std::vector<std::uint32_t>& pixels) {
  std::size_t bytes = pixels.capacity() * sizeof(std::uint32_t);
  if (bytes == 0 || bytes > kKeptBudget) return;
  m_kept.push_back(std::move(pixels));
  m_keptBytes += bytes;
  while (m_keptBytes > kKeptBudget) {
    m_keptBytes -= m_kept.front().capacity() * sizeof(std::uint32_t);
    m_kept.erase(m_kept.begin());
  }
}

void LayerCache::takeBuffer(std::vector<std::uint32_t>& into, std::size_t n) {
  if (into.capacity() >= n) return;
  auto best = bestFitting(m_kept, n);
  if (best == m_kept.end()) return;
  m_keptBytes -= best->capacity() * sizeof(std::uint32_t);
  into = std::move(*best);
  m_kept.erase(best);
}

void LayerCache::dropKeptBuffers() {
  m_kept.clear();
  m_keptBytes = 0;
}

void LayerCache::destroy(Layer& l) {
  if (l.target) SDL_DestroyTexture(l.target);
  if (l.shown) SDL_DestroyTexture(l.shown);
  l.target = l.shown = nullptr;
}

LayerCache::Use LayerCache::find(const DisplayObject& owner, const std::vector<DrawCommand>& parts,
                                 const PixelRect& output, std::uint64_t call, Ahead ahead) {
  auto& slot = m_layers[&owner];
  if (!slot) slot = std::make_unique<Layer>();
  Layer& l = *slot;
  bool seenBefore = l.lastUsed != 0 && l.lastUsed + 1 == call;
  if (ahead == Ahead::Yes && seenBefore) return Use::Parts;  // showing already
  l.lastUsed = ahead == Ahead::Yes ? std::max(l.lastUsed, call - 1) : call;
  const DrawCommand& first = parts.front();
  PixelRect bounds;
  for (const DrawCommand& d : parts) bounds = bounds.unite(commandBounds(d));
  // A layer as large as the output or larger (a popup's shade) holds only what shows.
  PixelRect keyBounds;
  if (bounds.area() > output.area()) {
    bounds = bounds.intersect(output);
    keyBounds = shifted(bounds, -static_cast<int>(std::lround(first.x)), -static_cast<int>(std::lround(first.y)));
  }
  bool same = keyBounds == l.keyBounds && l.key.size() == parts.size();
  for (std::size_t i = 0; same && i < parts.size(); ++i) same = relative(parts[i], first) == l.key[i];
  if (same && l.composed && !l.provisional) return Use::Composite;
  if (!same) {
    l.key.clear();
    for (const DrawCommand& d : parts) l.key.push_back(relative(d, first));
    l.keyBounds = keyBounds;
    l.composed = false;
    l.partsDrawn = 0;
    l.provisional = false;  // of the picture that went with the old key
  }
  // Contents that changed since the last frame will likely change again: compositing every frame costs
  // more than fading the parts, so they wait until they hold still for a frame. A lone part costs
  // about the same either way, unless it is large and turned: composing it again every frame (a spinning
  // newspaper) costs a layer's worth of pixels on top of turning it.
  bool largeTurned = first.angle != 0 && first.w * first.h >= kLargeResampledArea;
  if (!same && seenBefore && (parts.size() > 1 || largeTurned)) return Use::Parts;
  l.holdsStill = same && seenBefore;
  l.bounds = bounds;
  l.offsetX = static_cast<float>(bounds.x0) - first.x;
  l.offsetY = static_cast<float>(bounds.y0) - first.y;
  return Use::Compose;
}

SDL_Texture* LayerCache::beginComposite(Layer& l) {
  int w = l.width(), h = l.height();
  if (w <= 0 || h <= 0) return nullptr;
  if (l.target) SDL_DestroyTexture(l.target);
  l.composed = false;
  l.target = makeTexture(m_sdl, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!l.target) return nullptr;
  if (SDL_SetRenderTarget(m_sdl, l.target) != 0) {
    logError(std::string("cannot draw into a layer: ") + SDL_GetError());
    destroy(l);
    return nullptr;
  }
  SDL_RenderSetClipRect(m_sdl, nullptr);
  SDL_SetRenderDrawBlendMode(m_sdl, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(m_sdl, 0, 0, 0, 0);
  SDL_RenderClear(m_sdl);
  return l.target;
}

void LayerCache::endComposite(Layer& l) {
  int w = l.width(), h = l.height();
  takeBuffer(l.pixels, static_cast<std::size_t>(w) * h);
  l.pixels.resize(static_cast<std::size_t>(w) * h);
  // Drawn over transparency the target holds premultiplied colour; the fade blends straight alpha.
  bool ok = SDL_RenderReadPixels(m_sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, l.pixels.data(), w * 4) == 0;
  SDL_SetRenderTarget(m_sdl, nullptr);
  SDL_RenderSetClipRect(m_sdl, nullptr);
  if (!ok) {
    logError(std::string("cannot read a layer back: ") + SDL_GetError());
    destroy(l);
    return;
  }
  unpremultiplyPixels(l.pixels.data(), l.pixels.size());
  l.version = nextRasterVersion();
  l.composed = true;
  SDL_DestroyTexture(l.target);  // made again for the next composite; the picture lives on in `pixels`
  l.target = nullptr;
}

PixelView LayerCache::beginDirectComposite(Layer& l, std::uint32_t clear) {
  int w = l.width(), h = l.height();
  if (w <= 0 || h <= 0) return {};
  if (l.target) SDL_DestroyTexture(l.target);
  l.target = nullptr;
  l.composed = false;
  takeBuffer(l.pixels, static_cast<std::size_t>(w) * h);
  l.pixels.assign(static_cast<std::size_t>(w) * h, clear);
  return {l.pixels.data(), w, w, h};
}

void LayerCache::endDirectComposite(Layer& l) {
  // Drawn over transparency the pixels hold premultiplied colour; the fade blends straight alpha.
  unpremultiplyPixels(l.pixels.data(), l.pixels.size());
  l.version = nextRasterVersion();
  l.composed = true;
}

bool LayerCache::refreshShown(Layer& l, int alpha) {
  int w = l.width(), tw = 0, th = 0;
  if (l.shown) SDL_QueryTexture(l.shown, nullptr, nullptr, &tw, &th);
  if (!l.shown || tw != w || th != l.height()) {
    // Made only where the target cannot be blended into directly.
    if (l.shown) SDL_DestroyTexture(l.shown);
    l.shown = makeTexture(m_sdl, SDL_TEXTUREACCESS_STREAMING, w, l.height());
    if (!l.shown) return false;
    SDL_SetTextureBlendMode(l.shown, SDL_BLENDMODE_BLEND);
    l.shownAlpha = -1;
  }
  if (l.shownAlpha == alpha && l.shownVersion == l.version) return true;
  void* data = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(l.shown, nullptr, &data, &pitch) != 0) return false;
  for (int y = 0; y < l.height(); ++y)
    fadePixels(l.pixels.data() + static_cast<std::size_t>(y) * w,
               reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(data) + static_cast<std::ptrdiff_t>(y) * pitch),
               static_cast<std::size_t>(w), static_cast<std::uint8_t>(alpha));
  SDL_UnlockTexture(l.shown);
  l.shownAlpha = alpha;
  l.shownVersion = l.version;
  return true;
}

void LayerCache::draw(Layer& l, const DrawCommand& d, const PixelView* target, const PixelRect& clip) {
  if (!l.composed) return;
  if (target) {
    PixelView picture{l.pixels.data(), l.width(), l.width(), l.height()};
    drawFadedPixels(*target, clip, picture, static_cast<int>(d.x), static_cast<int>(d.y), d.alpha);
    return;
  }
  if (!refreshShown(l, d.alpha)) return;
  SDL_FRect dst{d.x, d.y, d.w, d.h};
  SDL_RenderCopyF(m_sdl, l.shown, nullptr, &dst);
}

void LayerCache::sweep(std::uint64_t frame, std::uint64_t age) {
  for (auto it = m_layers.begin(); it != m_layers.end();) {
    if (frame - it->second->lastUsed > age) {
      destroy(*it->second);
      keepBuffer(it->second->pixels);
      it = m_layers.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace platform
