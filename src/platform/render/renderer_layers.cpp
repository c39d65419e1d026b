// Containers that fade as a whole: collected as one layer, composited once
// (straight into its own pixels where it can be) and blended as one picture.
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/render/renderer.h"

namespace platform {
void Renderer::collectParts(DisplayObject& o, const Matrix& m, const ColorTransform& c, const DrawClip& clip,
                            std::vector<DrawCommand>& parts, std::vector<DisplayObject*>& owners) {
  std::size_t first = m_next.commands.size();
  // A fading container inside is composited first and is one part of this one.
  ++m_layerDepth;  // its parts are needed whole, hidden or not
  collectContents(o, m, c, 1, clip);
  --m_layerDepth;
  auto from = static_cast<std::ptrdiff_t>(first);
  parts.assign(m_next.commands.begin() + from, m_next.commands.end());
  owners.assign(m_owners.begin() + from, m_owners.end());
  m_next.commands.resize(first);
  m_owners.resize(first);
}

bool Renderer::collectLayer(DisplayObject& o, const Matrix& m, const ColorTransform& c, double alpha,
                            const DrawClip& clip) {
  std::vector<DrawCommand> parts;
  std::vector<DisplayObject*> owners;
  collectParts(o, m, c, clip, parts, owners);
  // A lone picture fades the same either way, but a pre-faded copy blends several times faster than
  // SDL's alpha modulation; a lone box is filled faded as fast.
  if (parts.empty() || (parts.size() == 1 && (parts[0].layer || parts[0].raster->solid))) return false;
  LayerCache::Use use = m_layers.find(o, parts, {0, 0, m_next.outputWidth, m_next.outputHeight}, m_calls);
  Layer& layer = *m_layers.layerOf(o);
  if (use == LayerCache::Use::Compose) composite(layer, parts, owners);
  if (use == LayerCache::Use::Parts || !layer.composed) {
    for (std::size_t i = 0; i < parts.size(); ++i) {
      DrawCommand d = parts[i];
      d.alpha = static_cast<std::uint8_t>(std::lround(d.alpha * alpha));
      if (d.alpha == 0) continue;
      m_next.commands.push_back(d);
      m_owners.push_back(owners[i]);
    }
    return true;
  }
  // Its parts' textures are kept for the next composite: this frame (the one being collected) uses them.
  for (const DrawCommand& d : parts)
    if (d.raster && !d.raster->solid) m_textures.touch(*d.raster, m_frame + 1);
  DrawCommand d;
  d.layer = &layer;
  d.version = layer.version;
  d.x = parts.front().x + layer.offsetX;
  d.y = parts.front().y + layer.offsetY;
  d.w = static_cast<float>(layer.width());
  d.h = static_cast<float>(layer.height());
  d.alpha = clampByte(255 * alpha);
  m_next.commands.push_back(d);
  m_owners.push_back(&o);
  return true;
}

bool Renderer::composite(Layer& layer, const std::vector<DrawCommand>& parts,
                         const std::vector<DisplayObject*>& owners, long long budget) {
  // Where no part takes a colour offset or is copied turned, the parts go straight into the layer's pixels;
  // SDL composes the rest.
  bool direct = m_direct.pixels && std::none_of(parts.begin(), parts.end(), [this](const DrawCommand& d) {
                 bool turnedCopy = d.angle != 0 && (!d.raster || d.raster->solid || (m_textures.opaque(*d.raster) && d.alpha == 255));
                 return turnedCopy || d.redOffset > 0 || d.greenOffset > 0 || d.blueOffset > 0;
               });
  PixelView pixels;
  std::size_t first = 0;
  bool resuming = direct && budget >= 0 && layer.partsDrawn > 0 && layer.partsDrawn < parts.size() &&
                  layer.pixels.size() == static_cast<std::size_t>(layer.width()) * layer.height();
  if (resuming) {
    first = layer.partsDrawn;
    pixels = PixelView{layer.pixels.data(), layer.width(), layer.width(), layer.height()};
  } else if (direct) {
    std::uint32_t clear = 0;
    if (shadeOf(layer, parts.front(), clear)) first = 1;
    pixels = m_layers.beginDirectComposite(layer, clear);
    if (!pixels.pixels) return true;
  } else if (!m_layers.beginComposite(layer)) {
    return true;
  }
  layer.partsDrawn = 0;
  if (!resuming) ++m_composited;
  PixelRect region = m_region;
  const PixelView* target = m_drawTarget;
  m_drawTarget = direct ? &pixels : nullptr;
  m_region = PixelRect{};
  m_currentClip = DrawClip{};
  m_compositing = true;
  m_composeExactly = layer.holdsStill;
  m_layerProvisional = false;
  bool finished = true;
  for (std::size_t i = first; i < parts.size(); ++i) {
    DrawCommand d = parts[i];
    d.x -= static_cast<float>(layer.bounds.x0);
    d.y -= static_cast<float>(layer.bounds.y0);
    if (d.clip.active) d.clip.x -= layer.bounds.x0, d.clip.y -= layer.bounds.y0;
    applyClip(d.clip);
    execute(d, *owners[i]);
    if (budget < 0 || !direct) continue;
    budget -= static_cast<long long>(d.w * d.h);
    if (budget <= 0 && i + 1 < parts.size()) {
      layer.partsDrawn = i + 1;  // the rest in a later call, into the same pixels
      finished = false;
      break;
    }
  }
  m_compositing = false;
  m_drawTarget = target;
  if (!finished) {
    m_currentClip = DrawClip{};
    SDL_RenderSetClipRect(m_sdl, nullptr);
    m_region = region;
    return false;
  }
  if (direct)
    m_layers.endDirectComposite(layer);
  else
    m_layers.endComposite(layer);
  layer.provisional = m_layerProvisional;
  if (layer.provisional) m_provisional.push_back(layer.bounds);  // composed again next frame if it holds still
  m_currentClip = DrawClip{};
  SDL_RenderSetClipRect(m_sdl, nullptr);
  m_region = region;
  return true;
}

bool Renderer::shadeOf(const Layer& layer, const DrawCommand& part, std::uint32_t& colour) {
  if (!part.raster || !part.raster->solid || part.angle != 0 || part.clip.active) return false;
  DrawCommand d = part;
  d.x -= static_cast<float>(layer.bounds.x0);
  d.y -= static_cast<float>(layer.bounds.y0);
  PixelRect all{0, 0, layer.width(), layer.height()};
  if (fillRect(d).intersect(all) != all || clipRect().intersect(all) != all) return false;
  // The colour the box leaves on a clear pixel, filled as the composite would fill it.
  std::uint32_t pixel = 0;
  PixelView one{&pixel, 1, 1, 1};
  const PixelView* target = m_drawTarget;
  DrawClip clip = m_currentClip;
  bool compositing = m_compositing;
  m_drawTarget = &one;
  m_currentClip = DrawClip{};
  m_compositing = true;
  fillSolid(d);
  m_drawTarget = target;
  m_currentClip = clip;
  m_compositing = compositing;
  colour = pixel;
  return true;
}

}  // namespace platform
