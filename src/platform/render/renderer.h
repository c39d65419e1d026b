#pragma once
// Draws a display tree with an SDL renderer: a GPU one in a window, the
// software one on an offscreen surface when headless. Shapes and text arrive
// as Cairo rasters, uploaded once per version and kept as textures.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/stage.h"
#include "platform/render/colour_sheets.h"
#include "platform/render/damage.h"
#include "platform/render/draw_list.h"
#include "platform/render/layer_cache.h"
#include "platform/render/occlusion.h"
#include "platform/render/soft_blend.h"
#include "platform/render/texture_cache.h"
#include "platform/render/view_transform.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace platform {

class Renderer {
 public:
  // Draws into an existing SDL renderer (not owned).
  explicit Renderer(SDL_Renderer* sdl);
  // An offscreen software renderer of the given pixel size (headless runs).
  static std::unique_ptr<Renderer> offscreen(int width, int height);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  int outputWidth() const;
  int outputHeight() const;
  const ViewTransform& view() const { return m_view; }

  // Clears, draws the stage scaled to fit and presents. A frame that would
  // look exactly like the last one is neither drawn nor presented: returns
  // whether it was.
  bool render(Stage& stage, std::uint32_t backgroundRgb = 0x000000);
  // The next render draws even if nothing changed (the window was exposed).
  void invalidate() { m_last.commands.clear(); m_last.outputWidth = -1; }
  // Frames drawn and presented so far.
  std::uint64_t framesPresented() const { return m_frame; }
  // Off: every picture takes the general textured path, as the reference the
  // fast paths are compared against.
  void setFastPaths(bool on) { m_fastPaths = on; }
  // Off: a container that fades fades each of its parts, as they overlap.
  void setLayers(bool on) { m_layersOn = on; }
  std::size_t layers() const { return m_layers.size(); }
  // Off: every frame that changed is cleared and drawn whole, as the
  // reference redrawing only the changed regions is compared against.
  void setPartialRedraw(bool on) { m_partialWanted = on; }
  // Off: nothing is left out for being hidden under opaque commands, as the
  // reference leaving it out is compared against.
  void setOcclusion(bool on) { m_occlusionOn = on; }
  // Raster pixels made ready beneath a cover by the last render call.
  long long readiedPixels() const { return m_readiedPixels; }
  // Raster pixels made ahead (Stage::readyAhead) by the last render call, and the trees still waiting.
  long long aheadPixels() const { return m_aheadPixels; }
  std::size_t aheadWaiting() const { return m_ahead.size(); }
  // Ahead work runs after a frame is presented, while the render call has taken less than this; a call
  // that got none for want of time lets the next make one picture whatever it costs.
  static constexpr double kAheadUntilMs = 2.5;
  void setAheadUntil(double ms) { m_aheadUntilMs = ms; }
  // What the last drawn frame cost.
  struct FrameStats {
    std::size_t regions = 0;   // rectangles cleared and drawn again
    long long pixels = 0;      // their area
    std::size_t commands = 0;  // in the frame's list
    std::size_t drawn = 0;     // of those, drawn again
    std::size_t composited = 0;  // layers composited anew
    std::size_t hidden = 0;      // left out: opaque commands above cover them
    std::size_t resampled = 0;   // turned or scaled copies SDL made anew
    std::size_t takenAhead = 0;  // copies SDL made ahead on a thread of their own, taken
  };
  const FrameStats& lastFrame() const { return m_stats; }
  // Writes the next rendered frame (before it is presented) as a PNG file.
  void requestScreenshot(const std::string& pngPath) { m_pendingShot = pngPath; }
  // Whether the last frame drew nothing it will draw again from SDL's copy (a large picture placed anew).
  bool settled() const { return m_provisional.empty(); }
  // The current contents of an offscreen target as a PNG. False (and a log line) on failure.
  bool screenshot(const std::string& pngPath);
  // The current output as 0xAARRGGBB pixels, row by row.
  std::vector<std::uint32_t> readPixels();
  // Textures held now (for tests and benchmarks).
  std::size_t cachedTextures() const { return m_textures.size(); }

 private:
  void collect(DisplayObject& o, const Matrix& parentM, const ColorTransform& parentC, double parentAlpha,
               DrawClip clip);
  void collectContents(DisplayObject& o, const Matrix& m, const ColorTransform& c, double alpha, const DrawClip& clip);
  bool collectLayer(DisplayObject& o, const Matrix& m, const ColorTransform& c, double alpha, const DrawClip& clip);
  // A layer's parts, collected relative to its alpha and taken out of the frame's list.
  void collectParts(DisplayObject& o, const Matrix& m, const ColorTransform& c, const DrawClip& clip,
                    std::vector<DrawCommand>& parts, std::vector<DisplayObject*>& owners);
  // With a budget (part pixels, straight into the layer's pixels only), stops once it is spent; called
  // again with the same parts it goes on where it stopped. Whether the layer is composed.
  bool composite(Layer& layer, const std::vector<DrawCommand>& parts, const std::vector<DisplayObject*>& owners,
                 long long budget = -1);
  // A first part that is a box of one colour over the whole layer (a popup's shade) is the colour the
  // layer starts as: one fill instead of a clear and a blend over it. Whether it is, and that colour.
  bool shadeOf(const Layer& layer, const DrawCommand& part, std::uint32_t& colour);
  // Leaves an object out of the frame for now: under an opaque cover it needs no raster.
  void defer(DisplayObject& o, const Matrix& m, const ColorTransform& c, double alpha, const DrawClip& clip);
  // Drops what opaque commands above hide and collects the deferred objects that show.
  void leaveOutHidden();
  // Rasterises and uploads hidden objects within a budget, so a cover opens on a ready scene.
  void readyHidden();
  void recycleWhileReadying(bool on);
  void readyAhead(Stage& stage);
  bool readyAheadTree(DisplayObject& o, long long& budget, bool root);
  // Whether ahead work may start on one more picture or composite step in this render call.
  bool aheadMayGo();
  // Time this render call has taken so far.
  double spentMs() const;
  // A layer composited ahead: not at all, partly (more in the next call), or wholly.
  enum class Ahead { None, Going, Done };
  Ahead composeAhead(DisplayObject& o);
  bool describe(DrawCommand& d, const Raster& r, const Matrix& m, const ColorTransform& c, double alpha,
                const DrawClip& clip) const;
  void collectRaster(DisplayObject& owner, const Raster& r, const Matrix& m, const ColorTransform& c, double alpha,
                     const DrawClip& clip);
  bool onOutput(const DrawCommand& d) const;
  bool farOffOutput(const Rect& bounds) const;
  // Makes the textures drawing `d` needs while the raster's pixels are at hand, then lets them go.
  void prepare(const DrawCommand& d, DisplayObject& owner);
  void execute(const DrawCommand& d, DisplayObject& owner);
  // Drops the textures and covers of rasters that are gone.
  void dropGone();
  // Gives back the CPU pixels of what was drawn and uploaded before that frame.
  void releaseUploaded(std::uint64_t uploadedBefore);
  void fillSolid(const DrawCommand& d);
  bool fillFromSheet(const DrawCommand& d, std::uint32_t rgb, std::uint8_t alpha);
  PixelRect fillRect(const DrawCommand& d) const;
  bool sheetWanted(const PixelRect& box) const;
  // Drawing straight into the output's pixels (a software target): false where SDL must draw.
  bool fillDirect(const DrawCommand& d, std::uint32_t rgb, std::uint8_t alpha);
  bool drawDirect(TextureCache::Entry& e, SDL_Texture* picture, const DrawCommand& d, bool blend);
  bool drawTurned(TextureCache::Entry& e, SDL_Texture* picture, const DrawCommand& d);
  // Blends SDL's resampled copy of `picture` at `at` (made into `slot` when asked for twice), moved by (dx, dy).
  bool drawResampled(Resampled& slot, TextureCache::Entry& e, SDL_Texture* picture, const Placing& at,
                     const PixelRect& box, int dx, int dy, const Modulation& m);
  bool drawMoving(SDL_Texture* picture, const TextureCache::Entry& e, const Placing& at, int dx, int dy,
                  const Modulation& m);
  PixelView outputPixels() const;
  const PixelView* directTarget();
  PixelRect clipRect() const;
  bool applyClip(const DrawClip& clip);
  void drawRegion(const PixelRect& region, bool whole);
  // The last command that covers `region` with opaque pixels, or the list's size when none does.
  std::size_t topCover(const PixelRect& region) const;

  SDL_Renderer* m_sdl;
  SDL_Surface* m_surface = nullptr;  // offscreen target when we own the renderer
  bool m_owned = false;
  bool m_fastPaths = true;
  bool m_partialWanted = true;
  bool m_keepsPixels = false;  // the target holds its pixels between presents
  ViewTransform m_view;
  TextureCache m_textures;
  LayerCache m_layers;
  ColourSheets m_sheets;
  bool m_compositing = false;  // drawing into a layer, whose alpha counts
  bool m_composeExactly = false;  // composing a layer that holds still: every part from SDL's copies
  bool m_layerProvisional = false;  // the layer being composed took our resampling
  bool m_layersOn = true;
  std::size_t m_composited = 0;
  std::uint64_t m_calls = 0;  // render calls, drawn or not
  DrawList m_next;
  std::vector<DisplayObject*> m_owners;  // who made each of m_next's rasters, for this frame only
  DrawList m_last;
  std::uint64_t m_frame = 0;
  std::string m_pendingShot;
  // An object left out while a cover may hide it, in m_next as a command with
  // neither raster nor layer whose version is its index here.
  struct Deferred {
    DisplayObject* owner;
    Matrix m;
    ColorTransform c;
    double alpha;
    DrawClip clip;
  };
  Occlusion m_occlusion;
  std::vector<Deferred> m_deferred;
  std::vector<PixelRect> m_provisional;  // drawn by our resampling: drawn again next frame from SDL's copy
  std::vector<Deferred> m_hidden;  // deferred and hidden in the frame being collected
  std::vector<const DisplayObject*> m_hiddenBefore;  // sorted: those of the last render call
  bool m_occlusionOn = true;
  bool m_coverSeen = false;        // the last frame hid something, so this one defers its objects
  int m_layerDepth = 0;
  std::size_t m_hiddenCommands = 0;
  long long m_readiedPixels = 0;
  bool m_recycling = false;  // freed large buffers handed on while hidden pictures wait to be made ready
  std::vector<std::weak_ptr<DisplayObject>> m_ahead;  // asked for in earlier render calls
  std::vector<std::weak_ptr<DisplayObject>> m_composeAhead;  // their pictures made, layers not yet
  long long m_aheadPixels = 0;
  bool m_aheadDone = false;     // this call made or composited something ahead
  bool m_aheadStopped = false;  // this call left ahead work for want of time
  bool m_aheadStarved = false;  // the last call did so having made nothing
  std::chrono::steady_clock::time_point m_callStart;
  double m_aheadUntilMs = kAheadUntilMs;
  DrawClip m_currentClip;
  PixelRect m_region;  // being drawn again; empty while drawing the whole output
  PixelView m_direct;  // the output's pixels this frame, when they can be drawn into directly
  const PixelView* m_drawTarget = nullptr;  // where direct draws go now: the output, a layer, or none
  FrameStats m_stats;
};

}  // namespace platform
