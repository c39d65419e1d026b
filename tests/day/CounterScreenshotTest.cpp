// Headless pictures of the counter, press and result popups over the office.
#include "CounterFixture.h"

namespace {
std::string shot(const std::string& name) { return std::string(KANO_BINARY_DIR) + "/" + name + ".png"; }
}  // namespace

TEST_F(CounterFixture, PopupScreenshots) {
  open("100,50,30,40", {3, 2});
  ticks(24 * 3);
  arrive();
  ticks(2);
  EXPECT_TRUE(runtime->screenshot(shot("counter_talk")));
  tap("talk_pop._bg");
  ticks(32);
  EXPECT_TRUE(runtime->screenshot(shot("counter_price")));
  tap("select_pop.btn2");
  ticks(30);
  EXPECT_TRUE(runtime->screenshot(shot("counter_board")));
  tap("talk_pop._bg");
  scene->ledger.willBossyuFlg = true;
  flow->call_dayEnd();
  for (int i = 0; i < 24 * 40 && !flow->bossyu_pop()->isStart(); ++i) runtime->step();
  tap("bossyu_pop");
  ticks(24 * 5 + 4);
  EXPECT_TRUE(runtime->screenshot(shot("counter_press")));
  tap("bossyu_pop._dialog.close_btn");
  tap("bossyu_pop");
  ticks(30);
  EXPECT_TRUE(runtime->screenshot(shot("counter_banner")));
  ticks(33 + 73);
  EXPECT_TRUE(runtime->screenshot(shot("counter_result")));
  tap("result_pop.log_btn");
  ticks(14);
  EXPECT_TRUE(runtime->screenshot(shot("counter_log")));
}
