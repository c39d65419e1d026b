#pragma once
// The tutorial's page rules on plain values: which page a scenario opens on,
// what a tap on a page leads to, and which flag each ending writes.

enum class TutorialScenario { Title, Standby, Search, Game, Gumble, Hensai };

// The page layout of one scenario's clip (label frames 0 when it has none).
struct TutorialPages {
  int last = 1;
  int firstLabel = 0;
  int secondLabel = 0;
};

// What going on from a page does.
struct TutorialStep {
  enum class Kind {
    NextPage,      // show the following page
    End,           // finish the scenario
    CloseForPlay,  // hide and let the host's play go on
    Hide,          // hide, waiting for the host
  };
  Kind kind = Kind::NextPage;
  // A section flag set before the step (nullptr: none).
  const char* flag = nullptr;

  bool operator==(const TutorialStep&) const = default;
};

namespace TutorialWalk {

const char* nameOf(TutorialScenario s);

// The hub's first page: from day 2 the second label's; on day 1 page 1
// until the market scenario is done, then the first label's.
int standbyFirstPage(int days, bool searchDone, const TutorialPages& pages);

TutorialStep next(TutorialScenario s, int page, const TutorialPages& pages);

// The flag a finished scenario sets; the day's only once both its sections are done.
const char* finishFlag(TutorialScenario s, bool sellDone, bool angryDone);

}  // namespace TutorialWalk
