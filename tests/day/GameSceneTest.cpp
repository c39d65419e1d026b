/*
 * Steps an office day tick by tick and checks its clock, door, seats, routes, cash machine, gauge,
 * closing and teardown. Apart from the press draw, which builds its own scenes, the tests begin
 * with startDay(), which loads the tables and starts the scene that leads to ledger, floor, header
 * and atm. A test then lets the ticks run or writes counters such as _hour, delay_cnt and
 * front_stats directly, to stand just before the moment it checks. The numbers rest on 24 ticks a
 * second, 6 ticks to a clock minute (3 in quick mode) and 45 ticks between two attempts to let a
 * customer in.
 */
#include <algorithm>
#include <functional>

#include "DayFixture.h"
#include "platform/text/text_field.h"
#include "platform/time/random.h"
#include "platform/tween/tween_manager.h"

namespace {
// Counts from the opening hour: 10:15 gives 15, 12:00 gives 120.
int minutesOf(const GameScene& s) { return (s.ledger._hour - GameScene::START_HOUR) * 60 + s.ledger._minute; }
}  // namespace

TEST_F(DayFixture, ClockSpawnAndDoorTiming) {
  startDay();
  // tick -> minutes on the clock, customers in a visit
  struct Row {
    int tick, minutes, inVisit;
  };
  // Six ticks make a minute, rounded down: 44 / 6 is 7 and 90 / 6 is 15. The pairs 44/45 and 89/90
  // stand on either side of a customer's entry. Ticks have to rise from row to row.
  const Row rows[] = {{5, 0, 0}, {6, 1, 0}, {44, 7, 0}, {45, 7, 1}, {89, 14, 1}, {90, 15, 2}};
  int at = 0;
  for (auto& r : rows) {
    ticks(r.tick - at);
    at = r.tick;
    EXPECT_EQ(minutesOf(*scene), r.minutes) << "tick " << r.tick;
    EXPECT_EQ(inVisit(), r.inVisit) << "tick " << r.tick;
  }
  auto* text = scene->findAs<platform::TextField>("_header.clockMC.time_txt");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), "10:15");
}

TEST_F(DayFixture, DoorOpensAFrameATickHoldsSeventyAndCloses) {
  startDay();
  auto* door = scene->floor->door();
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(door->totalFrames(), 13);
  door->_open();
  // my_loop() is called by hand, so the door moves without the rest of the office; 12 calls take
  // it from frame 1 to frame 13.
  for (int i = 0; i < 12; ++i) door->my_loop();
  EXPECT_TRUE(door->isOpen());
  // These are 69 of the 70 ticks held; the call after _open() is the seventieth and must still
  // start the closing.
  for (int i = 0; i < 69; ++i) door->my_loop();
  door->_open();  // a newcomer does not prolong the hold
  EXPECT_EQ(door->status(), Auto_Door::HELD);
  door->my_loop();
  EXPECT_EQ(door->status(), Auto_Door::CLOSING);
  // The call that ended the hold changed the status but not the frame, so five more lead from 13
  // to 8.
  for (int i = 0; i < 5; ++i) door->my_loop();
  EXPECT_EQ(door->currentFrame(), 8);
  door->_open();  // reopens from the frame it shows
  door->my_loop();
  EXPECT_EQ(door->currentFrame(), 9);
  for (int i = 0; i < 4; ++i) door->my_loop();
  EXPECT_TRUE(door->isOpen());
}

TEST_F(DayFixture, FirstCustomerWaitsAtTheDoorAndWalksStraightToTheCounter) {
  startDay();
  ticks(45);
  Charactor* c = nullptr;
  for (auto& f : scene->floor->charactors())
    if (f->isStarted()) c = f.get();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(scene->floor->chairs_stats[0], 1);
  ASSERT_EQ(c->route().back(), scene->floor->point("chair_0_p"));
  // Walk to the door, then wait there for it to open fully.
  bool waited = false;
  // The limit of 480 ticks keeps a customer stuck at the door from hanging the test.
  for (int i = 0; i < 24 * 20 && c->getNextMC() != scene->floor->point("in_p"); ++i) {
    runtime->step();
    if (c->getNextMC() == scene->floor->point("out_p") && !c->isMoving() == false && !scene->floor->isDoorOpen() &&
        scene->floor->door()->status() == Auto_Door::OPENING)
      waited = true;
  }
  EXPECT_TRUE(waited);
  // Reaching the counter seat, it is served there: the talk popup opens and the office waits.
  for (int i = 0; i < 24 * 40 && scene->ledger.front_stats == 0; ++i) runtime->step();
  EXPECT_EQ(scene->ledger.front_charactor, c);
  EXPECT_EQ(c->getSitPoint(), scene->floor->counterSeat());
  EXPECT_TRUE(scene->find("talk_pop")->visible);
  int m = scene->ledger._minute;
  ticks(24 * 30);
  EXPECT_EQ(scene->ledger._minute, m);
  EXPECT_EQ(c->getSitPoint(), scene->floor->counterSeat());
}

TEST_F(DayFixture, RoutesRunThroughTheDoor) {
  startDay();
  auto names = [&](const std::deque<platform::DisplayObject*>& r) {
    std::string s;
    for (auto* p : r) s += (s.empty() ? "" : " ") + p->name;
    return s;
  };
  auto* o1 = scene->floor->point("out_start_1");
  // The way in grows with the seat: chair_5 branches off at route_5_p, chair_3 at route_1_4_p, and
  // the counter needs turn_p as well.
  EXPECT_EQ(names(scene->floor->getRoute(o1, scene->floor->point("chair_5_p"))), "out_p in_p route_5_p chair_5_p");
  EXPECT_EQ(names(scene->floor->getRoute(o1, scene->floor->point("chair_3_p"))), "out_p in_p route_5_p route_1_4_p chair_3_p");
  EXPECT_EQ(names(scene->floor->getRoute(o1, scene->floor->point("chair_0_p"))),
            "out_p in_p route_5_p route_1_4_p turn_p chair_0_p");
  // From seat to seat the way stays inside, without out_p and in_p.
  EXPECT_EQ(names(scene->floor->getRoute(scene->floor->point("chair_5_p"), scene->floor->point("chair_0_p"))),
            "route_5_p route_1_4_p turn_p chair_0_p");
  EXPECT_EQ(names(scene->floor->getRoute(scene->floor->point("chair_2_p"), scene->floor->point("chair_0_p"))),
            "route_1_4_p turn_p chair_0_p");
  // Asked for out_p, the route still runs on to a start point outside, and either of the two will
  // do. The size is asserted first so that back() has an element to read.
  auto out = scene->floor->getRoute(scene->floor->point("chair_0_p"), scene->floor->point("out_p"));
  ASSERT_EQ(out.size(), 6u);
  EXPECT_TRUE(out.back()->name == "out_start_1" || out.back()->name == "out_start_2");
}

TEST_F(DayFixture, AllSixSeatsTakenLetsNobodyInUntilTheNextAttempt) {
  startDay();
  scene->floor->chairs_stats.fill(1);
  ticks(45);
  EXPECT_EQ(inVisit(), 0);
  // Freed just after the attempt at tick 45, seat 3 stays empty for 44 more ticks, because nobody
  // is let in between attempts.
  scene->floor->chairs_stats[3] = 0;
  ticks(44);
  EXPECT_EQ(inVisit(), 0);
  ticks(1);
  EXPECT_EQ(inVisit(), 1);
  EXPECT_EQ(scene->floor->chairs_stats[3], 1);
}

TEST_F(DayFixture, SeatReservationPrefersTheCounterThenAFreeWaitingSeat) {
  startDay();
  // getKuuseki() also reserves the seat it returns, so this call takes the counter and the five
  // below get the rest.
  EXPECT_EQ(scene->floor->getKuuseki(), scene->floor->point("chair_0_p"));
  std::vector<std::string> got;
  for (int i = 0; i < 5; ++i) got.push_back(scene->floor->getKuuseki()->name);
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<std::string>{"chair_1_p", "chair_2_p", "chair_3_p", "chair_4_p", "chair_5_p"}));
  EXPECT_EQ(scene->floor->getKuuseki(), nullptr);
}

TEST_F(DayFixture, LongestWaitingSeatedCustomerMovesUpBeforeANewcomerComes) {
  startDay();
  // Two customers sit on waiting seats; the counter is free.
  auto& pool = scene->floor->charactors();
  for (int k = 0; k < 2; ++k) {
    scene->floor->chairs_stats[static_cast<std::size_t>(2 + k)] = 1;
    auto& c = pool[static_cast<std::size_t>(k)];
    auto* approach = scene->floor->point("chair_" + std::to_string(2 + k) + "_p");
    c->x = approach->x;
    c->y = approach->y;
    // The route has one stop, where the figure already stands, so it can take its seat well within
    // the 44 ticks below.
    c->setRoute({approach});
    c->_start();
    // Puts time between the two starts, so that the first figure has waited longer.
    runtime->advanceClock(10);
  }
  scene->floor->chairs_stats[0] = 1;  // someone else at the counter meanwhile
  ticks(44);                   // both seated by now
  ASSERT_NE(pool[0]->getSitPoint(), nullptr);
  scene->floor->chairs_stats[0] = 0;
  // One below 45, so that the next step makes an attempt.
  scene->floor->delay_cnt = 44;
  runtime->step();
  // The first comer is on its way to the counter; the newcomer got a waiting seat.
  EXPECT_EQ(pool[0]->route().empty() ? pool[0]->getNextMC() : pool[0]->route().back(), scene->floor->point("chair_0_p"));
  EXPECT_EQ(pool[1]->getSitPoint(), scene->floor->point("sit_3"));
  EXPECT_EQ(inVisit(), 3);
  for (std::size_t i = 2; i < pool.size(); ++i)
    if (pool[i]->isStarted()) {
      EXPECT_NE(pool[i]->route().back(), scene->floor->point("chair_0_p"));
    }
}

TEST_F(DayFixture, LastSpawnAtFifteenFourteenAndTheDayClosesAtFive) {
  startDay();
  // Twelve ticks are traced from here: delay_cnt 38 + 6 is 44 at 15:14, the seventh tick makes the
  // attempt and sets it to 0, and the twelfth turns the clock to 15:15, after which it no longer
  // counts.
  scene->ledger._hour = 15;
  scene->ledger._minute = 13;
  scene->ledger.minuteCnt = 0;
  scene->floor->delay_cnt = 38;
  scene->floor->chairs_stats.fill(1);  // count attempts without letting anyone in
  ticks(6);                     // 15:14
  EXPECT_EQ(scene->floor->delay_cnt, 44);
  ticks(1);
  EXPECT_EQ(scene->floor->delay_cnt, 0);  // the attempt at 15:14
  ticks(5);                        // 15:15
  EXPECT_EQ(scene->ledger._minute, 15);
  int frozen = scene->floor->delay_cnt;
  ticks(200);
  EXPECT_EQ(scene->floor->delay_cnt, frozen);

  // One minute before closing with minuteCnt at 0, so the sixth tick ends the day.
  scene->ledger._hour = 16;
  scene->ledger._minute = 59;
  scene->ledger.minuteCnt = 0;
  int days = static_cast<int>(savedata->days);
  ticks(6);
  EXPECT_TRUE(scene->ledger.dayEndFlg);
  EXPECT_EQ(scene->ledger._hour, 17);
  EXPECT_EQ(savedata->days, days + 1);  // saved once
  for (auto& c : scene->floor->charactors()) EXPECT_FALSE(c->visible);
  // The closing banner, then the result, which waits for its close button.
  ticks(100);
  EXPECT_EQ(scene->ledger._hour, 17);
  EXPECT_TRUE(scene->find("result_pop")->visible);
  EXPECT_FALSE(handedOff());
}

TEST_F(DayFixture, QuickModeDayLastsTwelveSixtyTicksWithSpawnsStillFortyFiveApart) {
  startDay();
  tap("quick_btn");
  EXPECT_TRUE(scene->ledger.ksk_mode);
  EXPECT_EQ(scene->findAs<platform::MovieClip>("quick_btn")->currentLabel(), "onFrame");
  scene->floor->chairs_stats.fill(1);
  int attempts = 0;
  int ticksRun = 0;
  while (!scene->ledger.dayEndFlg && ticksRun < 3000) {
    runtime->step();
    ++ticksRun;
    // delay_cnt falls to 0 in the tick of an attempt even when all seats are taken, so attempts
    // can be counted with nobody coming in.
    if (scene->floor->delay_cnt == 0 && scene->ledger._hour < 16) ++attempts;
  }
  // From 10:00 to 17:00 there are 420 minutes, at 3 ticks each.
  EXPECT_EQ(ticksRun, 1260);
  // 15:15 comes after 315 minutes, at tick 945, before that tick's attempt: 20 attempts.
  EXPECT_EQ(attempts, 20);
}

TEST_F(DayFixture, SkipIsRefusedAtFourFiftyNineAndWithStockBelowTheQuota) {
  startDay(0, {3});
  struct Case {
    int hour, minute, contracts;
    bool heldNothing;
    bool jumps;
  };
  const Case cases[] = {
      {12, 0, 2, false, false},  // stock held, quota not met
      {12, 0, 5, false, true},   // quota met
      {16, 59, 5, false, false}, // already 16:59
      {12, 0, 0, true, true},    // nothing held
  };
  for (auto& c : cases) {
    scene->ledger._hour = c.hour;
    scene->ledger._minute = c.minute;
    scene->ledger.keiyaku_cnt = c.contracts;
    // Nothing puts the stock back, so the case that clears it has to stay last.
    if (c.heldNothing) savedata->getHaveBukkenData().clear();
    sounds.clear();
    scene->find("skipMC")->visible = true;
    tap("skipMC");
    // The case that begins at 16:59 would look like a jump, hence the check on its own hour.
    bool jumped = scene->ledger._hour == 16 && scene->ledger._minute == 59 && c.hour != 16;
    EXPECT_EQ(jumped, c.jumps) << c.hour << ":" << c.minute << " contracts " << c.contracts;
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.back(), c.jumps ? "click" : "ng");
  }
  // 2 is the counter state of a press visit; under it the hour has to stay at 12.
  scene->ledger.front_stats = 2;
  scene->ledger._hour = 12;
  tap("skipMC");
  EXPECT_EQ(scene->ledger._hour, 12);
}

TEST_F(DayFixture, PressDrawNeverBeforeDayEightAndNeverAtARateOfOne) {
  struct Case {
    int rate, day;
    bool possible;
  };
  // Each refusal has one cause: day 7 is too early even at a rate of 100, while rates 1 and 0 fail
  // on day 30, long past the first possible day.
  const Case cases[] = {{100, 7, false}, {1, 30, false}, {0, 30, false}, {100, 8, true}};
  for (auto& c : cases) {
    int drawn = 0;
    for (int seed = 0; seed < 40; ++seed) {
      if (scene) scene->_remove();  // before its game state goes
      // Forty fixed seeds vary the draws and still repeat them from run to run.
      platform::sharedRandom().seed(static_cast<std::uint32_t>(seed));
      useTables(dayTables(c.rate));
      savedata->days = c.day;
      scene = std::make_shared<GameScene>(*main);
      scene->_start();
      drawn += scene->ledger.willBossyuFlg ? 1 : 0;
    }
    if (c.possible) EXPECT_GT(drawn, 30) << "rate " << c.rate;
    else EXPECT_EQ(drawn, 0) << "rate " << c.rate << " day " << c.day;
  }
}

TEST_F(DayFixture, CashMachineLevelsUpOnTheTapAfterTheNeededCount) {
  startDay();
  ticks(10);
  double money = savedata->getMoney();
  std::vector<std::int64_t> paid;
  for (int i = 0; i < 5; ++i) {
    double before = savedata->getMoney();
    tap("atmMC");
    paid.push_back(static_cast<std::int64_t>(savedata->getMoney() - before));
    // Seven ticks let the machine cool down, so that the next tap pays again.
    ticks(7);
  }
  // Level 1 needs 3 taps: the fourth pays level 2's amount; level 2 never rises.
  EXPECT_EQ(paid, (std::vector<std::int64_t>{1, 1, 1, 5, 5}));
  EXPECT_EQ(scene->ledger.atmLv, 2);
  // 1 + 1 + 1 + 5 + 5 = 13.
  EXPECT_EQ(scene->ledger.today_coinValue, 13);
  EXPECT_DOUBLE_EQ(savedata->getMoney(), money + 13);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "powerup"), 1);
  // The fifth tap reused the first slot's clips.
  EXPECT_EQ(scene->atm->bill_itr, 1);
}

TEST_F(DayFixture, CashMachineRefusesDuringCoolDownAtTheCounterAndAfterClosing) {
  startDay();
  ticks(10);
  tap("atmMC");
  double after = savedata->getMoney();
  ticks(6);
  sounds.clear();
  tap("atmMC");
  EXPECT_DOUBLE_EQ(savedata->getMoney(), after);
  EXPECT_TRUE(sounds.empty());
  // The cool-down ends with this seventh tick, so the two refusals below come from front_stats and
  // dayEndFlg.
  ticks(1);
  scene->ledger.front_stats = 1;
  tap("atmMC");
  EXPECT_DOUBLE_EQ(savedata->getMoney(), after);
  scene->ledger.front_stats = 0;
  scene->ledger.dayEndFlg = true;
  tap("atmMC");
  EXPECT_DOUBLE_EQ(savedata->getMoney(), after);
}

TEST_F(DayFixture, SuspensionAndAPushedSceneFreezeTheTick) {
  startDay();
  ticks(30);
  int m = minutesOf(*scene);
  scene->_chudan();
  ticks(60);
  EXPECT_EQ(minutesOf(*scene), m);
  scene->_active();
  // The second hold starts without a tick in between, so m is still the minute to compare with.
  scene->_taiki();
  ticks(60);
  EXPECT_EQ(minutesOf(*scene), m);
  scene->_fukki();
  // The 30 ticks before the holds made five whole minutes, so 6 more give exactly one: the 120
  // held ticks are not made up.
  ticks(6);
  EXPECT_EQ(minutesOf(*scene), m + 1);
}

TEST_F(DayFixture, TeardownLeavesNoFiguresTweensOrTaps) {
  startDay();
  tap("quick_btn");
  ticks(300);
  std::size_t before = main->myClickManager->size();
  EXPECT_GE(before, 5u);
  std::weak_ptr<Charactor> fig = scene->floor->charactors().front();
  // Halving it gives the gauge a way to go, so that a tween is still playing at the teardown.
  scene->ledger.sinyou /= 2;
  scene->header->gauge_reload(true);
  EXPECT_GT(platform::TweenManager::instance().playingCount(), 0u);
  scene->_remove();
  // Every tap under the scene goes, the popups' with the office's.
  EXPECT_EQ(main->myClickManager->size(), 0u);
  // The scene object still exists here, so the figures, tweens and frame handler must have been
  // dropped by _remove() and not by the destructor.
  EXPECT_TRUE(scene->floor->charactors().empty());
  EXPECT_EQ(platform::TweenManager::instance().playingCount(), 0u);
  EXPECT_FALSE(runtime->stage().hasFrameHandler(scene.get(), "play_loop"));
  scene->removeFromParent();
  scene.reset();
  EXPECT_TRUE(fig.expired());
  // Steps on after the end, where a handler left behind would run into the gone scene.
  ticks(5);
}

TEST_F(DayFixture, WalkingGoesOnWhileTheDayHoldsButNotWhileTheAppIsAway) {
  struct Hold {
    const char* what;
    std::function<void(GameScene&)> hold, release;
    bool moves;
  };
  const Hold holds[] = {
      {"counter busy", [](GameScene& s) { s.ledger.front_stats = 1; }, [](GameScene& s) { s.ledger.front_stats = 0; }, true},
      {"tutorial page", [](GameScene& s) { s.ledger.front_stats = 99; }, [](GameScene& s) { s.ledger.front_stats = 0; }, true},
      {"shell game on top", [](GameScene& s) { s._taiki(); }, [](GameScene& s) { s._fukki(); }, true},
      {"app suspended",
       [this](GameScene& s) {
         s._chudan();
         runtime->setFrameRate(0);
       },
       [this](GameScene& s) {
         runtime->setFrameRate(24);
         s._active();
       },
       false},
  };
  startDay();
  // Full seats keep the attempts from sending out figures of the pool, whose first one is moved by
  // hand here.
  scene->floor->chairs_stats.fill(1);
  auto* fig = scene->floor->charactors().front().get();
  auto* a = scene->floor->point("route_1_4_p");
  for (auto& h : holds) {
    fig->x = a->x - 200;
    fig->y = a->y;
    fig->setRoute({a});
    fig->_start();
    ticks(12);  // half a second in: 50 px
    ASSERT_NEAR(a->x - fig->x, 150, 1) << h.what;
    int minutes = minutesOf(*scene);
    h.hold(*scene);
    // Figures walk 100 px a second: 200 - 50 leaves 150 at the start of the hold, and these 24
    // ticks bring it to 50, or leave it at 150 when the app is away.
    ticks(24);
    EXPECT_EQ(minutesOf(*scene), minutes) << h.what;
    EXPECT_NEAR(a->x - fig->x, h.moves ? 50 : 150, 1) << h.what;
    h.release(*scene);
    ticks(24 * 2);
    EXPECT_EQ(fig->x, a->x) << h.what;
  }
}

TEST_F(DayFixture, GaugeMovesOverOneSecondFromWhereItStands) {
  startDay();
  auto* masker = scene->find("_header.sinyouMC._masker");
  ASSERT_NE(masker, nullptr);
  scene->ledger.front_stats = 1;  // it moves while the counter result shows
  scene->ledger.sinyou = 0;
  // With false the width is set at once, which gives the empty and the full width to measure
  // against.
  scene->header->gauge_reload(false);
  ASSERT_NEAR(masker->width(), 0, 1e-9);
  scene->ledger.sinyou = 100;
  scene->header->gauge_reload(false);
  double full = masker->width();
  ASSERT_GT(full, 0);
  scene->ledger.sinyou = 0;
  scene->header->gauge_reload(true);
  ticks(12);
  EXPECT_NEAR(masker->width(), full / 2, full * 0.01);
  // A new target mid-way starts from the width shown now.
  scene->ledger.sinyou = 100;
  scene->header->gauge_reload(true);
  ticks(12);
  // Half-way from 0.5 to 1 is 0.75; a start from the empty end would give 0.5.
  EXPECT_NEAR(masker->width(), full * 0.75, full * 0.01);
  ticks(12);
  EXPECT_NEAR(masker->width(), full, 1e-9);
}

TEST_F(DayFixture, MachineShakesOneSecondByOnePixelAndRests) {
  startDay();
  auto* atm = scene->find("atmMC");
  ASSERT_NE(atm, nullptr);
  double base = atm->x;
  // One tick leads to vib_span - 1, still at rest; the next one starts the shake.
  scene->atm->vib_cnt = CashMachine::vib_span - 2;
  ticks(1);
  EXPECT_EQ(atm->x, base);
  double lo = base, hi = base;
  int moving = 0;
  for (int i = 0; i < 30; ++i) {
    runtime->step();
    lo = std::min(lo, atm->x);
    hi = std::max(hi, atm->x);
    moving += atm->x != base;
  }
  EXPECT_NEAR(hi, base + 1, 0.05);
  EXPECT_NEAR(lo, base - 1, 0.05);
  // One second is 24 ticks, but a shake also passes through its rest position, and a tick there is
  // not counted.
  EXPECT_GE(moving, 18);
  EXPECT_LE(moving, 25);
  EXPECT_EQ(atm->x, base);
}

// A day torn down before its closing save (the return after a long absence,
// or the day dropped under the shell game) leaves the game state as stored;
// a closed day keeps what its save wrote.
TEST_F(DayFixture, ADayLeftBeforeItsSaveLeavesNoTrace) {
  for (bool closed : {false, true}) {
    startDay();
    // Makes the present state the stored one, to which a day without its closing save must return.
    savedata->_save();
    double stored = savedata->getMoney();
    auto days = savedata->days;
    int held = savedata->getHaveStockData()[0];
    ticks(10);
    for (int i = 0; i < 3; ++i) {
      tap("atmMC");
      ticks(8);
    }
    ASSERT_GT(savedata->getMoney(), stored) << "the cash machine pays into the game state at once";
    savedata->getHaveStockData()[0] -= 1;
    if (closed) scene->flow->call_dayEnd();
    scene->_remove();
    // One comparison covers both rounds: the coins are gone again after the open day and kept
    // after the closed one.
    EXPECT_EQ(savedata->getMoney() > stored, closed);
    EXPECT_EQ(savedata->getHaveStockData()[0], closed ? held - 1 : held);
    EXPECT_EQ(savedata->days, closed ? days + 1 : days);
    scene->removeFromParent();
    scene.reset();
  }
}
