#include "common/Utility.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/log.h"
#include "platform/display/container.h"

namespace {

const char* const kUnits[] = {"万", "億", "兆", "京", "垓"};

// The sign and the digit groups of floor(v), top group first.
struct Groups {
  bool negative = false;
  std::vector<std::string> parts;
};

Groups toGroups(double v, const char* caller) {
  Groups g;
  if (!std::isfinite(v)) {
    platform::logWarn(std::string(caller) + ": money is not a finite number, shown as 0");
    g.parts.push_back("0");
    return g;
  }
  double whole = std::floor(v);
  g.negative = whole < 0;
  // %.0f writes every digit of the double, also beyond 64 bits.
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.0f", std::fabs(whole));
  std::string digits = buf;
  std::size_t head = digits.size() % 4;
  if (head == 0) head = 4;
  g.parts.push_back(digits.substr(0, head));
  for (std::size_t i = head; i < digits.size(); i += 4) g.parts.push_back(digits.substr(i, 4));
  if (g.parts.size() == 1 && g.parts[0] == "0") g.negative = false;
  return g;
}

// Unit word of the group `fromBottom` places above the lowest one.
std::string unitOf(std::size_t fromBottom) {
  return fromBottom < std::size(kUnits) ? kUnits[fromBottom] : "";
}

}  // namespace

std::string Utility::converFixYenString(double v) {
  Groups g = toGroups(v, "converFixYenString");
  std::string out = g.negative ? "-" : "";
  for (std::size_t i = 0; i < g.parts.size(); ++i) out += g.parts[i] + unitOf(g.parts.size() - 1 - i);
  return out;
}

std::string Utility::converYenString(double v) {
  Groups g = toGroups(v, "converYenString");
  if (g.parts.size() == 1 && g.parts[0] == "0") return "0";
  std::string out = g.negative ? "-" : "";
  for (std::size_t i = 0; i < g.parts.size(); ++i) {
    const std::string& part = g.parts[i];
    auto nonZero = part.find_first_not_of('0');
    if (nonZero == std::string::npos) continue;
    out += part.substr(nonZero) + unitOf(g.parts.size() - 1 - i);
  }
  return out;
}

std::int64_t Utility::xGetRandom(std::int64_t min, std::int64_t max) {
  return xGetRandom(min, max, platform::sharedRandom());
}

std::int64_t Utility::xGetRandom(std::int64_t min, std::int64_t max, platform::Random& from) {
  if (max < min) return min;
  double span = static_cast<double>(max - min) + 1.0;
  auto offset = static_cast<std::int64_t>(std::floor(from.nextReal() * span));
  // Guards the rounding of huge spans, where r * span can reach span.
  if (offset > max - min) offset = max - min;
  return min + offset;
}

platform::Value Utility::clone(const platform::Value& value) { return value.deepCopy(); }

void Utility::sortY(const std::vector<platform::DisplayObject*>& objList, platform::Container& container) {
  // Called every frame: the scratch lists keep their capacity between calls.
  static thread_local std::vector<int> slots;
  static thread_local std::vector<platform::DisplayObject*> order;
  slots.clear();
  order.clear();
  for (auto* o : objList) {
    int i = o ? container.getChildIndex(o) : -1;
    if (i < 0 || std::find(order.begin(), order.end(), o) != order.end()) continue;
    slots.push_back(i);
    order.push_back(o);
  }
  std::sort(slots.begin(), slots.end());
  std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->y < b->y; });
  for (std::size_t k = 0; k < order.size(); ++k) {
    int want = slots[k];
    int have = container.getChildIndex(order[k]);
    if (have == want) continue;
    // A swap with the listed object holding the wanted slot, so no
    // unlisted child moves and the slots placed so far stay put.
    platform::DisplayObject* other = container.getChildAt(want);
    container.setChildIndex(order[k], want);
    container.setChildIndex(other, have);
  }
}

platform::Point Utility::localToStage(const platform::DisplayObject& obj) {
  return obj.localToGlobal({0, 0});
}

std::int64_t Utility::_abs(double n) {
  if (!std::isfinite(n)) return 0;
  double t = std::fabs(std::trunc(n));
  // Beyond 2^63 the cast would be undefined.
  if (t >= 9.2e18) return INT64_MAX;
  return static_cast<std::int64_t>(t);
}

std::int64_t Utility::_abs2pt(double a, double b) {
  return _abs(a - b);
}

double Utility::_absXY(const platform::Point& p, const platform::Point& q) {
  return std::hypot(p.x - q.x, p.y - q.y);
}
