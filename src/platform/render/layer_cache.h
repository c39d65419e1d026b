#pragma once
// Containers that fade as a whole, each composited once into a picture of its
// own and then blended as one: a fading popup costs one blend a frame instead
// of one per part, and its parts no longer show through each other. A layer
// is composited again only when what it holds changes; moving it as a whole
// does not count.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/damage.h"
#include "platform/render/draw_list.h"
#include "platform/render/soft_blend.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class DisplayObject;

struct Layer {
  // The parts as drawn, relative to the first one: equal keys composite equal pictures.
  std::vector<DrawCommand> key;
  PixelRect keyBounds;  // cut by the output: what shows of it, relative to the first part
  PixelRect bounds;     // the composite's output rectangle when it was made
  bool composed = false;  // the picture holds what the key describes
  std::size_t partsDrawn = 0;  // by a composite spread over render calls, not finished yet
  // Composed with our resampling of a large turned part (its first frame): held still, it is composed
  // again from SDL's copies.
  bool provisional = false;
  // Composed with the key it had in the last render call: large turned parts then come from SDL's copies.
  bool holdsStill = false;
  float offsetX = 0, offsetY = 0;  // from the first part to the composite's corner
  std::uint64_t version = 0;
  SDL_Texture* target = nullptr;  // where the parts are composited
  SDL_Texture* shown = nullptr;   // the composite with the fade applied
  std::vector<std::uint32_t> pixels;  // the composite, straight alpha
  int shownAlpha = -1;
  std::uint64_t shownVersion = 0;
  std::uint64_t lastUsed = 0;  // render call
  int width() const { return bounds.x1 - bounds.x0; }
  int height() const { return bounds.y1 - bounds.y0; }
};

class LayerCache {
 public:
  explicit LayerCache(SDL_Renderer* sdl) : m_sdl(sdl) {}
  ~LayerCache();
  LayerCache(const LayerCache&) = delete;
  LayerCache& operator=(const LayerCache&) = delete;

  // How to draw the owner's `parts` (output pixels) this frame: with the
  // picture the layer holds, by compositing them first, or part by part.
  enum class Use { Composite, Compose, Parts };
  // Ahead: for an owner that waits hidden, composited before it shows; that call does not count as one
  // it was seen in, so its showing is not taken for a change of contents.
  enum class Ahead { No, Yes };
  Use find(const DisplayObject& owner, const std::vector<DrawCommand>& parts, const PixelRect& output,
           std::uint64_t call, Ahead ahead = Ahead::No);
  Layer* layerOf(const DisplayObject& owner) const {
    auto it = m_layers.find(&owner);
    return it == m_layers.end() ? nullptr : it->second.get();
  }
  // Where the composite goes before its parts are drawn into it (cleared,
  // made the renderer's target); null when no texture could be made.
  SDL_Texture* beginComposite(Layer& layer);
  // Reads the composite back and makes the renderer draw to the output again.
  void endComposite(Layer& layer);
  // The same, composited straight into the layer's own pixels (cleared to `clear`).
  PixelView beginDirectComposite(Layer& layer, std::uint32_t clear = 0);
  void endDirectComposite(Layer& layer);
  // Draws the layer at `d`'s place with `d`'s alpha: straight into `target`'s
  // pixels within `clip` when there is one, through SDL otherwise.
  void draw(Layer& layer, const DrawCommand& d, const PixelView* target, const PixelRect& clip);
  void sweep(std::uint64_t frame, std::uint64_t age);
  void clear();
  std::size_t size() const { return m_layers.size(); }
  // Pixel buffers of layers swept, kept for the next layers of about their size: a popup shown for every
  // customer is a new layer each time, and a fresh buffer costs a page fault for every 4 KiB.
  std::size_t keptBytes() const { return m_keptBytes; }
  void dropKeptBuffers();

 private:
  static void destroy(Layer& l);
  void keepBuffer(std::vector<std::uint32_t>& pixels);
  // Gives `into` room for n pixels (contents not kept), from a kept buffer where one fits.
  void takeBuffer(std::vector<std::uint32_t>& into, std::size_t n);
  bool refreshShown(Layer& l, int alpha);

  SDL_Renderer* m_sdl;
  std::unordered_map<const DisplayObject*, std::unique_ptr<Layer>> m_layers;
  std::vector<std::vector<std::uint32_t>> m_kept;  // oldest first
  std::size_t m_keptBytes = 0;
};

}  // namespace platform
