// The desktop entry point: a window, the drawn content, and the game's root.
#include <cstdio>

#include "game/GameScenes.h"
#include "platform/clip/clip_library.h"
#include "platform/runtime/content_loader.h"
#include "platform/runtime/runtime.h"

int main() {
  platform::RuntimeOptions options;
  options.title = Main::appName;
  platform::Runtime runtime(options);
  platform::loadContent(platform::ClipLibrary::instance());
  // Without the cover no scene change can finish: better a clear end than a
  // window that never leaves it.
  if (!platform::ClipLibrary::instance().has("Loading")) {
    std::fprintf(stderr, "kanomeria: cannot start: the drawn content has no loading cover (clip 'Loading')\n");
    return 1;
  }
  auto root = Main::create(runtime, gameConfig());
  int code = runtime.run();
  // The game leaves the stage while the runtime still stands.
  root->removeFromParent();
  root.reset();
  return code;
}
