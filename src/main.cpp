// The desktop entry point: a window, the drawn content, and the game's root.
#include "game/GameScenes.h"
#include "platform/clip/clip_library.h"
#include "platform/runtime/content_loader.h"
#include "platform/runtime/runtime.h"

int main() {
  platform::RuntimeOptions options;
  options.title = Main::appName;
  platform::Runtime runtime(options);
  platform::loadContent(platform::ClipLibrary::instance());
  auto root = Main::create(runtime, gameConfig());
  int code = runtime.run();
  // The game leaves the stage while the runtime still stands.
  root->removeFromParent();
  root.reset();
  return code;
}
