#pragma once
// The header the hub and its screens share: money, day, weekday and the
// reputation gauge, with the settings and own-apps buttons.
#include <functional>

#include "platform/display/container.h"

class Main;
class Bindings;

class HubHeader {
 public:
  // Reads the gauge's drawn width; `header` is the screen's `_header`.
  HubHeader(Main& main, platform::Container* header);

  void reload();
  // The two header buttons of `host` (the owner of `bindings`); `gated` says
  // whether a tap is to be ignored; the settings panel calls the host's
  // `close_setting_pop` back when it closes.
  void registerButtons(Bindings& bindings, platform::Container& host, std::function<bool(const char*)> gated,
                       std::function<void()> close_setting_pop = {});

  // A reputation outside 0..100 is clamped (and logged).
  static double gaugeWidth(double fullWidth, int credit);

  double GAUGE_WIDTH = 0;

 private:
  void jisha_btn();

  Main& m_main;
  platform::Container* m_header;
};
