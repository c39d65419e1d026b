#pragma once
// How the shell game's cups move: dropped over the bill, swapped along arcs,
// and layered so the nearer cup is drawn in front.
#include <array>
#include <memory>

#include "platform/display/container.h"
#include "platform/display/geometry.h"

namespace platform {
class TweenGroup;
}

namespace GumbleMotion {
using Cups = std::array<platform::DisplayObject*, 3>;
using Spots = std::array<platform::Point, 3>;
// A tween holds what it moves: the part as shared, or null when it is gone.
std::shared_ptr<platform::DisplayObject> owned(platform::DisplayObject* o);
// Every cup shown and dropped from a cup's height above its home spot, in one second.
std::shared_ptr<platform::TweenGroup> drop(const Cups& cups, const Spots& homes);
// The cups whose spot changes from `present` to `next`, each along its arc.
std::shared_ptr<platform::TweenGroup> swap(const Cups& cups, const Spots& homes, const std::array<int, 3>& present,
                                           const std::array<int, 3>& next, double seconds);
// The cups keep the layers they hold among them, nearest (lowest) on top.
void sortByDepth(platform::Container& parent, const Cups& cups);
}  // namespace GumbleMotion
