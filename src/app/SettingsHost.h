#pragma once
// A screen with a settings button: the button opens the one settings panel
// on top of the screen, and the panel calls the screen's `close_setting_pop`
// back when it has closed. Both are registered here together, through the
// screen's own bindings, so no host can open the panel without answering.
#include <functional>

class Bindings;
class Main;
namespace platform {
class Container;
class DisplayObject;
}  // namespace platform

class SettingsHost {
 public:
  // `host` owns `bindings`; `gated` (optional) says when a tap is to be ignored.
  static void bind(Bindings& bindings, platform::DisplayObject* button, platform::Container& host, Main& main,
                   std::function<void()> close_setting_pop, std::function<bool()> gated = {});
  // The click, then the panel over `host`, started.
  static void open(Main& main, platform::Container& host);
};
