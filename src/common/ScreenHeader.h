#pragma once
// The header bar of the screens between days: day, weekday in its colour,
// money, and the reputation gauge where the screen has one.
#include "platform/display/container.h"

class Savedata;

class ScreenHeader {
 public:
  // The gauge's full width as drawn (0 when the header has none); measured
  // once, before the first reload narrows it.
  static double gaugeWidth(const platform::Container& header);
  static void reload(const platform::Container& header, const Savedata& savedata, double gaugeFullWidth = 0);
};
