/*
 * Drives the office's walking figures tick by tick through the shared runtime and checks where
 * they stand, what they show and what they leave in the floor, door and ledger. FigureTest starts
 * a day, blocks spawning and hands each test one figure; a test then places it, gives it a route,
 * starts it and steps the runtime, 24 ticks to the second. Position and route are set before the
 * step that is to use them. Two tests open a chair again to get a real spawn, and the screenshot
 * test runs the day with spawning left on.
 */
#include <cmath>

#include "DayFixture.h"
#include "ScreenProbe.h"
#include "common/BitMapMasta.h"
#include "day/DayContracts.h"

TEST_F(DayFixture, DrawnContentFitsTheDayContracts) {
  for (auto& c : dayContracts()) {
    auto errors = platform::checkContract(platform::ClipLibrary::instance(), c);
    // gtest evaluates the streamed text on failure alone, so front() is reached just when errors
    // has an entry.
    EXPECT_TRUE(errors.empty()) << c.symbol << ": " << errors.front();
  }
}

// The figure is borrowed from the floor, which owns it, so the pointer is good for as long as the
// scene lives. Each test starts from a running day with all chairs marked taken; one that wants a
// customer to come in must free a chair itself.
class FigureTest : public DayFixture {
 protected:
  void SetUp() override {
    DayFixture::SetUp();
    startDay();
    scene->floor->chairs_stats.fill(1);  // no spawns: the test drives one figure
    fig = scene->floor->charactors().front().get();
  }
  // Sets the route without moving or starting the figure, so the caller still has to place it and
  // call _start().
  void walk(const std::vector<const char*>& points) {
    std::deque<platform::DisplayObject*> r;
    for (auto* p : points) r.push_back(scene->floor->point(p));
    fig->setRoute(r);
  }
  // Stands the figure at a point and starts it on a route from there.
  void startAt(Charactor* c, const char* from, const std::vector<const char*>& points) {
    auto* p = scene->floor->point(from);
    c->x = p->x;
    c->y = p->y;
    std::deque<platform::DisplayObject*> r;
    for (auto* q : points) r.push_back(scene->floor->point(q));
    c->setRoute(r);
    c->_start();
  }
  // Compares coordinates exactly, so it holds for a figure standing on the point and not for one
  // passing close by.
  bool at(const Charactor* c, const char* point) const {
    auto* p = scene->floor->point(point);
    return c->x == p->x && c->y == p->y;
  }
  Charactor* fig = nullptr;
};

TEST_F(FigureTest, FacingAndMirroringFollowTheLeg) {
  auto* imgs = fig->find("imgContainer");
  // up-right: back, -1; down-left: front, -1; level leg: kept
  fig->x = 100;
  // Position and route go in before _start(), and one step is enough for the leg to choose its
  // picture and mirroring.
  fig->y = 600;
  auto* a = scene->floor->point("route_1_4_p");  // up and right of the start
  fig->setRoute({a});
  fig->_start();
  runtime->step();
  EXPECT_EQ(fig->facing(), Charactor::Facing::Back);
  EXPECT_EQ(imgs->scaleX, -1);
  ticks(24 * 5);
  // The figure is already started, so a new route is enough and _start() is not called again. From
  // 100 px right of the point and 100 px above it, the leg runs down and to the left.
  fig->x = a->x + 100;
  fig->y = a->y - 100;
  fig->setRoute({a});
  runtime->step();
  EXPECT_EQ(fig->facing(), Charactor::Facing::Front);
  EXPECT_EQ(imgs->scaleX, -1);
  ticks(24 * 3);
  fig->x = a->x - 50;
  // Equal heights give the leg no up or down. The front view stays from the leg before, while the
  // mirroring goes from -1 to 1 because this leg heads right.
  fig->y = a->y;
  fig->setRoute({a});
  runtime->step();
  EXPECT_EQ(fig->facing(), Charactor::Facing::Front);
  EXPECT_EQ(imgs->scaleX, 1);
}

TEST_F(FigureTest, QuickModeRetimesOnlyTheRestOfALeg) {
  auto* a = scene->floor->point("route_1_4_p");
  // A 200 px leg takes two seconds at 100 px/s, so after 24 ticks about 100 px are left. One tick
  // covers about 4.2 px, which the tolerance of 5 allows for.
  fig->x = a->x - 200;
  fig->y = a->y;
  fig->setRoute({a});
  fig->_start();
  ticks(24);  // one second at 100 px/s: about half way
  double left = a->x - fig->x;
  EXPECT_NEAR(left, 100, 5);
  fig->change_QuickMode(true);
  ticks(12);  // the remaining 100 px at 200 px/s
  // Twelve ticks at 200 px/s cover 100 px. The figure gets there in time if the walked half is
  // kept and the rest alone runs at the new speed.
  EXPECT_NEAR(fig->x, a->x, 0.5);
}

TEST_F(FigureTest, SeatedOnTheCounterItReportsEveryTickUntilGivenARoute) {
  // The seat is marked taken by hand, as no spawn reserved it; the last check of the test sees
  // this mark cleared.
  scene->floor->chairs_stats[0] = 1;
  walk({"chair_0_p"});
  auto* approach = scene->floor->point("chair_0_p");
  // The figure starts on the approach point itself, so the leg has no length and it can sit within
  // two ticks.
  fig->x = approach->x;
  fig->y = approach->y;
  fig->_start();
  ticks(2);
  EXPECT_EQ(fig->getSitPoint(), scene->floor->counterSeat());
  EXPECT_EQ(fig->facing(), Charactor::Facing::Sit);
  // The counter takes it and the office stands still around it.
  EXPECT_EQ(scene->ledger.front_stats, 1);
  EXPECT_EQ(scene->ledger.front_charactor, fig);
  ticks(3);
  EXPECT_EQ(fig->getSitPoint(), scene->floor->counterSeat());
  // Sent out, its first leg frees the seat.
  scene->ledger.front_stats = 0;
  // No talk is played to its end here, so the test empties the counter's ledger entries itself
  // before sending the figure out.
  scene->ledger.front_charactor = nullptr;
  scene->floor->sendHome(*fig);
  ticks(1);
  EXPECT_EQ(fig->getSitPoint(), nullptr);
  EXPECT_EQ(scene->floor->chairs_stats[0], 0);
}

TEST_F(FigureTest, ThrownOutAngryCustomerFliesThreeSecondsThenIsIdle) {
  auto* seat = scene->floor->point("sit_2");
  fig->x = seat->x;
  fig->y = seat->y;
  // An angry start needs the property the complaint is about, hence the second argument. The
  // emotion and the pulse are checked after one step.
  fig->_start(true, pro->getSingleBukkenData(1, 1));
  runtime->step();
  ASSERT_NE(fig->emotion(), nullptr);
  EXPECT_TRUE(fig->isPulsing());
  double x0 = fig->x, y0 = fig->y;
  fig->toFlyAway();
  EXPECT_TRUE(fig->isMoving());
  EXPECT_EQ(fig->facing(), Charactor::Facing::Away);
  ticks(3 + 36);  // the delay, then half the flight
  // At even speed half the flight would have climbed 275 of the 550 px. More than 300 is expected,
  // so the climb is faster in its first half.
  EXPECT_LT(fig->y, y0 - 300);
  EXPECT_NE(fig->emotion(), nullptr);
  // 3 + 36 + 40 ticks pass the end of the 3 tick delay and the 72 tick flight, so the figure must
  // have landed and gone back to idle with its anger, emotion and start time cleared.
  ticks(40);
  EXPECT_NEAR(fig->x, x0 + 220, 0.01);
  EXPECT_NEAR(fig->y, y0 - 550, 0.01);
  EXPECT_FALSE(fig->isActive());
  EXPECT_FALSE(fig->isAngry);
  EXPECT_EQ(fig->emotion(), nullptr);
  EXPECT_EQ(fig->getStartTime(), 0);
}

TEST_F(FigureTest, ThrownOutClaimCustomerPulsesRedThroughItsFlightAndCalmsAfterIt) {
  auto* seat = scene->floor->point("sit_2");
  fig->x = seat->x;
  fig->y = seat->y;
  auto* imgs = fig->find("imgContainer");
  // A copy taken before the pulse begins, so it keeps the resting colours to compare with at the
  // end.
  const auto calm = imgs->colorTransform;
  fig->_start(true, pro->getSingleBukkenData(1, 1));
  runtime->step();  // the pulse starts
  fig->toFlyAway();
  // The pulse starts again each second; the half-way points of the first
  // three (ticks 12, 36, 60) fall inside the flight, which ends in tick 76.
  int tick = 1;
  for (int mid : {12, 36, 60}) {
    // Steps just the difference, since tick counts the step already made: 11 ticks to reach 12,
    // then 24 each to 36 and 60.
    ticks(mid - tick);
    tick = mid;
    ASSERT_TRUE(fig->isMoving()) << tick;
    ASSERT_NE(fig->emotion(), nullptr) << tick;
    EXPECT_EQ(fig->emotion()->name, "Emo_Angry");
    EXPECT_TRUE(fig->isAngry);
    EXPECT_NEAR(imgs->colorTransform.redMultiplier, 0.5, 1e-6) << tick;
    EXPECT_NEAR(imgs->colorTransform.greenMultiplier, 0.5, 1e-6) << tick;
    EXPECT_NEAR(imgs->colorTransform.redOffset, 121, 1e-6) << tick;
  }
  // The last tick is one step before the throw, 3 of delay and 72 of flight, 76 in all, so 16
  // remain after tick 60.
  ticks(76 - tick);
  EXPECT_FALSE(fig->isMoving());
  EXPECT_FALSE(fig->isAngry);
  EXPECT_EQ(fig->emotion(), nullptr);
  // The pulse under way finishes its second and is not played again.
  EXPECT_TRUE(fig->isPulsing());
  // The fourth pulse began around tick 72 and ends around 96. Running on to tick 100 shows that it
  // finishes, that no fifth follows and that the colours return to rest.
  ticks(24);
  EXPECT_FALSE(fig->isPulsing());
  EXPECT_DOUBLE_EQ(imgs->colorTransform.redMultiplier, calm.redMultiplier);
  EXPECT_DOUBLE_EQ(imgs->colorTransform.redOffset, calm.redOffset);
}

TEST_F(FigureTest, LeavingThroughAClosingDoorReopensItFromTheFrameItShows) {
  auto* door = scene->floor->door();
  door->_open();
  while (door->status() != Auto_Door::CLOSING || door->isOpen()) runtime->step();
  // 30 px inside the door on the way out: it reaches out_p while the door closes.
  auto* out = scene->floor->point("out_p");
  auto* in = scene->floor->point("in_p");
  // Length of the stretch between the two door points, used below to scale the direction from
  // out_p to in_p down to 30 px.
  double d = std::hypot(in->x - out->x, in->y - out->y);
  startAt(fig, "in_p", {"out_p", "out_start_1"});
  // startAt() stands the figure on in_p, so the nearer position must be written after it and
  // before the next step.
  fig->x = out->x + (in->x - out->x) * 30 / d;
  fig->y = out->y + (in->y - out->y) * 30 / d;
  // lowest keeps the frame at which closing turned into opening; waited counts the ticks spent
  // before the door is fully open again.
  int lowest = door->currentFrame(), waited = 0;
  bool reopened = false;
  for (int i = 0; i < 100 && !door->isOpen(); ++i) {
    int before = door->currentFrame();
    runtime->step();
    lowest = std::min(lowest, door->currentFrame());
    // A rising frame number means the door has turned round. It must climb one frame per tick,
    // with no jump to the start or the end.
    if (door->currentFrame() > before) {
      reopened = true;
      EXPECT_EQ(door->currentFrame(), before + 1);
    }
    if (reopened && !door->isOpen()) {
      EXPECT_TRUE(at(fig, "out_p")) << "walked through the closed door at frame " << door->currentFrame();
      ++waited;
    }
  }
  ASSERT_TRUE(door->isOpen());
  EXPECT_TRUE(reopened);
  // Frame 1 would mean the door had shut fully before opening again.
  EXPECT_GT(lowest, 1);
  // The figure waits on each frame above the lowest and below the last. With a lowest frame of 4
  // out of 10, that is frames 5 to 9, or 10 - 4 - 1 = 5 ticks.
  EXPECT_EQ(waited, door->totalFrames() - lowest - 1);
  // It walks on in the tick the door shows its last frame.
  EXPECT_FALSE(at(fig, "out_p"));
  EXPECT_EQ(fig->getNextMC(), scene->floor->point("out_start_1"));
}

TEST_F(FigureTest, TwoFiguresPassingWithinOneHoldDoNotExtendIt) {
  auto* door = scene->floor->door();
  Charactor* second = scene->floor->charactors()[1].get();
  startAt(fig, "out_start_1", {"out_p", "in_p", "route_5_p"});
  int openAt = -1, closeAt = -1, secondAtDoorDuringHold = 0, openings = 0;
  bool wasOpen = false;
  for (int t = 1; t <= 400 && closeAt < 0; ++t) {
    // The second figure sets out 20 ticks later on the same route, so that it comes to the door
    // while the first one's opening still holds.
    if (t == 20) startAt(second, "out_start_1", {"out_p", "in_p", "route_5_p"});
    runtime->step();
    // Counts changes from not open to open, so a long hold counts once and a second opening would
    // show.
    if (door->isOpen() && !wasOpen) {
      ++openings;
      if (openAt < 0) openAt = t;
    }
    wasOpen = door->isOpen();
    if (door->status() == Auto_Door::CLOSING && closeAt < 0) closeAt = t;
    if (openAt > 0 && closeAt < 0 && (at(second, "out_p") || at(second, "in_p"))) ++secondAtDoorDuringHold;
  }
  ASSERT_GT(openAt, 0);
  // The hold is measured from the first opening. Had the second figure restarted it, the gap would
  // be longer than HOLD_TICKS.
  EXPECT_EQ(closeAt - openAt, Auto_Door::HOLD_TICKS);
  EXPECT_EQ(openings, 1);
  EXPECT_GT(secondAtDoorDuringHold, 0);  // the second came by while it was held
  for (auto* c : {fig, second}) EXPECT_EQ(c->getNextMC(), scene->floor->point("route_5_p"));
}

TEST_F(FigureTest, ChangedIdentityShowsAtOnceAndStaysForLaterVisits) {
  auto& bm = BitMapMasta::getInstance();
  std::shared_ptr<CharData> other;
  for (auto& c : pro->getAreaCharMasta(1))
    if (c->getSkinNo() != fig->getMyData()->getSkinNo()) other = c;
  ASSERT_NE(other, nullptr);
  // Pictures are compared by pointer, so two skins match here when they share the same bitmap
  // objects. In that case the test could not tell them apart and skips.
  auto frontOf = [&](int skin) {
    auto f = bm.getMiniFrontWalkImg(skin);
    return std::vector<std::shared_ptr<const platform::BitmapData>>{f[0], f[1]};
  };
  if (frontOf(other->getSkinNo()) == frontOf(fig->getMyData()->getSkinNo()))
    GTEST_SKIP() << "the customers' pictures are not generated in this build";
  auto showsSkin = [&](int skin) {
    auto f = frontOf(skin);
    auto* shown = fig->shownImage();
    return shown && (shown->bitmapData() == f[0] || shown->bitmapData() == f[1]);
  };
  startAt(fig, "in_p", {"route_5_p"});  // walking down: front frames
  ticks(2);
  ASSERT_TRUE(showsSkin(fig->getMyData()->getSkinNo()));
  fig->changeCharData(other);
  // No step runs between the change and this check, so the new picture must be set by
  // changeCharData() itself and not by the next walking frame.
  EXPECT_TRUE(showsSkin(other->getSkinNo()));
  EXPECT_EQ(fig->getMyData(), other);
  // The visit ends; the next spawn reuses the figure, still as that customer.
  ticks(24 * 2);
  startAt(fig, "out_p", {"out_start_1"});
  ticks(24 * 3);
  ASSERT_FALSE(fig->isActive());
  scene->floor->chairs_stats[0] = 0;
  // With a chair free and the counter one short of the span, the very next step spawns a customer,
  // and the idle figure is the one taken.
  scene->floor->delay_cnt = OfficeFloor::SPAWN_SPAN - 1;
  runtime->step();
  ASSERT_TRUE(fig->isStarted());
  EXPECT_EQ(fig->getMyData(), other);
  ticks(24 * 3);  // on its way in, down the screen
  EXPECT_TRUE(showsSkin(other->getSkinNo()));
}

TEST_F(FigureTest, ACustomerSentToTheCounterHasItsPortraitsDecodedBeforeItSits) {
  scene->floor->chairs_stats[0] = 0;
  scene->floor->delay_cnt = OfficeFloor::SPAWN_SPAN - 1;
  runtime->step();
  Charactor* customer = nullptr;
  for (auto& c : scene->floor->charactors())
    if (c->isStarted()) customer = c.get();
  ASSERT_NE(customer, nullptr);
  std::string skin = "R_" + std::to_string(customer->getMyData()->getSkinNo());
  // Decoded pictures are kept for the whole process, so an earlier test may have loaded these
  // portraits already and preloading could not be seen.
  if (platform::BitmapData::held(skin + "_1") || platform::BitmapData::held(skin + "_4"))
    GTEST_SKIP() << "this process showed the portrait already";
  // Calm customers get portraits 1 and 2 ready, angry ones portrait 4. The spawn may give either
  // kind, so the expectations follow isAngry.
  EXPECT_EQ(platform::BitmapData::preloading(skin + "_1"), !customer->isAngry);
  EXPECT_EQ(platform::BitmapData::preloading(skin + "_2"), !customer->isAngry);
  EXPECT_EQ(platform::BitmapData::preloading(skin + "_4"), customer->isAngry);
  // Allows up to 960 ticks, 40 seconds, for the walk to the counter and stops as soon as the
  // ledger names a customer.
  for (int i = 0; i < 24 * 40 && !scene->ledger.front_charactor; ++i) runtime->step();
  ASSERT_EQ(scene->ledger.front_charactor, customer);
  // The talk showed the portrait it had waiting.
  std::string shown = skin + (customer->isAngry ? "_4" : "_1");
  EXPECT_TRUE(platform::BitmapData::held(shown));
  EXPECT_FALSE(platform::BitmapData::preloading(shown));
}

TEST_F(FigureTest, AngryWithoutAPropertyIsAProgrammingError) {
  // Without a property an angry customer has nothing to complain about, so _start() throws instead
  // of sending it in.
  EXPECT_THROW(fig->_start(true, nullptr), std::runtime_error);
}

TEST_F(FigureTest, EmotionPatternsPickTheirClips) {
  // Indexed by pattern number: 0 clears the emotion, and patterns 2 and 3 share one clip.
  const char* expected[] = {nullptr, "Emo_1", "Emo_2", "Emo_2", "Emo_4", "Emo_5"};
  for (int p = 0; p <= 5; ++p) {
    fig->setEmotion(p);
    if (!expected[p]) {
      EXPECT_EQ(fig->emotion(), nullptr);
      continue;
    }
    ASSERT_NE(fig->emotion(), nullptr);
    EXPECT_EQ(fig->emotion()->name, expected[p]);
    // A negative y puts the clip above the figure's own origin.
    EXPECT_LT(fig->emotion()->y, 0);
  }
}

// Built on DayFixture directly, so the chairs stay free and a first customer can arrive within the
// 12 seconds. One pixel is then probed for the talk board's colour.
TEST_F(DayFixture, OfficeScreenshot) {
  startDay();
  ticks(24 * 12);
  expectScreenshot(*runtime, std::string(KANO_BINARY_DIR) + "/day_office.png",
                   {{300, 760, 0xFFF6E5, "the first customer's talk board"}});
}
