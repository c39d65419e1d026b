/*
 * Draws translucent boxes by copying strips of cached one-colour textures. fill() asks sheet() for
 * a texture of the colour that is wide enough, then sets the alpha per call, so one sheet serves
 * every opacity. The textures belong to this object and have to be destroyed while the renderer
 * still exists.
 */
#include "platform/render/colour_sheets.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/core/log.h"

namespace platform {
namespace {
constexpr int kRows = 64;             // a sheet's height: taller boxes take several strips
constexpr std::size_t kKept = 3;      // colours kept; the day's shades are black
}  // namespace

ColourSheets::~ColourSheets() { clear(); }

void ColourSheets::clear() {
  for (Sheet& s : m_sheets) SDL_DestroyTexture(s.texture);
  m_sheets.clear();
}

SDL_Texture* ColourSheets::sheet(std::uint32_t rgb, int width) {
  ++m_uses;
  // A wider sheet serves narrower boxes: one of 300 covers a width of 200, but 400 needs a new
  // sheet, even in the same colour.
  for (Sheet& s : m_sheets)
    if (s.rgb == rgb && s.width >= width) {
      s.lastUsed = m_uses;
      return s.texture;
    }
  // When full, the least recently used sheet makes room.
  if (m_sheets.size() >= kKept) {
    auto oldest = std::min_element(m_sheets.begin(), m_sheets.end(),
                                   [](const Sheet& a, const Sheet& b) { return a.lastUsed < b.lastUsed; });
    SDL_DestroyTexture(oldest->texture);
    m_sheets.erase(oldest);
  }
  SDL_Texture* t = SDL_CreateTexture(m_sdl, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, width, kRows);
  if (!t) {
    logError(std::string("cannot create a colour sheet: ") + SDL_GetError());
    return nullptr;
  }
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * kRows, 0xFF000000u | rgb);
  SDL_UpdateTexture(t, nullptr, pixels.data(), width * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  m_sheets.push_back({rgb, width, t, m_uses});
  return t;
}

bool ColourSheets::fill(int x, int y, int w, int h, std::uint32_t rgb, std::uint8_t alpha) {
  if (w <= 0 || h <= 0) return true;
  SDL_Texture* t = sheet(rgb, w);
  if (!t) return false;
  SDL_SetTextureAlphaMod(t, alpha);
  // A height of 150 takes strips of 64, 64 and 22 rows.
  for (int top = y; top < y + h; top += kRows) {
    int rows = std::min(kRows, y + h - top);
    SDL_Rect src{0, 0, w, rows}, dst{x, top, w, rows};
    SDL_RenderCopy(m_sdl, t, &src, &dst);
  }
  return true;
}

}  // namespace platform
