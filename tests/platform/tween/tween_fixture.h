/*
 * Gives the tween tests a target to animate and a time source they step by hand. Animations pass
 * through bind() to join the fixture's manager, and each advance of it, direct or through
 * frames(), writes new values into the FakeTarget for the test to read.
 */
#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include <gtest/gtest.h>

#include "platform/core/prop.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_group.h"
#include "platform/tween/tween_manager.h"

// A bare Tweenable: every property a plain number, 0 at first.
class FakeTarget : public platform::Tweenable {
 public:
  // The Prop value is the index, unchecked, so each one used must be below 16.
  double getProp(platform::Prop p) const override { return m_values[static_cast<int>(p)]; }
  void setProp(platform::Prop p, double v) override {
    m_values[static_cast<int>(p)] = v;
    ++sets;
  }
  double x() const { return getProp(platform::Prop::X); }
  double y() const { return getProp(platform::Prop::Y); }
  // Counts every write, the test's own included, which tells an untouched property from one
  // rewritten with the same value.
  int sets = 0;

 private:
  std::array<double, 16> m_values{};
};

class TweenTest : public ::testing::Test {
 protected:
  template <class A>
  std::shared_ptr<A> bind(std::shared_ptr<A> a) {
    a->setManager(clock);
    return a;
  }
  // Frames as the runtime gives them at 24 a second: 41, 42, 42, 41, ...
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      // The remainder carries over, also between calls: 1000 / 24 is 41 with 16 left, then 1016
      // gives 42 with 8 left, then 1008 gives 42 exactly. So 24 frames add up to 1000 ms without
      // drift.
      m_frameCarry += 1000;
      std::int64_t ms = m_frameCarry / 24;
      m_frameCarry -= ms * 24;
      clock.advance(double(ms));
    }
  }

  platform::TweenManager clock;
  std::shared_ptr<FakeTarget> target = std::make_shared<FakeTarget>();

 private:
  std::int64_t m_frameCarry = 0;
};
