#include <cmath>

#include "ClaimFixture.h"
#include "common/Utility.h"
#include "data/CharData.h"
#include "day/ClaimRoll.h"
#include "day/ClaimSettlement.h"
#include "day/Claim_pop.h"
#include "day/Gumble_pop.h"
#include "platform/clip/clip_contract.h"

namespace {
// One day's claim record as a scene would hold it. The tests read the new count and time from here
// after a roll, so the Memory has to refer to these fields, and the Day must outlive the call.
struct Day {
  int dayAngryCnt = 0;
  int lastAngHour = 8;
  int lastAngMinute = 0;
  ClaimRoll::Memory memory() { return {dayAngryCnt, lastAngHour, lastAngMinute}; }
};
}  // namespace

class ClaimRollTest : public ClaimFixture {
 protected:
  // Ten sales of property 1 to customer 3, or empty entries.
  void fillLogs(int filled) {
    auto& logs = savedata->getSellLogs();
    logs.clear();
    // Sales fill the end of the list: with filled = 3, entries 0 to 6 have customer 0, which marks
    // them empty, and 7 to 9 belong to customer 3.
    for (int i = 0; i < 10; ++i) logs.push_back(std::make_shared<SellLog>(i >= 10 - filled ? 3 : 0, 1, 1));
  }
  ClaimRoll::Result roll(Day& d, int sinyou = 80, int hour = 11, int minute = 0) {
    return ClaimRoll::roll(*savedata, *pro, sinyou, hour, minute, d.memory());
  }
};

TEST_F(ClaimRollTest, OddsDependOnReputationAndTheAfternoonWithoutAClaim) {
  struct Row {
    int sinyou, hour, cnt, den;
  };
  // Reputation sets the odds: 1 in 12 from 50 up, 1 in 9 from 30 to 49, 1 in 6 below. From 14:00 a
  // day with no claim yet uses 1 in 4 whatever the reputation; after one claim the reputation
  // counts again, as {10, 14, 1, 6} shows.
  const Row rows[] = {{80, 11, 0, 12}, {50, 11, 0, 12}, {49, 11, 0, 9}, {30, 11, 0, 9}, {29, 11, 0, 6},
                      {0, 13, 0, 6},   {80, 14, 0, 4},  {10, 14, 0, 4}, {10, 14, 1, 6}, {80, 15, 2, 12}};
  for (auto& r : rows)
    EXPECT_EQ(ClaimRoll::denominator(r.sinyou, r.hour, r.cnt), r.den) << r.sinyou << " " << r.hour << " " << r.cnt;

  // The roll draws with those odds: 1 in 4 at 14:00, 1 in 12 in the morning.
  savedata->forcedAngryFlg = 1;
  for (auto [hour, den] : {std::pair{14, 4}, {11, 12}}) {
    int claims = 0;
    const int n = 6000;
    for (int i = 0; i < n; ++i) {
      // A claim takes its sale out of the logs, so they are refilled for each draw. The new Day
      // keeps the count and time of an earlier claim from blocking this one.
      fillLogs(10);
      Day d;
      claims += roll(d, 80, hour).angry ? 1 : 0;
    }
    // Over 6000 draws the spread of the share is about 0.006 at 1 in 4 and less at 1 in 12, so
    // 0.02 leaves room for chance and still tells the two odds apart.
    EXPECT_NEAR(claims / double(n), 1.0 / den, 0.02) << hour;
  }
}

TEST_F(ClaimRollTest, ANewGameHasNoClaimUntilASaleAndForcingWaitsForDayTwo) {
  // A new game: ten empty entries, so nothing even when forced.
  ASSERT_EQ(savedata->getSellLogs().size(), 10u);
  savedata->days = 2;
  Day d;
  for (int i = 0; i < 50; ++i) EXPECT_FALSE(roll(d).angry);
  // Drawing empty entries must not use up the forced claim, so the flag stays 0 for a later
  // customer.
  EXPECT_EQ(savedata->forcedAngryFlg, 0);
  EXPECT_EQ(d.dayAngryCnt, 0);

  // Day 1 with sales: the ordinary odds, not forcing.
  fillLogs(10);
  savedata->days = 1;
  int claims = 0;
  for (int i = 0; i < 40; ++i) {
    Day fresh;
    fillLogs(10);
    savedata->forcedAngryFlg = 0;
    claims += roll(fresh).angry ? 1 : 0;
  }
  // Forcing would make all 40 rolls claims, while odds of 1 in 12 give about 3.
  EXPECT_LT(claims, 20);
}

TEST_F(ClaimRollTest, ForcedFirstClaimTakesTheSaleAndTheBuyersIdentity) {
  savedata->days = 2;
  // Seven of the ten entries are empty, so the forced draw often misses at first. The loop below
  // repeats it, one minute later each time.
  fillLogs(3);
  Day d;
  int emptyDraws = 0;
  ClaimRoll::Result r;
  // An empty entry drawn means no claim, and the next customer is forced again.
  while (!(r = roll(d, 80, 10, 12 + emptyDraws)).angry && emptyDraws < 100) {
    ++emptyDraws;
    EXPECT_EQ(savedata->getSellLogs().size(), 10u);
    EXPECT_EQ(savedata->forcedAngryFlg, 0);
  }
  ASSERT_TRUE(r.angry);
  ASSERT_NE(r.bukken, nullptr);
  ASSERT_NE(r.buyer, nullptr);
  EXPECT_EQ(r.bukken->getBukkenName(), "青葉荘");
  EXPECT_EQ(r.buyer->getDataIndex(), 3);
  // The sale behind the claim is removed, so the same sale cannot be complained about twice;
  // misses left all ten in place.
  EXPECT_EQ(savedata->getSellLogs().size(), 9u);
  EXPECT_EQ(savedata->forcedAngryFlg, 1);
  EXPECT_FALSE(savedata->getForceBattle());
  EXPECT_EQ(d.dayAngryCnt, 1);
  EXPECT_EQ(d.lastAngHour, 10);
  // The record keeps the time of the roll that succeeded: after two misses, that is the third
  // call, at 10:14.
  EXPECT_EQ(d.lastAngMinute, 12 + emptyDraws);
}

TEST_F(ClaimRollTest, VetoesWinOverForcing) {
  savedata->days = 5;
  // With forcing still open and every entry a sale, each roll would give a claim unless a veto
  // stops it.
  savedata->forcedAngryFlg = 0;
  fillLogs(10);
  Day d;
  d.dayAngryCnt = 1;
  d.lastAngHour = 10;
  d.lastAngMinute = 30;
  struct Row {
    int hour, minute;
    bool claim;
  };
  // The last claim was at 10:30. A full 60 minutes later is still refused, and 11:31 is the first
  // minute allowed.
  const Row rows[] = {{10, 59, false}, {11, 0, false}, {11, 30, false}, {11, 31, true}};
  for (auto& r : rows) {
    // A successful roll writes to the record, so each row works on its own copy.
    Day copy = d;
    EXPECT_EQ(roll(copy, 80, r.hour, r.minute).angry, r.claim) << r.hour << ":" << r.minute;
  }
  // The fifth claim of a day never comes.
  fillLogs(10);
  d.dayAngryCnt = ClaimRoll::ANGRY_LIMIT;
  // Moves the last claim back to 8:30, far enough from 15:00 that the one-hour rule plays no part.
  // The full log afterwards shows that no sale was taken.
  d.lastAngHour = 8;
  EXPECT_FALSE(roll(d, 80, 15, 0).angry);
  EXPECT_EQ(savedata->getSellLogs().size(), 10u);
}

TEST_F(ClaimRollTest, StakeAndSettlement) {
  auto bukken = pro->getSingleBukkenData(1, 1);  // sell 120
  // The reward is five times the sell value, 5 x 120 = 600, and forClaim() multiplies it by the
  // day's factor, here 2.
  EXPECT_EQ(AnteData::getBattleReward(*bukken), 600);
  auto ante = AnteData::forClaim(bukken, 2);
  ASSERT_NE(ante, nullptr);
  EXPECT_EQ(ante->reward, 1200);
  EXPECT_EQ(ante->penalty, 25);
  EXPECT_EQ(AnteData::forClaim(pro->getSingleBukkenData(1, 2), 3)->reward, 600);  // floor(5 x 40 x 3)

  struct Row {
    int sinyouBefore;
    bool won;
    int sinyouAfter;
    std::int64_t gain;
  };
  // Reputation moves by 25 and stays within 0 to 100: 90 ends at 100 and 10 at 0. A win pays the
  // reward; a loss costs reputation but no money.
  const Row rows[] = {{50, true, 75, 1200}, {90, true, 100, 1200}, {10, false, 0, 0}, {60, false, 35, 0}};
  for (auto& r : rows) {
    savedata->setMoney(1000);
    double money = 1000;
    std::int64_t coin = 7;
    int sinyou = r.sinyouBefore;
    auto out = ClaimSettlement::settle(ante.get(), r.won, *savedata, money, coin, sinyou);
    EXPECT_TRUE(out.settled);
    // henka is the change before the limits apply: going from 90 to 100 still reports 25.
    EXPECT_EQ(out.henka, r.won ? 25 : -25) << "the banner shows the full 25";
    EXPECT_EQ(sinyou, r.sinyouAfter);
    EXPECT_EQ(out.money, r.gain);
    EXPECT_DOUBLE_EQ(money, 1000.0 + static_cast<double>(r.gain));
    EXPECT_DOUBLE_EQ(savedata->getMoney(), 1000.0 + static_cast<double>(r.gain));
    // The gain goes to three places: the running money, the saved money and the coin count, which
    // rises from 7 to 1207 on a win.
    EXPECT_EQ(coin, 7 + r.gain);
  }
  // No stake: nothing changes.
  double money = 5;
  std::int64_t coin = 0;
  int sinyou = 40;
  EXPECT_FALSE(ClaimSettlement::settle(nullptr, true, *savedata, money, coin, sinyou).settled);
  EXPECT_EQ(sinyou, 40);
  EXPECT_EQ(money, 5);
}

TEST_F(ClaimRollTest, AClaimerWithoutAPropertyIsAProgrammingError) {
  // In a debug build the statement must die with this message. With NDEBUG it simply runs, and the
  // inner check expects a null stake.
  EXPECT_DEBUG_DEATH(
      { EXPECT_EQ(AnteData::forClaim(nullptr, 1), nullptr); }, "怒っているのに理由となる物件がない！");
}

class ClaimPopTest : public ClaimFixture {
 protected:
  void SetUp() override {
    ClaimFixture::SetUp();
    // Made directly and not through the scene controller, so the fixture's day pointer stays null
    // in these tests. The popup has to hang under the host before _init() is given both.
    host = std::make_shared<StandInDay>(*main);
    main->addChild(host);
    pop = std::make_shared<Claim_pop>();
    host->addChild(pop);
    pop->_init(*host, *main);
  }
  void TearDown() override {
    // The popup lets go first, while its host and the application root are both still there.
    pop->_remove();
    host->removeFromParent();
    ClaimFixture::TearDown();
  }
  void start(int bukkenIndex = 1) {
    auto b = pro->getSingleBukkenData(1, bukkenIndex);
    // A factor of 2 makes property 1's stake 5 x 120 x 2 = 1200, the amount the reward text is
    // checked against.
    pop->_start(pro->getCharNoByIndex(3), AnteData::forClaim(b, 2), b);
  }
  std::shared_ptr<StandInDay> host;
  std::shared_ptr<Claim_pop> pop;
};

TEST_F(ClaimPopTest, ClaimLineByGenreFillsTheFirstKeysOnly) {
  auto c = pro->getCharNoByIndex(3);
  struct Row {
    int index;
    const char* line;
  };
  // BBBB stands for the property and MMMM for its trouble. Each is replaced once, so the second
  // BBBB of the first line stays as written. Property 4 has a genre with no claim line and gives
  // an empty string.
  const Row rows[] = {{1, "青葉荘が雨漏りでBBBBは最悪"}, {2, "施設駅前店舗"}, {3, "土地の空き地が地盤沈下"}, {4, ""}};
  for (auto& r : rows) EXPECT_EQ(Claim_pop::claimLine(*c, *pro->getSingleBukkenData(1, r.index)), r.line);

  start();
  EXPECT_TRUE(pop->visible);
  EXPECT_EQ(textOf(pop.get(), "talkBox.name_txt"), "客3");
  EXPECT_EQ(textOf(pop.get(), "talkBox.job_txt"), "会社員");
  EXPECT_EQ(textOf(pop.get(), "talkBox.naiyou_txt"), "青葉荘が雨漏りでBBBBは最悪");
  EXPECT_EQ(textOf(pop.get(), "anteBox.reward_txt"), Utility::converFixYenString(1200) + "円");
  EXPECT_EQ(pop->tweet_str(), "客3｢青葉荘が雨漏りでBBBBは最悪｣");
  EXPECT_EQ(host->sounds.back(), "e11");
}

TEST_F(ClaimPopTest, TapLiftsTheSpeechThenTheMenuShowsAndFurtherTapsDoNothing) {
  start();
  auto* talk = pop->find("talkBox");
  // Read before the tap, since the speech box is later expected exactly 200 px above this place.
  double rest = talk->y;
  EXPECT_FALSE(pop->find("battle_btn")->visible);
  ticks(5);
  EXPECT_EQ(pop->currentFrame(), 1) << "the popup waits for a tap";
  tapAt(pop->find("_bg"));
  EXPECT_TRUE(pop->charTweenPlaying());
  // Seven ticks are enough for the menu to appear; ten more bring the clip to its stop frame and
  // finish the fades.
  ticks(7);
  EXPECT_TRUE(pop->find("battle_btn")->visible);
  EXPECT_EQ(host->tutorialClaims, 1);
  ticks(10);
  EXPECT_EQ(pop->currentFrame(), Claim_pop::STOP_FRAME);
  EXPECT_FALSE(pop->isPlaying());
  EXPECT_NEAR(talk->y, rest - 200, 0.01);
  EXPECT_DOUBLE_EQ(talk->alpha, 1);
  EXPECT_DOUBLE_EQ(pop->find("battle_btn")->alpha, 1);
  // A tap on the background once the menu is up must neither sound a click nor move the clip on,
  // so the count is taken before it.
  auto clicks = count(host->sounds, "click");
  tapAt(pop->find("_bg"));
  EXPECT_EQ(count(host->sounds, "click"), clicks);
  EXPECT_EQ(pop->currentFrame(), Claim_pop::STOP_FRAME);

  auto out = std::string(KANO_BINARY_DIR) + "/claim_pop.png";
  EXPECT_TRUE(runtime->screenshot(out));

  tapAt(pop->find("battle_btn"));
  EXPECT_EQ(host->gotoGumbles, 1);
  // Closing parks the popup at x = 3000, off the stage, as well as hiding it.
  EXPECT_EQ(pop->x, 3000);
  EXPECT_FALSE(pop->visible) << "closed as every popup closes";
  EXPECT_FALSE(pop->find("_effect")->visible);
}

TEST_F(ClaimPopTest, RefusingThrowsTheClaimerOut) {
  start();
  tapAt(pop->find("_bg"));
  ticks(12);
  tapAt(pop->find("deny_btn"));
  // Refusing reports choice 0 to the host exactly once and never asks for the shell game.
  EXPECT_EQ(host->selectEnds, std::vector<int>{0});
  EXPECT_EQ(host->gotoGumbles, 0);
  EXPECT_EQ(pop->x, 3000);
  EXPECT_FALSE(pop->visible);
  auto* fx = pop->findAs<platform::MovieClip>("_effect");
  EXPECT_FALSE(fx->visible);
  EXPECT_FALSE(fx->isPlaying()) << "its effect does not loop on off-stage";
  // A second claim of the day opens it afresh.
  start();
  // The same popup object serves every claim, so _start() has to undo what closing hid.
  EXPECT_TRUE(pop->visible);
  EXPECT_TRUE(fx->visible);
}

TEST_F(ClaimPopTest, ContractsMatchTheDrawnContent) {
  auto& lib = platform::ClipLibrary::instance();
  // Gathers the contracts of the claim popup, the shell game scene and its own popup, so that one
  // loop checks them all against the drawn clips.
  std::vector<platform::ClipContract> all = Claim_pop::contracts();
  for (auto& c : GumbleScene::contracts()) all.push_back(c);
  for (auto& c : Gumble_pop::contracts()) all.push_back(c);
  for (auto& c : all) {
    auto problems = platform::checkContract(lib, c);
    EXPECT_TRUE(problems.empty()) << c.symbol << ": " << (problems.empty() ? "" : problems.front());
  }
}
