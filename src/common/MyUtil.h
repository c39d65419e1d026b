#pragma once
// Helpers of the ad layer and the text tools.
#include <cstdint>
#include <string>

#include "platform/display/geometry.h"

namespace platform {
class DisplayObject;
}

class MyUtil {
 public:
  static std::int64_t xGetRandom(std::int64_t min, std::int64_t max);
  // Strips leading and trailing spaces, "\n" and "\r"; tabs and full-width
  // spaces stay.
  static std::string trim(const std::string& s);
  // Opens url in the system browser; false when it did not open.
  static bool webOpen(const std::string& url);
  // Where obj's own origin lies on the stage.
  static platform::Point getGlobalPoint(const platform::DisplayObject& obj);
};
