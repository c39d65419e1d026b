/*
 * Drives the tutorial overlay page by page on a fake host and checks where it opens, where each
 * step leads and which flags are stored. callTutorial() and its section variants open a page,
 * dialog taps or _next() turn pages, and _nextStepOnly() plays the part of the guided control
 * being used. The result shows in page(), the arrow's target, the visible parts and the host's
 * counts of ends and closes. Many tests check flag() or saved() to tell a value that is merely set
 * from one that has been written out.
 */
#include <gtest/gtest.h>

#include "tutorial/TutorialFixture.h"

namespace {
using Kind = TutorialHost::Kind;
using F = TutorialFlags;
const char* const kAll[] = {F::TITLE, F::STANDBY, F::SEARCH, F::WAIT, F::SELL,
                            F::ANGRY, F::GAME,    F::GUMBLE, F::HENSAI, F::ALL};

class TutorialPopTest : public TutorialFixture {
 protected:
  // The dialog leaves the guided control and the arrow in view.
  void expectClearOfDialog(platform::DisplayObject* target) {
    ASSERT_NE(target, nullptr);
    auto dialog = pop().find("_dialog")->getBounds(nullptr);
    // Both bounds are taken in the same global space, so an empty intersection means that the two
    // do not overlap on screen.
    EXPECT_TRUE(dialog.intersected(target->getBounds(nullptr)).empty()) << "the dialog covers " << target->name;
    auto arrow = pop().find("yajirushi")->getBounds(nullptr);
    EXPECT_TRUE(dialog.intersected(arrow).empty()) << "the dialog covers the arrow at " << target->name;
  }
};

TEST_F(TutorialPopTest, AFreshStoreGetsItsTenFlagsWithoutAFlush) {
  place(Kind::Title, "TitleScene");
  for (auto* key : kAll) {
    EXPECT_TRUE(store->has(key)) << key;
    // HENSAI alone starts at 1, so that scenario counts as done from the start. The other nine
    // start at 0.
    EXPECT_EQ(flag(key), std::string(key) == F::HENSAI ? 1 : 0) << key;
    // saved() gives -1 because setting up the flags writes nothing out. A 0 here would mean that
    // they had been flushed.
    EXPECT_EQ(saved(key), -1) << key << " reached the disk";
  }
  EXPECT_FALSE(pop().showing());
}

TEST_F(TutorialPopTest, TheTitleWalksToItsStartButtonAndTheGuidedTapFinishesIt) {
  auto& title = place(Kind::Title, "TitleScene");
  auto* start = title.find("start_btn");
  ASSERT_TRUE(pop().callTutorial(title));
  EXPECT_EQ(pop().page(), 1);
  EXPECT_TRUE(shown("_bg"));
  EXPECT_FALSE(reachable(start)) << "the backdrop lets a tap through";
  tapDialog();
  tapDialog();
  EXPECT_EQ(pop().page(), 3);
  // The cue set the target inside the goto; the backdrop followed it, so the
  // guided control takes the tap and nothing hangs.
  EXPECT_EQ(pop().yajirushiTarget(), start);
  expectClearOfDialog(start);
  EXPECT_FALSE(shown("_bg"));
  EXPECT_TRUE(shown("yajirushi"));
  EXPECT_FALSE(shown("_dialog.next_btn"));
  EXPECT_TRUE(reachable(start));
  auto arrow = pop().find("yajirushi")->getBounds(nullptr);
  auto button = start->getBounds(nullptr);
  // The arrow's lower edge may overlap the button by at most 12 and may stop at most 30 above it.
  // For a button at y 700 that allows 670 to 712.
  EXPECT_LE(arrow.bottom(), button.y + 12) << "the arrow covers the button";
  EXPECT_GE(arrow.bottom(), button.y - 30) << "the arrow stops short of the button";
  EXPECT_NEAR(arrow.x + arrow.width / 2, button.x + button.width / 2, 4);
  // Dialog taps wait for the guided control: the dialog takes them and
  // ignores them, nothing beneath it is touched.
  EXPECT_TRUE(reachable(pop().find("_dialog")));
  // Cleared so that the ignored tap can be checked for silence as well as for leaving the page
  // unchanged.
  sounds.clear();
  tapDialog();
  ticks(1);
  EXPECT_EQ(pop().page(), 3);
  EXPECT_TRUE(sounds.empty());

  // Page 3 is the title's last, so using the guided control ends the scenario: the host is told,
  // the flag is saved and a later call is refused.
  pop()._nextStepOnly();
  EXPECT_EQ(title.ends, 1);
  EXPECT_EQ(saved(F::TITLE), 1);
  EXPECT_EQ(pop().yajirushiTarget(), nullptr);
  EXPECT_FALSE(pop().showing());
  EXPECT_FALSE(pop().callTutorial(title));
}

TEST_F(TutorialPopTest, ArrowCuesActOnlyOnTheHostTheyWereDrawnFor) {
  auto& title = place(Kind::Title, "TitleScene");
  // The same overlay lying on something that is no title.
  auto layer = std::make_shared<platform::MovieClip>();
  main->addChild(layer);
  // The owning pointer is taken while the overlay is still a child of the title, and it keeps the
  // object alive through the move. From here on the test uses `moved`, because pop() looks under
  // the host and would find nothing there.
  auto overlay = title.childPtr(&pop());
  Tutorial_pop& moved = *std::dynamic_pointer_cast<Tutorial_pop>(overlay);
  layer->addChild(overlay);
  ASSERT_TRUE(moved.callTutorial(title));
  // _next() is called directly, so the test does not depend on tapping a dialog that no longer
  // lies under its host.
  moved._next();
  moved._next();
  EXPECT_EQ(moved.page(), 3);
  EXPECT_EQ(moved.yajirushiTarget(), nullptr);
  EXPECT_TRUE(moved.find("_bg")->visible);
  moved._remove();
  // The overlay goes back to its host before the test ends, because TearDown reaches it through
  // host->pop().
  title.addChild(overlay);
  layer->removeFromParent();
}

TEST_F(TutorialPopTest, TheHubOpensOnThePageItsDayAndTheMarketCallFor) {
  auto& hub = place(Kind::Standby, "StandbyScene");
  ASSERT_TRUE(pop().callTutorial(hub));
  EXPECT_EQ(pop().page(), 1);
  tapDialog();
  EXPECT_EQ(pop().yajirushiTarget(), hub.find("kounyu_btn"));
  // The hub's buttons sit where the cue's middle-bottom would hide the one
  // pointed at: the dialog takes the nearest height that leaves it in view.
  EXPECT_NE(pop().find("_dialog")->y, Tutorial_pop::MIDDLE_BOTTOM_Y);
  expectClearOfDialog(hub.find("kounyu_btn"));
  // The market was pushed: the page hides and waits.
  pop()._nextStepOnly();
  EXPECT_FALSE(pop().showing());
  EXPECT_EQ(pop().yajirushiTarget(), nullptr);
  // Leaving for the market only hides the page. The hub's scenario stays unfinished, so no end is
  // reported and it can be opened again.
  EXPECT_EQ(hub.ends, 0);

  // Storing the purchase alone does not change the hub's copy.
  pop().bukkenBoughtComplete();
  ASSERT_TRUE(pop().callTutorial(hub));
  EXPECT_EQ(pop().page(), 1);
  // The overlay works from its own copy of the flags until refresh(). That is why the call above
  // still opened page 1 and the next one opens page 3.
  pop().refresh();
  ASSERT_TRUE(pop().callTutorial(hub));
  EXPECT_EQ(pop().page(), 3);
  tapDialog();
  tapDialog();
  EXPECT_EQ(pop().page(), 5);
  EXPECT_EQ(pop().yajirushiTarget(), hub.find("work_btn"));
  pop()._nextStepOnly();
  // Page 5 hides after the guided tap without finishing the hub, whose last page is kept for a
  // later day.
  EXPECT_EQ(flag(F::STANDBY), 0);

  // From day 2 the hub opens straight on page 6, and since that is its last page a single tap ends
  // the scenario.
  savedata->days = 2;
  ASSERT_TRUE(pop().callTutorial(hub));
  EXPECT_EQ(pop().page(), 6);
  EXPECT_TRUE(shown("_bg"));
  tapDialog();
  EXPECT_EQ(hub.ends, 1);
  EXPECT_EQ(saved(F::STANDBY), 1);
  EXPECT_FALSE(pop().callTutorial(hub));
}

TEST_F(TutorialPopTest, TheDayShowsItsThreeSectionsOnceEach) {
  // With no symbol the host carries the plain boxes. What makes it the day here is its kind, which
  // the overlay gets from tutorialKind().
  auto& day = place(Kind::Game, nullptr);
  ASSERT_TRUE(pop().callTutorial(day));
  EXPECT_EQ(pop().page(), 1);
  tapDialog();
  EXPECT_FALSE(pop().showing());
  // The waiting page reports a close and not an end, since the day is to run on after it.
  EXPECT_EQ(day.closes, 1);
  EXPECT_EQ(saved(F::WAIT), 1);
  EXPECT_FALSE(pop().callTutorial(day)) << "the waiting page shows on the first day only";

  ASSERT_TRUE(pop().callTutorialSekkyaku(day));
  EXPECT_EQ(pop().page(), 2);
  tapDialog();
  EXPECT_EQ(pop().page(), 3);
  tapDialog();
  EXPECT_FALSE(pop().showing());
  EXPECT_EQ(saved(F::SELL), 1);
  EXPECT_EQ(flag(F::GAME), 0) << "the day is done only after its claim section";
  EXPECT_FALSE(pop().callTutorialSekkyaku(day));

  ASSERT_TRUE(pop().callTutorialClaim(day));
  EXPECT_EQ(pop().page(), 4);
  tapDialog();
  EXPECT_TRUE(pop().showing()) << "a claim page before the last ended the section";
  EXPECT_EQ(pop().page(), 5);
  tapDialog();
  EXPECT_EQ(saved(F::ANGRY), 1);
  EXPECT_EQ(saved(F::GAME), 1);
  // One end comes from the sales section and one from the claim section. The waiting page added to
  // `closes` instead.
  EXPECT_EQ(day.ends, 2);
  EXPECT_FALSE(pop().callTutorialClaim(day));
  // Another host asks for the day's sections in vain.
  auto& title = place(Kind::Title, "TitleScene");
  // SELL is set back to 0 so that the refusal below comes from the kind of host and not from a
  // section already done.
  store->set(F::SELL, platform::Value(0));
  EXPECT_FALSE(pop().callTutorialSekkyaku(title));
}

TEST_F(TutorialPopTest, TheShellGameGuidesItsFirstMatchToTheWinningCup) {
  auto& gumble = place(Kind::Gumble, "GumbleScene");
  ASSERT_TRUE(pop().callTutorial(gumble));
  // Three taps lead from page 1 to page 4, the last page before the support page.
  for (int i = 0; i < 3; ++i) tapDialog();
  EXPECT_EQ(pop().page(), 4);
  tapDialog();
  EXPECT_FALSE(pop().showing());
  EXPECT_EQ(gumble.closes, 1) << "the last introduction page starts the match";

  pop().call_support();
  EXPECT_EQ(pop().page(), 5);
  // The target is the cup returned by getAnswerCup(), which is cup2 on this host. It is set
  // although the arrow itself stays hidden on this page.
  EXPECT_EQ(pop().yajirushiTarget(), gumble.find("cup2"));
  EXPECT_FALSE(shown("_bg"));
  EXPECT_FALSE(shown("yajirushi"));
  EXPECT_DOUBLE_EQ(pop().find("_dialog")->y, Tutorial_pop::MIDDLE_TOP_Y);
  // The jump from page 1 leaves no other page's text behind.
  for (int p = 1; p <= 6; ++p)
    EXPECT_EQ(shown(("_dialog._gumble.page" + std::to_string(p)).c_str()), p == 5) << "page " << p;
  pop()._nextStepOnly();
  EXPECT_FALSE(pop().showing());
  EXPECT_EQ(pop().yajirushiTarget(), nullptr);

  // The flag is saved by this call, before the after page is shown, so closing the app between the
  // two does not bring the tutorial back.
  pop().battleExperienced();
  EXPECT_EQ(saved(F::GUMBLE), 1) << "the judgement counts even if the after page is never tapped";
  pop().call_gumbleAfter();
  EXPECT_EQ(pop().page(), 6);
  EXPECT_TRUE(shown("_bg"));
  tapDialog();
  EXPECT_EQ(gumble.ends, 1);
  EXPECT_FALSE(pop().showing());
}

TEST_F(TutorialPopTest, TheMarketGuidesThePurchaseAndARestartGoesOnFromTheStore) {
  auto& market = place(Kind::Search, nullptr);
  ASSERT_TRUE(pop().callTutorial(market));
  tapDialog();
  EXPECT_EQ(pop().yajirushiTarget(), market.find("shop_1"));
  auto arrow = pop().find("yajirushi");
  // The arrow is turned over and sits below the shop. With the shop's lower edge at 400, the
  // arrow's top may lie no higher than 388.
  EXPECT_DOUBLE_EQ(arrow->rotation, 180);
  EXPECT_GE(arrow->getBounds(nullptr).y, market.find("shop_1")->getBounds(nullptr).bottom() - 12);
  // The pages with an arrow ignore dialog taps, so the test moves on with _next().
  pop()._next();
  EXPECT_EQ(pop().yajirushiTarget(), market.find("shop_pop.item1"));
  expectClearOfDialog(market.find("shop_pop.item1"));
  pop()._next();
  EXPECT_EQ(pop().yajirushiTarget(), market.find("shop_pop.buy_dialog.yes_btn"));
  // The buy button's page hides first and the purchase is recorded after it. It is the second call
  // that saves SEARCH.
  pop()._nextStepOnly();
  pop().bukkenBoughtComplete();
  EXPECT_EQ(saved(F::SEARCH), 1);
  EXPECT_FALSE(pop().showing());

  // The app quits before the market's last pages; the next run loads the store.
  for (auto* key : {F::TITLE, F::WAIT}) store->set(key, platform::Value(1));
  // set() alone leaves the two flags unsaved, and the files copied below would lack them.
  store->flush();
  auto folder2 = folder / "restarted";
  std::filesystem::create_directories(folder2);
  // The copy lies inside the folder being walked, and the regular-file check keeps that subfolder
  // itself from being copied.
  for (const auto& e : std::filesystem::directory_iterator(folder))
    if (e.is_regular_file()) std::filesystem::copy_file(e.path(), folder2 / e.path().filename());
  auto reloaded = platform::Store::open("game", folder2);
  // Both pointers must change together: main->so is what the code under test is given, and `store`
  // is what flag() and saved() read.
  main->so = reloaded;
  store = reloaded;
  auto& market2 = place(Kind::Search, nullptr);
  EXPECT_FALSE(pop().callTutorial(market2)) << "the market scenario was offered again";
  auto& hub = place(Kind::Standby, "StandbyScene");
  ASSERT_TRUE(pop().callTutorial(hub));
  EXPECT_EQ(pop().page(), 3) << "the hub forgot the purchase";
  auto& day = place(Kind::Game, nullptr);
  EXPECT_FALSE(pop().callTutorial(day)) << "the waiting page came back";
  // Only WAIT was stored for the day, so its waiting page is refused while the sales section is
  // still on offer.
  EXPECT_TRUE(pop().callTutorialSekkyaku(day));
}

TEST_F(TutorialPopTest, TheMarketsLastPagesFollowThePurchaseAndTheLastScenarioMarksTheWhole) {
  auto& market = place(Kind::Search, nullptr);
  // With HENSAI at 1 from the start and SEARCH set by the purchase below, no scenario's finish
  // flag is left open. The whole still counts as done only when the market's page 6 ends.
  for (auto* key : {F::TITLE, F::STANDBY, F::GAME, F::GUMBLE}) store->set(key, platform::Value(1));
  pop().bukkenBoughtComplete();
  ASSERT_TRUE(pop().callTutorial(market));
  EXPECT_EQ(pop().page(), 5);
  EXPECT_DOUBLE_EQ(pop().find("_dialog")->y, Tutorial_pop::CENTER_Y);
  tapDialog();
  EXPECT_EQ(flag(F::ALL), 0);
  tapDialog();
  EXPECT_EQ(market.ends, 1);
  EXPECT_EQ(pop().search_compFlg, 1);
  EXPECT_EQ(saved(F::ALL), 1);
  EXPECT_FALSE(pop().callTutorial(market));
}

TEST_F(TutorialPopTest, ContractsMatchTheDrawnContent) {
  auto& lib = platform::ClipLibrary::instance();
  for (auto& c : Tutorial_pop::contracts()) {
    auto problems = platform::checkContract(lib, c);
    EXPECT_TRUE(problems.empty()) << c.symbol << ": " << (problems.empty() ? "" : problems.front());
  }
}

TEST_F(TutorialPopTest, TheArrowBlinksOnItsFirstNineteenFrames) {
  auto& title = place(Kind::Title, "TitleScene");
  pop().callTutorial(title);
  tapDialog();
  tapDialog();
  auto* arrow = pop().findAs<platform::MovieClip>("yajirushi");
  ASSERT_NE(arrow, nullptr);
  auto* shape = arrow->find("arrow");
  for (int i = 0; i < 30; ++i) {
    int f = arrow->currentFrame();
    // Visibility is checked against the clip's current frame and not the loop counter, so it does
    // not matter which frame the arrow is on when the loop starts.
    EXPECT_EQ(shape->visible, f <= 19) << "frame " << f;
    ticks(1);
  }
}
}  // namespace

// Moves or stretches the shop box before each call and checks the height the dialog takes on the
// arrow page. The box is 100 high, so the cases cover y 40 to 140, 300 to 400 and, at scale 9.6, 0
// to 960. In the last one no height can avoid the shop, and the dialog stays at the cue's own.
TEST_F(TutorialPopTest, AnArrowPageKeepsItsHeightUnlessTheDialogWouldHideTheControlOrItsArrow) {
  struct Case {
    double shopY, scaleY, dialogY;
    const char* why;
  };
  const Case cases[] = {
      {40, 1, Tutorial_pop::CENTER_Y, "shop and arrow are clear of the cue's height"},
      {300, 1, Tutorial_pop::MIDDLE_BOTTOM_Y, "the arrow below the shop would lie under the dialog"},
      {0, 9.6, Tutorial_pop::CENTER_Y, "no height is clear: the cue's own"},
  };
  auto& market = place(Kind::Search, nullptr);
  auto* shop = market.find("shop_1");
  for (const auto& c : cases) {
    shop->y = c.shopY;
    shop->scaleY = c.scaleY;
    ASSERT_TRUE(pop().callTutorial(market));
    tapDialog();
    EXPECT_EQ(pop().yajirushiTarget(), shop) << c.why;
    EXPECT_DOUBLE_EQ(pop().find("_dialog")->y, c.dialogY) << c.why;
    // The stretched shop cannot be cleared, so only the unscaled cases are checked for overlap.
    if (c.scaleY == 1) expectClearOfDialog(shop);
    // Hides the page without finishing the market, which lets the next case open the same scenario
    // on the same overlay.
    pop()._nextStepOnly();
  }
}
