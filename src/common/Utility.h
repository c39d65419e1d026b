#pragma once
// Money text, random integers and small helpers shared by every screen.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/display/geometry.h"
#include "platform/store/value.h"
#include "platform/time/random.h"

namespace platform {
class Container;
class DisplayObject;
}  // namespace platform

class Utility {
 public:
  // Money in units of 10,000 yen, every lower group of four digits written
  // out: 10005 -> "1億0005万".
  static std::string converFixYenString(double v);
  // The short form without zero groups: 10005 -> "1億5万", 0 -> "0".
  static std::string converYenString(double v);

  // A whole number from min to max, both included; min when max < min.
  static std::int64_t xGetRandom(std::int64_t min, std::int64_t max);
  // The same draw from another source than the game's own.
  static std::int64_t xGetRandom(std::int64_t min, std::int64_t max, platform::Random& from);

  // A new list in random order; the argument stays as it is.
  template <class T>
  static std::vector<T> shuffle(const std::vector<T>& data) {
    std::vector<T> work = data;
    std::vector<T> result;
    result.reserve(work.size());
    while (!work.empty()) {
      auto i =
          static_cast<std::size_t>(platform::sharedRandom().nextReal() * static_cast<double>(work.size()));
      if (i >= work.size()) i = work.size() - 1;
      result.push_back(std::move(work[i]));
      work.erase(work.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return result;
  }

  // A copy sharing nothing with the source, at any depth (a Value's lists
  // and records are otherwise shared).
  static platform::Value clone(const platform::Value& value);

  // Lower on the screen is drawn in front: the listed children of container
  // share out the child slots they hold, the smallest y taking the lowest
  // slot. One call sorts fully; listed objects that are not children of it
  // are left alone. Equal y keep their order in the list.
  static void sortY(const std::vector<platform::DisplayObject*>& objList, platform::Container& container);
  // Where obj's own origin lies on the stage.
  static platform::Point localToStage(const platform::DisplayObject& obj);

  // |integer part of n|.
  static std::int64_t _abs(double n);
  // |a - b| truncated toward zero.
  static std::int64_t _abs2pt(double a, double b);
  static double _absXY(const platform::Point& p, const platform::Point& q);
};
