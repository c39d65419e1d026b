#include "platform/device/desktop_device.h"

#include <SDL.h>
#include <sys/utsname.h>

namespace platform {

std::string DesktopDevice::operatingSystem() const {
  utsname name{};
  if (uname(&name) != 0) return "Linux";
  return std::string("Linux ") + name.release;
}

ScreenSize DesktopDevice::screenResolution() const {
  SDL_DisplayMode mode{};
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 &&
      mode.h > 0) {
    return {mode.w, mode.h};
  }
  return {640, 960};
}

// Without a video subsystem SDL ignores both calls, which is what a run
// without a window wants.
void DesktopDevice::setKeepAwake(bool on) {
  if (on) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
}

}  // namespace platform
