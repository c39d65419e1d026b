#pragma once
// Draws a display tree with an SDL renderer: a GPU one in a window, the
// software one on an offscreen surface when headless. Shapes and text arrive
// as Cairo rasters, uploaded once per version and kept as textures.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/display/stage.h"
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

  // Clears, draws the stage scaled to fit and presents.
  void render(Stage& stage, std::uint32_t backgroundRgb = 0x000000);
  // Writes the next rendered frame (before it is presented) as a PNG file.
  void requestScreenshot(const std::string& pngPath) { m_pendingShot = pngPath; }
  // The current contents of an offscreen target as a PNG. False (and a log line) on failure.
  bool screenshot(const std::string& pngPath);
  // The current output as 0xAARRGGBB pixels, row by row.
  std::vector<std::uint32_t> readPixels();
  // Textures held now (for tests and benchmarks).
  std::size_t cachedTextures() const { return m_cache.size(); }

 private:
  struct Cached {
    SDL_Texture* texture = nullptr;
    SDL_Texture* silhouette = nullptr;  // white with the picture's alpha, for colour offsets
    std::uint64_t version = 0;
    std::uint64_t silhouetteVersion = 0;
    std::uint64_t lastUsed = 0;
    int w = 0, h = 0;
  };
  struct Clip {
    bool active = false;
    int x = 0, y = 0, w = 0, h = 0;
  };
  void draw(DisplayObject& o, const Matrix& parentM, const ColorTransform& parentC, double parentAlpha, Clip clip);
  void drawRaster(DisplayObject& o, const Raster& r, const Matrix& m, const ColorTransform& c, double alpha,
                  const Clip& clip);
  Cached& upload(const Raster& r);
  SDL_Texture* silhouetteOf(Cached& c, const Raster& r);
  void applyClip(const Clip& clip);
  void sweep();

  SDL_Renderer* m_sdl;
  SDL_Surface* m_surface = nullptr;  // offscreen target when we own the renderer
  bool m_owned = false;
  ViewTransform m_view;
  std::unordered_map<const Raster*, Cached> m_cache;
  std::vector<std::uint8_t> m_scratch;
  std::uint64_t m_frame = 0;
  std::string m_pendingShot;
  Clip m_currentClip;
};

}  // namespace platform
