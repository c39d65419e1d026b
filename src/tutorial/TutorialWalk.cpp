/*
 * Decides the tutorial's page changes from plain values, without touching clips or the store.
 * Tutorial_pop passes in the current page and the clip's layout, then carries out the step it gets
 * back.
 */
#include "tutorial/TutorialWalk.h"

#include <array>
#include <utility>

#include "tutorial/TutorialFlags.h"

namespace {
constexpr std::array<std::pair<TutorialScenario, const char*>, 6> kNames{{
    {TutorialScenario::Title, "Title"},
    {TutorialScenario::Standby, "Standby"},
    {TutorialScenario::Search, "Search"},
    {TutorialScenario::Game, "Game"},
    {TutorialScenario::Gumble, "Gumble"},
    {TutorialScenario::Hensai, "Hensai"},
}};
using Kind = TutorialStep::Kind;
}  // namespace

const char* TutorialWalk::nameOf(TutorialScenario s) {
  for (auto [k, n] : kNames)
    if (k == s) return n;
  return "";
}

int TutorialWalk::standbyFirstPage(int days, bool searchDone, const TutorialPages& pages) {
  // The day outweighs the market flag: on day 2 searchDone is not looked at.
  if (days > 1) return pages.secondLabel;
  return searchDone ? pages.firstLabel : 1;
}

TutorialStep TutorialWalk::next(TutorialScenario s, int page, const TutorialPages& pages) {
  if (s == TutorialScenario::Game) {
    // Order matters here. With secondLabel 3 and last 3, page 1 closes for play, page 2 ends the
    // selling section and page 3 ends the claim section.
    if (page == 1) return {Kind::CloseForPlay, TutorialFlags::WAIT};
    if (page >= pages.last) return {Kind::End, TutorialFlags::ANGRY};
    if (page < pages.secondLabel && page + 1 == pages.secondLabel) return {Kind::End, TutorialFlags::SELL};
    return {Kind::NextPage};
  }
  if (s == TutorialScenario::Gumble) {
    // With firstLabel 5 and last 6, page 4 closes for play, page 5 hides and page 6 ends.
    if (page + 1 == pages.firstLabel) return {Kind::CloseForPlay};
    if (page == pages.firstLabel) return {Kind::Hide};
  }
  if (page >= pages.last) return {Kind::End};
  return {Kind::NextPage};
}

const char* TutorialWalk::finishFlag(TutorialScenario s, bool sellDone, bool angryDone) {
  switch (s) {
    case TutorialScenario::Title: return TutorialFlags::TITLE;
    case TutorialScenario::Standby: return TutorialFlags::STANDBY;
    case TutorialScenario::Search: return TutorialFlags::SEARCH;
    case TutorialScenario::Gumble: return TutorialFlags::GUMBLE;
    case TutorialScenario::Hensai: return TutorialFlags::HENSAI;
    // Null tells the caller to write no flag yet, as one section is still to come.
    case TutorialScenario::Game: return sellDone && angryDone ? TutorialFlags::GAME : nullptr;
  }
  return nullptr;
}
