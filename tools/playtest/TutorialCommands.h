#pragma once
// Playtest commands that follow the tutorial overlay. One script plays both a
// new player and a returning one: which run this is comes from the store at
// launch (`tutorialCompFlg`). In the guided run each command checks the page,
// the arrow and the gating; in the returning run it checks that no overlay has
// shown since launch, and a guided tap is an ordinary tap.
//   tutorial-page SCENARIO PAGE [MAX]  the overlay shows that page (waits up to MAX frames)
//   tutorial-next [PATH]   tap the dialog of a page without an arrow (a click, then the next page);
//                          in the returning run tap PATH instead, if given (what goes on there)
//   tap-guided PATH        PATH is the arrow's target, neither it nor the arrow lies under the
//                          dialog, a tap at its centre reaches it; then tap it
//   tap-gated PATH         tap PATH while the arrow points elsewhere: no sound, no scene change,
//                          the arrow stays (skipped in the returning run)
//   tutorial-flag KEY VALUE  the store holds VALUE under KEY (1 in the returning run); a 1 is
//                          also on disk already
//   tutorial-support       tap a wrong cup of the tutorial match: the support page aims at the
//                          winning cup (skipped in the returning run)
#include "platform/runtime/script_driver.h"

class Main;

void addTutorialCommands(platform::ScriptHooks& hooks, platform::Runtime& runtime, Main& root);
