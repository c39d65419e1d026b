// Headless pictures of the counter, press and result popups over the office.
#include "CounterFixture.h"
#include "ScreenProbe.h"

namespace {
std::string shot(const std::string& name) { return std::string(KANO_BINARY_DIR) + "/" + name + ".png"; }
}  // namespace

TEST_F(CounterFixture, PopupScreenshots) {
  open("100,50,30,40", {3, 2});
  ticks(24 * 3);
  arrive();
  ticks(2);
  // A probe gives a position in the picture, the colour expected there and what it belongs to.
  expectScreenshot(*runtime, shot("counter_talk"), {{200, 760, 0xFFF6E5, "the talk board's paper"}});
  tap("talk_pop._bg");
  ticks(32);
  expectScreenshot(*runtime, shot("counter_price"), {{400, 645, 0x2D9C59, "the 1x button, money green"},
                                                     {200, 850, 0xD9433B, "the 3x button, warning red"},
                                                     {560, 640, 0xB7793E, "the throw-out button, wood"}});
  // At 50% this may succeed or fail; the probe below sits on the board's paper, which is there
  // either way.
  tap("select_pop.btn2");
  ticks(30);
  expectScreenshot(*runtime, shot("counter_board"), {{480, 100, 0xFFF6E5, "the result board's paper"}});
  tap("talk_pop._bg");
  // Set by hand instead of waiting for a draw. The press rate of 40 given to open() matters too,
  // since a closing row of 0 calls the visit off.
  scene->ledger.willBossyuFlg = true;
  flow->call_dayEnd();
  for (int i = 0; i < 24 * 40 && !flow->bossyu_pop()->isStart(); ++i) runtime->step();
  tap("bossyu_pop");
  // The reveal has brought out the close button after 122 ticks; 124 leave a small margin.
  ticks(24 * 5 + 4);
  expectScreenshot(*runtime, shot("counter_press"), {{60, 140, 0xD9433B, "the press notice's red title bar"},
                                                     {560, 470, 0xFFF6E5, "its paper"}});
  tap("bossyu_pop._dialog.close_btn");
  tap("bossyu_pop");
  ticks(30);
  expectScreenshot(*runtime, shot("counter_banner"), {{100, 445, 0x7A4B22, "the closing banner's dark wood"}});
  // With the 30 above, 33 make up the banner's 63 ticks; the other 73 let the result build up.
  ticks(33 + 73);
  expectScreenshot(*runtime, shot("counter_result"), {{60, 270, 0x7A4B22, "the result's title bar"},
                                                      {100, 350, 0xFFF6E5, "its paper"}});
  tap("result_pop.log_btn");
  ticks(14);
  expectScreenshot(*runtime, shot("counter_log"), {{400, 450, 0xFFF6E5, "the log's paper"}});
}
