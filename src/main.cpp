// The desktop entry point: a window, the drawn content, and the game's root.
#include <cstdio>

#include <iostream>
#include <string>

#include "game/GameScenes.h"
#include "platform/clip/clip_library.h"
#include "platform/runtime/content_loader.h"
#include "platform/runtime/runtime.h"

// kanomeria [--service-host HOST]: HOST (as "127.0.0.1:8080") stands in for
// the build's service host; with none set, nothing is sent.
int main(int argc, char** argv) {
  MainConfig config = gameConfig();
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--service-host" && i + 1 < argc) {
      config.domain = argv[++i];
    } else {
      std::cerr << "usage: kanomeria [--service-host HOST]\n";
      return 2;
    }
  }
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
  auto root = Main::create(runtime, config);
  int code = runtime.run();
  // The game leaves the stage while the runtime still stands.
  root->removeFromParent();
  root.reset();
  return code;
}
