#pragma once
// A property tween of one object. The target is held weakly: once it is
// destroyed the tween does nothing, and played on its own it stops silently.
// A tween of 0 s jumps to its end values on the next advance and completes there.
#include <memory>
#include <vector>

#include "platform/core/prop.h"
#include "platform/tween/animation.h"
#include "platform/tween/ease.h"

namespace platform {

struct PropValue {
  Prop prop;
  double value;
};

struct PropRange {
  Prop prop;
  double from;
  double to;
};

// A quadratic Bezier curve of x and y from where the target stands when the
// tween first runs, pulled towards the control point, to the end point.
struct BezierPath {
  double controlX;
  double controlY;
  double endX;
  double endY;
};

class Tween final : public Animation {
  struct Key {
    explicit Key() = default;
  };

 public:
  // To the values, from those the target has when the tween first runs (after its delay).
  static std::shared_ptr<Tween> to(const std::shared_ptr<Tweenable>& target, double seconds,
                                   std::vector<PropValue> values, Ease ease = Ease::Linear);
  // From and to fixed values; the from values are applied when it first runs.
  static std::shared_ptr<Tween> fromTo(const std::shared_ptr<Tweenable>& target, double seconds,
                                       std::vector<PropRange> ranges, Ease ease = Ease::Linear);
  // By the amounts, from the values the target has when the tween first runs.
  static std::shared_ptr<Tween> by(const std::shared_ptr<Tweenable>& target, double seconds,
                                   std::vector<PropValue> amounts, Ease ease = Ease::Linear);
  // Along the curve; the ease applies to the curve's parameter.
  static std::shared_ptr<Tween> bezier(const std::shared_ptr<Tweenable>& target, double seconds,
                                       BezierPath path, Ease ease = Ease::Linear);

  Tween(Key, const std::shared_ptr<Tweenable>& target, double seconds, Ease ease);

  bool touches(const Tweenable* target) const override { return target && target == m_targetIdentity; }
  // Whether it has run (and so holds its start values).
  bool hasStarted() const { return m_started; }

 protected:
  std::int64_t cycleMs() const override { return m_durationMs; }
  void renderCycle(std::int64_t from, std::int64_t to, bool inclusive, bool forward, Pass& pass) override;
  bool targetLost() const override { return m_target.expired(); }

 private:
  enum class Mode { To, FromTo, By };
  struct Track {
    Prop prop;
    Mode mode;
    double from;
    double to;
  };

  void captureStart(Tweenable& target);

  std::weak_ptr<Tweenable> m_target;
  const Tweenable* m_targetIdentity;  // compared only, never used
  std::int64_t m_durationMs;
  Ease m_ease;
  std::vector<Track> m_tracks;
  bool m_hasPath = false;
  BezierPath m_path{};
  double m_pathStartX = 0;
  double m_pathStartY = 0;
  bool m_started = false;
};

}  // namespace platform
