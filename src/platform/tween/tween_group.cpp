/*
 * Lays members out on the group's own cycle and passes each move of the playhead on to those it
 * meets. cycleMs() and renderCycle() work out lengths and spans from the members on every call, so
 * a member added later counts at once. Members are driven through sweep(), not step(), and share
 * the root's Pass, by which a function step can end the whole run.
 */
#include "platform/tween/tween_group.h"

#include <algorithm>

#include "platform/core/log.h"

namespace platform {

namespace {

class DelayStep final : public Animation {
 public:
  explicit DelayStep(std::int64_t ms) : m_ms(ms) {}
  bool touches(const Tweenable*) const override { return false; }

 protected:
  std::int64_t cycleMs() const override { return m_ms; }
  void renderCycle(std::int64_t, std::int64_t, bool, bool, Pass&) override {}

 private:
  std::int64_t m_ms;
};

class CallStep final : public Animation {
 public:
  explicit CallStep(std::function<void()> fn) : m_fn(std::move(fn)) {}
  bool touches(const Tweenable*) const override { return false; }

 protected:
  std::int64_t cycleMs() const override { return 0; }
  // Reached only when the playhead passes this instant, once per pass.
  void renderCycle(std::int64_t, std::int64_t, bool, bool, Pass& pass) override {
    if (!pass.fire || !m_fn) return;
    // fn sees its own time as the position: a step at 300 in a move from 250 to 350 reads 300, and
    // the playhead stays there if fn stops the animation.
    pass.markStep();
    m_fn();
  }

 private:
  std::function<void()> m_fn;
};

std::int64_t saturatedSum(std::int64_t a, std::int64_t b) {
  // kForeverMs is a quarter of the integer range, so the sum of two durations fits before it is
  // capped.
  return std::min(a + b, Animation::kForeverMs);
}

}  // namespace

TweenGroup::TweenGroup(Key, Mode mode) : m_mode(mode) {}

TweenGroup::~TweenGroup() {
  // Members held elsewhere outlive the group and can then play on their own again.
  for (auto& m : m_members) m->m_parent = nullptr;
}

std::shared_ptr<TweenGroup> TweenGroup::serial(std::vector<std::shared_ptr<Animation>> members) {
  auto g = std::make_shared<TweenGroup>(Key{}, Mode::Serial);
  for (auto& m : members) g->add(std::move(m));
  return g;
}

std::shared_ptr<TweenGroup> TweenGroup::parallel(std::vector<std::shared_ptr<Animation>> members) {
  auto g = std::make_shared<TweenGroup>(Key{}, Mode::Parallel);
  for (auto& m : members) g->add(std::move(m));
  return g;
}

TweenGroup& TweenGroup::add(std::shared_ptr<Animation> member) {
  if (!member) {
    logWarn("tween: adding nothing to a group");
    return *this;
  }
  if (member->m_parent) {
    logWarn("tween: an animation already in a group is not added to another");
    return *this;
  }
  // Finds the topmost ancestor, which has no parent and so passes the test above; a loop would
  // make durationMs() recurse without end.
  for (const Animation* p = this; p; p = p->m_parent) {
    if (p == member.get()) {
      logWarn("tween: a group cannot contain itself");
      return *this;
    }
  }
  // Otherwise its manager would go on stepping it beside the group.
  member->stop();
  member->m_parent = this;
  m_members.push_back(std::move(member));
  return *this;
}

TweenGroup& TweenGroup::addDelay(double seconds) {
  return add(std::make_shared<DelayStep>(msFromSeconds(seconds)));
}

TweenGroup& TweenGroup::addCall(std::function<void()> fn) {
  return add(std::make_shared<CallStep>(std::move(fn)));
}

bool TweenGroup::touches(const Tweenable* target) const {
  return std::any_of(m_members.begin(), m_members.end(), [&](auto& m) { return m->touches(target); });
}

std::int64_t TweenGroup::cycleMs() const {
  std::int64_t length = 0;
  for (auto& m : m_members) {
    std::int64_t d = m->durationMs();
    length = m_mode == Mode::Serial ? saturatedSum(length, d) : std::max(length, d);
  }
  return length;
}

void TweenGroup::renderCycle(std::int64_t a, std::int64_t b, bool inclusive, bool forward, Pass& pass) {
  // A member spans [s, e] of the group's cycle. It is brought along when the
  // pass meets that span, except at the point the last pass already left.
  auto visit = [&](Animation& m, std::int64_t s, std::int64_t e) {
    bool met =
        forward ? (b >= s && (a < e || (a == e && inclusive))) : (b <= e && (a > s || (a == s && inclusive)));
    if (!met) return;
    // For a function step both clamped positions are 0, so this flag alone tells that the playhead
    // has just arrived. In a move from 250 to 350, a member at 300..500 gets 0 to 50 with fresh
    // true.
    bool fresh = inclusive || (forward ? a < s : a > e);
    std::int64_t length = e - s;
    const std::int64_t origin = pass.origin;
    pass.origin = origin + pass.sign * s;
    m.sweep(std::clamp(a - s, std::int64_t{0}, length), std::clamp(b - s, std::int64_t{0}, length), fresh,
            forward, pass);
    pass.origin = origin;
  };
  // Copies of the handles: a function step may add members meanwhile.
  if (forward) {
    std::int64_t s = 0;
    // The size is read afresh each time, so a member added by a step joins this pass if reached.
    for (std::size_t i = 0; i < m_members.size(); ++i) {
      auto m = m_members[i];
      std::int64_t e = saturatedSum(s, m->durationMs());
      visit(*m, s, e);
      if (pass.aborted()) return;
      if (m_mode == Mode::Serial) {
        // With e == b the loop goes on, so that steps at that same instant still run.
        if (e > b) return;  // nothing later has begun
        s = e;
      }
    }
  } else {
    std::size_t n = m_members.size();
    // Spans are laid from the end: after members of 300 and 200 ms, the last is 300..500 and the
    // first 0..300.
    std::int64_t e = m_mode == Mode::Serial ? cycleMs() : 0;
    for (std::size_t i = n; i-- > 0;) {
      auto m = m_members[i];
      std::int64_t d = m->durationMs();
      std::int64_t s = m_mode == Mode::Serial ? e - d : 0;
      visit(*m, s, m_mode == Mode::Serial ? e : d);
      if (pass.aborted()) return;
      if (m_mode == Mode::Serial) {
        if (s < b) return;  // nothing earlier is reached
        e = s;
      }
    }
  }
}

}  // namespace platform
