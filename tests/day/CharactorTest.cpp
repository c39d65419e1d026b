#include <cmath>

#include "DayFixture.h"
#include "day/DayContracts.h"

TEST_F(DayFixture, DrawnContentFitsTheDayContracts) {
  for (auto& c : dayContracts()) {
    auto errors = platform::checkContract(platform::ClipLibrary::instance(), c);
    EXPECT_TRUE(errors.empty()) << c.symbol << ": " << errors.front();
  }
}

class FigureTest : public DayFixture {
 protected:
  void SetUp() override {
    DayFixture::SetUp();
    startDay();
    scene->chairs_stats.fill(1);  // no spawns: the test drives one figure
    fig = scene->charactors().front().get();
  }
  void walk(const std::vector<const char*>& points) {
    std::deque<platform::DisplayObject*> r;
    for (auto* p : points) r.push_back(scene->point(p));
    fig->setRoute(r);
  }
  Charactor* fig = nullptr;
};

TEST_F(FigureTest, FacingAndMirroringFollowTheLeg) {
  auto* imgs = fig->find("imgContainer");
  // up-right: back, -1; down-left: front, -1; level leg: kept
  fig->x = 100;
  fig->y = 600;
  auto* a = scene->point("route_1_4_p");  // up and right of the start
  fig->setRoute({a});
  fig->_start();
  runtime->step();
  EXPECT_EQ(fig->facing(), Charactor::Facing::Back);
  EXPECT_EQ(imgs->scaleX, -1);
  ticks(24 * 5);
  fig->x = a->x + 100;
  fig->y = a->y - 100;
  fig->setRoute({a});
  runtime->step();
  EXPECT_EQ(fig->facing(), Charactor::Facing::Front);
  EXPECT_EQ(imgs->scaleX, -1);
  ticks(24 * 3);
  fig->x = a->x - 50;
  fig->y = a->y;
  fig->setRoute({a});
  runtime->step();
  EXPECT_EQ(fig->facing(), Charactor::Facing::Front);
  EXPECT_EQ(imgs->scaleX, 1);
}

TEST_F(FigureTest, QuickModeRetimesOnlyTheRestOfALeg) {
  auto* a = scene->point("route_1_4_p");
  fig->x = a->x - 200;
  fig->y = a->y;
  fig->setRoute({a});
  fig->_start();
  ticks(24);  // one second at 100 px/s: about half way
  double left = a->x - fig->x;
  EXPECT_NEAR(left, 100, 5);
  fig->change_QuickMode(true);
  ticks(12);  // the remaining 100 px at 200 px/s
  EXPECT_NEAR(fig->x, a->x, 0.5);
}

TEST_F(FigureTest, SeatedOnTheCounterItReportsEveryTickUntilGivenARoute) {
  scene->chairs_stats[0] = 1;
  walk({"chair_0_p"});
  auto* approach = scene->point("chair_0_p");
  fig->x = approach->x;
  fig->y = approach->y;
  fig->_start();
  ticks(2);
  EXPECT_EQ(fig->getSitPoint(), scene->counterSeat());
  EXPECT_EQ(fig->facing(), Charactor::Facing::Sit);
  // The counter seam sent it out at once; its first leg frees the seat.
  ticks(1);
  EXPECT_EQ(fig->getSitPoint(), nullptr);
  EXPECT_EQ(scene->chairs_stats[0], 0);
}

TEST_F(FigureTest, ThrownOutAngryCustomerFliesThreeSecondsThenIsIdle) {
  auto* seat = scene->point("sit_2");
  fig->x = seat->x;
  fig->y = seat->y;
  fig->_start(true, pro->getSingleBukkenData(1, 1));
  runtime->step();
  ASSERT_NE(fig->emotion(), nullptr);
  EXPECT_TRUE(fig->isPulsing());
  double x0 = fig->x, y0 = fig->y;
  fig->toFlyAway();
  EXPECT_TRUE(fig->isMoving());
  EXPECT_EQ(fig->facing(), Charactor::Facing::Away);
  ticks(3 + 36);  // the delay, then half the flight
  EXPECT_LT(fig->y, y0 - 300);
  EXPECT_NE(fig->emotion(), nullptr);
  ticks(40);
  EXPECT_NEAR(fig->x, x0 + 220, 0.01);
  EXPECT_NEAR(fig->y, y0 - 550, 0.01);
  EXPECT_FALSE(fig->isActive());
  EXPECT_FALSE(fig->isAngry);
  EXPECT_EQ(fig->emotion(), nullptr);
  EXPECT_EQ(fig->getStartTime(), 0);
}

TEST_F(FigureTest, AngryWithoutAPropertyIsAProgrammingError) {
  EXPECT_THROW(fig->_start(true, nullptr), std::runtime_error);
}

TEST_F(FigureTest, EmotionPatternsPickTheirClips) {
  const char* expected[] = {nullptr, "Emo_1", "Emo_2", "Emo_2", "Emo_4", "Emo_5"};
  for (int p = 0; p <= 5; ++p) {
    fig->setEmotion(p);
    if (!expected[p]) {
      EXPECT_EQ(fig->emotion(), nullptr);
      continue;
    }
    ASSERT_NE(fig->emotion(), nullptr);
    EXPECT_EQ(fig->emotion()->name, expected[p]);
    EXPECT_LT(fig->emotion()->y, 0);
  }
}

TEST_F(DayFixture, OfficeScreenshot) {
  startDay();
  ticks(24 * 12);
  auto out = std::string(KANO_BINARY_DIR) + "/day_office.png";
  EXPECT_TRUE(runtime->screenshot(out));
}
