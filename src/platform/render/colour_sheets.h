#pragma once
// Translucent one-colour boxes (a popup's shade) drawn as strips of an opaque
// sheet of that colour with a constant alpha: SDL's software renderer blends
// such a copy several times faster than it fills a blended rectangle. Only
// for an opaque target: the copy leaves the target's alpha opaque.
#include <cstdint>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class ColourSheets {
 public:
  explicit ColourSheets(SDL_Renderer* sdl) : m_sdl(sdl) {}
  ~ColourSheets();
  ColourSheets(const ColourSheets&) = delete;
  ColourSheets& operator=(const ColourSheets&) = delete;

  // Blends rgb at alpha over the pixel rectangle; false when no sheet could be made.
  bool fill(int x, int y, int w, int h, std::uint32_t rgb, std::uint8_t alpha);
  void clear();

 private:
  struct Sheet {
    std::uint32_t rgb = 0;
    int width = 0;
    SDL_Texture* texture = nullptr;
    std::uint64_t lastUsed = 0;
  };
  SDL_Texture* sheet(std::uint32_t rgb, int width);

  SDL_Renderer* m_sdl;
  std::vector<Sheet> m_sheets;
  std::uint64_t m_uses = 0;
};

}  // namespace platform
