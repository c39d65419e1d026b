/*
 * Builds the shell game's cup tweens and leaves playing them to the caller. drop lowers the cups
 * onto their homes, swap arcs each moving cup to its next home, and sortByDepth orders the cups by
 * y. A null cup gets no tween.
 */
#include "day/GumbleMotion.h"

#include <algorithm>
#include <vector>

#include "common/Utility.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_group.h"

using platform::Prop;
using platform::Tween;
using platform::TweenGroup;

namespace GumbleMotion {
std::shared_ptr<platform::DisplayObject> owned(platform::DisplayObject* o) {
  return o ? o->weak_from_this().lock() : nullptr;
}

std::shared_ptr<TweenGroup> drop(const Cups& cups, const Spots& homes) {
  auto group = TweenGroup::parallel();
  for (std::size_t k = 0; k < 3; ++k) {
    auto c = owned(cups[k]);
    if (!c) continue;
    c->visible = true;
    double home = homes[k].y;
    group->add(Tween::fromTo(c, 1.0, {{Prop::Y, home - c->height(), home}}));
  }
  return group;
}

std::shared_ptr<TweenGroup> swap(const Cups& cups, const Spots& homes, const std::array<int, 3>& present,
                                 const std::array<int, 3>& next, double seconds) {
  auto group = TweenGroup::parallel();
  for (std::size_t k = 0; k < 3; ++k) {
    auto c = owned(cups[k]);
    // With present 0, 1, 2 and next 1, 0, 2, cups 0 and 1 get a tween and cup 2 none.
    if (!c || next[k] == present[k]) continue;
    const auto& to = homes[static_cast<std::size_t>(next[k])];
    // Rightward cups arc down (in front once sorted), leftward ones up (behind).
    double lift = static_cast<double>(Utility::_abs2pt(to.x, c->x)) / 10.0;
    double cy = (c->y + to.y) / 2 + (to.x > c->x ? lift : -lift);
    group->add(Tween::bezier(c, seconds, {(c->x + to.x) / 2, cy, to.x, to.y}));
  }
  return group;
}

void sortByDepth(platform::Container& parent, const Cups& cups) {
  std::vector<int> layers;
  Cups order = cups;
  for (auto* c : order)
    if (c) layers.push_back(parent.getChildIndex(c));
  // The cups share out the three layers they already hold: with layers 4, 5, 6 the lowest y gets
  // 4. With a cup missing, the order stays as it is.
  if (layers.size() != 3) return;
  std::sort(layers.begin(), layers.end());
  std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->y < b->y; });
  for (std::size_t k = 0; k < 3; ++k) parent.setChildIndex(order[k], layers[k]);
}
}  // namespace GumbleMotion
