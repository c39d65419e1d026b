#pragma once
// Helpers of the ad layer and the text tools.
#include <cstdint>
#include <string>

class MyUtil {
 public:
  static std::int64_t xGetRandom(std::int64_t min, std::int64_t max);
  // Strips leading and trailing spaces, "\n" and "\r"; tabs and full-width
  // spaces stay.
  static std::string trim(const std::string& s);
};
