#pragma once
// A group of animations played as one: one after another (serial) or all
// from the same start (parallel). Members may be tweens, groups, delays and
// function steps. The group drives its members; they have no playback or
// completion call of their own while they belong to it. A function step
// fires each time the playhead passes its position, forwards or backwards.
#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/animation.h"

namespace platform {

class TweenGroup final : public Animation {
  struct Key {
    explicit Key() = default;
  };

 public:
  enum class Mode { Serial, Parallel };

  static std::shared_ptr<TweenGroup> serial(std::vector<std::shared_ptr<Animation>> members = {});
  static std::shared_ptr<TweenGroup> parallel(std::vector<std::shared_ptr<Animation>> members = {});

  TweenGroup(Key, Mode mode);
  ~TweenGroup() override;

  Mode mode() const { return m_mode; }

  // Adds a member at the end (serial) or at the start (parallel). An
  // animation belongs to one group at most; a playing one is stopped first.
  TweenGroup& add(std::shared_ptr<Animation> member);
  // A pause of that length (in a parallel group: the group lasts at least so long).
  TweenGroup& addDelay(double seconds);
  // A function step: fn runs when the playhead passes this point.
  TweenGroup& addCall(std::function<void()> fn);

  bool touches(const Tweenable* target) const override;

 protected:
  std::int64_t cycleMs() const override;
  void renderCycle(std::int64_t from, std::int64_t to, bool inclusive, bool forward, Pass& pass) override;

 private:
  Mode m_mode;
  std::vector<std::shared_ptr<Animation>> m_members;
};

}  // namespace platform
