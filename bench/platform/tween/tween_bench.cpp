/*
 * Times one clock step with 200 animations playing, 50 of each of four kinds. All are attached to
 * a local clock that moves only when the loop advances it, so real time has no part in what is
 * animated.
 */
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/core/prop.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_group.h"
#include "platform/tween/tween_manager.h"

namespace {

class Point final : public platform::Tweenable {
 public:
  // The property's enum value is the array index, so a property used with this class must have a
  // value below 16.
  double getProp(platform::Prop p) const override { return m_v[static_cast<int>(p)]; }
  void setProp(platform::Prop p, double v) override { m_v[static_cast<int>(p)] = v; }

 private:
  double m_v[16] = {};
};

// 200 running tweens as a busy day has them: walks, curves and eased colour
// pulses, a few inside groups with function steps. One frame of 41 or 42 ms.
void AdvanceTwoHundredTweensOneFrame(benchmark::State& state) {
  // Declared first and so destroyed last, after both vectors have let go of their animations and
  // points.
  platform::TweenManager clock;
  std::vector<std::shared_ptr<Point>> points;
  std::vector<std::shared_ptr<platform::Animation>> held;
  for (int i = 0; i < 200; ++i) {
    points.push_back(std::make_shared<Point>());
    std::shared_ptr<platform::Animation> a;
    switch (i % 4) {
      case 0:
        a = platform::Tween::to(points.back(), 60.0, {{platform::Prop::X, 600}, {platform::Prop::Y, 900}});
        break;
      case 1:
        a = platform::Tween::bezier(points.back(), 60.0,
                                    {.controlX = 70, .controlY = -450, .endX = 220, .endY = -550},
                                    platform::Ease::QuintOut);
        break;
      case 2: {
        auto pulse = platform::Tween::to(
            points.back(), 0.5, {{platform::Prop::RedMultiplier, 0.5}, {platform::Prop::RedOffset, 121}},
            platform::Ease::SineInOut);
        pulse->setYoyo(true);
        a = pulse;
        break;
      }
      default: {
        auto g = platform::TweenGroup::serial(
            {platform::Tween::by(points.back(), 7.0 / 24, {{platform::Prop::X, 1}})});
        // An empty function, so the step costs only what the group spends on calling it.
        g->addCall([] {});
        a = g;
        break;
      }
    }
    a->setCycles(platform::Animation::kForever);  // none may finish while measured
    a->setManager(clock);
    a->play();
    held.push_back(a);
  }
  bool odd = false;
  for (auto _ : state) {
    // Steps go 42, 41, 42, an average of 41.5 ms, close to a frame at 24 per second.
    clock.advance(odd ? 41 : 42);
    odd = !odd;
  }
  // Read after the loop: 200 shows that no animation dropped out while being measured.
  state.counters["tweens"] = double(clock.playingCount());
}
BENCHMARK(AdvanceTwoHundredTweensOneFrame);

}  // namespace
