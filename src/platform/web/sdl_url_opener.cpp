/*
 * Passes the address to SDL_OpenURL; a nonzero result is logged with SDL's error text and reported
 * as false.
 */
#include "platform/web/sdl_url_opener.h"

#include <SDL.h>

#include "platform/core/log.h"

namespace platform {

bool SdlUrlOpener::launch(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  logWarn(std::string("browser: could not open a page: ") + SDL_GetError());
  return false;
}

}  // namespace platform
