/*
 * Moves properties of one object as a function of the playhead's position. The factories only
 * record tracks or a path; no property is read until the first renderCycle(), which calls
 * captureStart(). Later cycles and replays reuse those start values.
 */
#include "platform/tween/tween.h"

#include <cmath>

#include "platform/core/log.h"

namespace platform {

Tween::Tween(Key, const std::shared_ptr<Tweenable>& target, double seconds, Ease ease)
    : m_target(target), m_targetIdentity(target.get()), m_durationMs(msFromSeconds(seconds)), m_ease(ease) {
  if (!target) logWarn("tween: no target");
}

std::shared_ptr<Tween> Tween::to(const std::shared_ptr<Tweenable>& target, double seconds,
                                 std::vector<PropValue> values, Ease ease) {
  auto t = std::make_shared<Tween>(Key{}, target, seconds, ease);
  for (auto& v : values) t->m_tracks.push_back({v.prop, Mode::To, 0, v.value});
  return t;
}

std::shared_ptr<Tween> Tween::fromTo(const std::shared_ptr<Tweenable>& target, double seconds,
                                     std::vector<PropRange> ranges, Ease ease) {
  auto t = std::make_shared<Tween>(Key{}, target, seconds, ease);
  for (auto& r : ranges) t->m_tracks.push_back({r.prop, Mode::FromTo, r.from, r.to});
  return t;
}

std::shared_ptr<Tween> Tween::by(const std::shared_ptr<Tweenable>& target, double seconds,
                                 std::vector<PropValue> amounts, Ease ease) {
  auto t = std::make_shared<Tween>(Key{}, target, seconds, ease);
  for (auto& v : amounts) t->m_tracks.push_back({v.prop, Mode::By, 0, v.value});
  return t;
}

std::shared_ptr<Tween> Tween::bezier(const std::shared_ptr<Tweenable>& target, double seconds,
                                     BezierPath path, Ease ease) {
  auto t = std::make_shared<Tween>(Key{}, target, seconds, ease);
  t->m_hasPath = true;
  t->m_path = path;
  return t;
}

void Tween::captureStart(Tweenable& target) {
  for (auto& t : m_tracks) {
    if (t.mode == Mode::FromTo) continue;
    t.from = target.getProp(t.prop);
    // With a property at 5 and an amount of 10, to becomes 15; m_started keeps a replay from
    // adding again.
    if (t.mode == Mode::By) t.to += t.from;  // the amount becomes the end value, once
  }
  if (m_hasPath) {
    m_pathStartX = target.getProp(Prop::X);
    m_pathStartY = target.getProp(Prop::Y);
  }
  m_started = true;
}

void Tween::renderCycle(std::int64_t, std::int64_t to, bool, bool forward, Pass&) {
  auto target = m_target.lock();
  // In a group, a tween without its target still takes up its time while the group goes on.
  if (!target) return;
  if (!m_started) captureStart(*target);
  // With no length to divide by, the direction picks the end; a mirrored cycle arrives with it
  // flipped.
  double t = m_durationMs == 0 ? (forward ? 1.0 : 0.0) : double(to) / double(m_durationMs);
  double e = applyEase(m_ease, t);
  // Tracks apply in order, so of two on the same property the later wins. An e outside 0..1
  // extrapolates, as back and elastic need.
  for (auto& track : m_tracks) target->setProp(track.prop, std::lerp(track.from, track.to, e));
  if (m_hasPath) {
    double u = 1 - e;
    // From 0 by way of control 50 back to 0, e = 0.5 gives 2 * 0.5 * 0.5 * 50 = 25.
    target->setProp(Prop::X, u * u * m_pathStartX + 2 * u * e * m_path.controlX + e * e * m_path.endX);
    target->setProp(Prop::Y, u * u * m_pathStartY + 2 * u * e * m_path.controlY + e * e * m_path.endY);
  }
}

}  // namespace platform
