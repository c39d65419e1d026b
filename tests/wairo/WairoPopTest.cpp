/*
 * Checks the bribe screen from offer to exit: the price and chance shown, paying and being
 * refused, the newspaper that follows a payment, and the ways of leaving. Tests open the screen
 * with a given credit and money, tap its buttons, and step time with ticks() because the paper and
 * the exit take several ticks. They then compare savedata, the sounds and the ad's state.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "WairoFixture.h"
#include "ads/Ad.h"
#include "platform/clip/clip_library.h"

namespace {
std::string lower(std::string s) {
  // tolower is undefined for negative values other than EOF, so each char goes through unsigned
  // char first. The colour check can then ignore the case of the hex digits.
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}
}  // namespace

TEST_F(WairoFixture, ContractsMatchTheDrawnContent) {
  auto& lib = platform::ClipLibrary::instance();
  for (auto& c : Wairo_pop::contracts()) {
    auto problems = platform::checkContract(lib, c);
    EXPECT_TRUE(problems.empty()) << c.symbol << ": " << (problems.empty() ? "" : problems.front());
  }
}

TEST_F(WairoFixture, OfferShowsPriceAndPressChanceForTheReputation) {
  open(60, 500);
  EXPECT_EQ(wairo->cost, 120);  // 1000 / 5 = 200, at 0.6
  EXPECT_EQ(text("_interface._dialog.value_txt"), "120万円");
  EXPECT_EQ(text("_interface._talkBox.naiyou_txt"), "お困りですか？\r誠意さえ見せていただければ私の力で評判を良くしてあげますよ・・・・。");
  // The table gives 100 - 60 = 40 for this reputation.
  EXPECT_NE(text("hasseiMC.per_txt").find("40"), std::string::npos);
  EXPECT_TRUE(lower(html("hasseiMC.per_txt")).find("#ff0000") != std::string::npos) << html("hasseiMC.per_txt");
}

TEST_F(WairoFixture, PaymentRestoresReputationSavesAndShowsTheGoodNews) {
  // The money equals the price exactly, the lowest sum that is accepted: 120 - 120 leaves 0, while
  // 119 is refused in a later test.
  open(60, 120);
  sounds.clear();
  tapAt(yes());
  EXPECT_EQ(savedata->getMoney(), 0);
  EXPECT_EQ(savedata->credit, 100);
  // Read from the store and not from savedata, to show that the payment was also saved.
  EXPECT_EQ(store->get("credit").toInt(), 100);
  EXPECT_EQ(count(sounds, "casher"), 1);
  EXPECT_EQ(wairo->closing.pushNoBtnFlg, 0);  // the bubbling panel taps counted nothing
  auto* paper = wairo->newspaper();
  ASSERT_NE(paper, nullptr);
  EXPECT_TRUE(paper->visible);
  EXPECT_EQ(paper->warnLv, Hyouban_pop::GOOD_NEWS);
  // The chance shown follows the new reputation once the paper opens.
  EXPECT_NE(text("hasseiMC.per_txt").find("40"), std::string::npos);
  ticks(10);
  // The leading space matters: a bare "0" would also be found in the old "40".
  EXPECT_NE(text("hasseiMC.per_txt").find(" 0"), std::string::npos) << text("hasseiMC.per_txt");
  EXPECT_EQ(count(sounds, "trush"), 1);

  // A second payment, once the paper is closed, is refused: the reputation is already full.
  ticks(10);
  tapAt(paper->find("newspaper.close_btn"));
  ticks(10);
  ASSERT_FALSE(paper->visible);
  main->savedata->setMoney(1000);
  sounds.clear();
  tapAt(yes());
  EXPECT_EQ(savedata->getMoney(), 1000);
  // The whole list is compared, so the refusal must make this one sound and no payment sound
  // beside it.
  EXPECT_EQ(sounds.list(), std::vector<std::string>{"ng"});
}

TEST_F(WairoFixture, RefusalsWhenMoneyIsShortOrReputationFull) {
  struct Case {
    int credit;
    double money;
  };
  // The first case is one short of the price of 120. The second has ample money but a reputation
  // that is already full, so each case has a single reason for refusal.
  for (const auto& c : {Case{60, 119}, Case{100, 1000}}) {
    open(c.credit, c.money);
    sounds.clear();
    tapAt(yes());
    EXPECT_EQ(savedata->getMoney(), c.money);
    EXPECT_EQ(savedata->credit, c.credit);
    EXPECT_EQ(sounds.list(), std::vector<std::string>{"ng"});
    EXPECT_FALSE(wairo->newspaper()->visible);
    // Goes back to the hub so that the next case starts with a newly created screen.
    main->sceneController->toScene("StandbyScene", false);
    settle();
  }
}

TEST_F(WairoFixture, NoLeavesAfterThirtyOneTicksOrAtTheNextTap) {
  open(60, 500);
  tapAt(no());
  EXPECT_EQ(wairo->closing.pushNoBtnFlg, 3);
  EXPECT_EQ(text("_interface._talkBox.naiyou_txt"), "必要なときはいつでもお寄りください・・・\r\rフフフ・・・");
  // Thirty ticks must leave the screen in place with no change begun, and the single tick after
  // them starts it. Together they pin the delay to 31.
  ticks(30);
  EXPECT_EQ(main->sceneController->currentClass(), "Wairo_pop");
  EXPECT_FALSE(main->sceneController->changing());
  ticks(1);
  EXPECT_TRUE(main->sceneController->changing());
  settle();
  EXPECT_EQ(main->sceneController->currentClass(), "StandbyScene");

  // After "no" the yes button only leaves: nothing is paid.
  wairo = nullptr;
  open(60, 500);
  tapAt(no());
  tapAt(yes());
  EXPECT_TRUE(main->sceneController->changing());
  settle();
  EXPECT_EQ(savedata->getMoney(), 500);
  EXPECT_EQ(savedata->credit, 60);
}

TEST_F(WairoFixture, NewspaperCloseWaitsForTheOpenPaperAndStopsItsAd) {
  open(60, 500);
  tapAt(yes());
  auto* paper = wairo->newspaper();
  auto* close = paper->find("newspaper.close_btn");
  // After 5 ticks the paper is still opening and the tap must do nothing. The 15 further ticks
  // bring it to 20, when the button shows and the ad runs.
  ticks(5);
  tapAt(close);
  EXPECT_TRUE(paper->visible);
  ticks(15);
  EXPECT_TRUE(close->visible);
  EXPECT_EQ(main->ad_feed2->StartFlg, 1);
  sounds.clear();
  tapAt(close);
  EXPECT_EQ(count(sounds, "click"), 1);
  EXPECT_EQ(main->ad_feed2->StartFlg, 0);
  ticks(10);
  EXPECT_FALSE(paper->visible);
  EXPECT_EQ(paper->x, 3000);
}

TEST_F(WairoFixture, LeavingWithThePaperOpenLeavesNoTapOrAdBehind) {
  open(60, 500);
  tapAt(yes());
  ticks(20);
  ASSERT_EQ(main->ad_feed2->StartFlg, 1);
  // Shows that tap handlers were registered while the paper was open, since the later count of 0
  // would prove nothing if there had been none.
  const auto before = main->myClickManager->size();
  EXPECT_GT(before, 0u);
  main->sceneController->toScene("StandbyScene", false);
  settle();
  EXPECT_EQ(main->ad_feed2->StartFlg, 0);
  EXPECT_EQ(main->myClickManager->size(), 0u);
  // Lets time run on after the screen has gone, so that a timer or animation still acting on it
  // would have a chance to show itself.
  ticks(30);
}

// The hub's footer ad stays up over the bribe screen: its answer buttons sit above it.
TEST_F(WairoFixture, TheAnswerButtonsStayAboveTheFooter) {
  for (int height : {960, 1137, 1386}) {
    // Set before open(), so that the screen is laid out for this height.
    main->displaynHeight = height;
    open(50, 5000);
    expectClearOfFooter(*wairo, {"_interface._dialog.yes_btn", "_interface._dialog.no_btn"});
    main->sceneController->toTaikiFukki();
    settle();
  }
}
