#include "tutorial/TutorialWalk.h"

#include <gtest/gtest.h>

#include "tutorial/TutorialFlags.h"

namespace {
using Kind = TutorialStep::Kind;
using S = TutorialScenario;

// The shipped layouts: the hub's labels at 3 and 6, the day's at 2 and 4, the shell game's at 5.
const TutorialPages kPlain{3, 0, 0};
const TutorialPages kStandby{6, 3, 6};
const TutorialPages kGame{5, 2, 4};
const TutorialPages kGumble{6, 5, 0};

struct NextCase {
  S scenario;
  int page;
  TutorialPages pages;
  TutorialStep expected;
};

TEST(TutorialWalk, EveryPageLeadsWhereTheWalkGoes) {
  const NextCase cases[] = {
      {S::Title, 1, kPlain, {Kind::NextPage}},
      {S::Title, 3, kPlain, {Kind::End}},
      {S::Standby, 2, kStandby, {Kind::NextPage}},
      {S::Standby, 5, kStandby, {Kind::NextPage}},
      {S::Standby, 6, kStandby, {Kind::End}},
      // The waiting page lets the day run and records it.
      {S::Game, 1, kGame, {Kind::CloseForPlay, TutorialFlags::WAIT}},
      // The sales section ends on the page before the claim section.
      {S::Game, 2, kGame, {Kind::NextPage}},
      {S::Game, 3, kGame, {Kind::End, TutorialFlags::SELL}},
      // The claim section goes page by page; only its last page ends it.
      {S::Game, 4, kGame, {Kind::NextPage}},
      {S::Game, 5, kGame, {Kind::End, TutorialFlags::ANGRY}},
      {S::Game, 4, TutorialPages{7, 2, 4}, {Kind::NextPage}},
      {S::Game, 6, TutorialPages{7, 2, 4}, {Kind::NextPage}},
      {S::Game, 7, TutorialPages{7, 2, 4}, {Kind::End, TutorialFlags::ANGRY}},
      // The shell game: the introduction's last page starts the match, the
      // support page waits for the cup, the after page ends it.
      {S::Gumble, 3, kGumble, {Kind::NextPage}},
      {S::Gumble, 4, kGumble, {Kind::CloseForPlay}},
      {S::Gumble, 5, kGumble, {Kind::Hide}},
      {S::Gumble, 6, kGumble, {Kind::End}},
      {S::Search, 4, TutorialPages{6, 0, 0}, {Kind::NextPage}},
      {S::Search, 6, TutorialPages{6, 0, 0}, {Kind::End}},
  };
  for (const auto& c : cases) {
    TutorialStep got = TutorialWalk::next(c.scenario, c.page, c.pages);
    EXPECT_EQ(got.kind, c.expected.kind) << TutorialWalk::nameOf(c.scenario) << " page " << c.page;
    EXPECT_STREQ(got.flag ? got.flag : "", c.expected.flag ? c.expected.flag : "")
        << TutorialWalk::nameOf(c.scenario) << " page " << c.page;
  }
}

TEST(TutorialWalk, TheHubOpensByDayAndByTheMarket) {
  struct Case {
    int days;
    bool searchDone;
    int page;
  } cases[] = {{1, false, 1}, {1, true, 3}, {2, false, 6}, {2, true, 6}, {30, true, 6}};
  for (auto c : cases)
    EXPECT_EQ(TutorialWalk::standbyFirstPage(c.days, c.searchDone, kStandby), c.page)
        << "day " << c.days << " market " << c.searchDone;
}

TEST(TutorialWalk, TheDayIsDoneOnlyWithBothSections) {
  EXPECT_EQ(TutorialWalk::finishFlag(S::Game, true, false), nullptr);
  EXPECT_EQ(TutorialWalk::finishFlag(S::Game, false, true), nullptr);
  EXPECT_STREQ(TutorialWalk::finishFlag(S::Game, true, true), TutorialFlags::GAME);
  EXPECT_STREQ(TutorialWalk::finishFlag(S::Hensai, false, false), TutorialFlags::HENSAI);
  EXPECT_STREQ(TutorialWalk::finishFlag(S::Search, false, false), TutorialFlags::SEARCH);
}

}  // namespace
