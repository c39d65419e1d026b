/*
 * Feeds small text scripts to a ScriptDriver and checks its return code, its printed messages and
 * the effect on a headless Runtime. The driver reaches the game through ScriptHooks, which supply
 * the current scene, store values and extra commands, so the tests can fake all of these. runText
 * returns 0 on success and 1 on a failed line, unless the driver was told to keep going. Tick and
 * tap counts show which lines really ran.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "platform/display/shape.h"
#include "platform/text/text_field.h"
#include "platform/runtime/script_driver.h"

using namespace platform;

namespace {
// A scene with one button inside a panel, and hooks that answer for it. The hooks and the button's
// listener capture this, so a Fixture must stay where it was built and outlive the drivers that
// use it.
struct Fixture {
  // The options are filled in by a lambda called on the spot, because rt has to be constructed
  // with them in the initializer list.
  Fixture() : rt([] {
    RuntimeOptions o;
    o.headless = true;
    return o;
  }()) {
    scene = std::make_shared<Container>();
    scene->name = "TestScene";
    auto btn = std::make_shared<Shape>();
    btn->name = "work_btn";
    btn->beginFill(0x2e9e5b);
    btn->drawRoundRect(0, 0, 200, 88, 24);
    // With its size of 200 by 88 the button covers x 220 to 420 and y 800 to 888, so a press at
    // 300, 840 lands on it.
    btn->x = 220;
    btn->y = 800;
    btn->addEventListener(events::MouseUp, [this](Event&) { taps++; });
    auto panel = std::make_shared<Container>();
    panel->name = "panel";
    panel->addChild(btn);
    scene->addChild(panel);
    rt.stage().addChild(scene);
    hooks.currentScene = [this] { return scene.get(); };
    // The name changes at tick 10 while the scene object stays the same, which gives wait-scene
    // something to wait for.
    hooks.currentSceneName = [this] { return rt.ticks() >= 10 ? std::string("TestScene") : std::string("Other"); };
    // One integer and one string, to cover both kinds of comparison; nullopt stands for a key that
    // isn't stored.
    hooks.storeValue = [](const std::string& k) -> std::optional<Value> {
      if (k == "money") return Value(std::int64_t{1000});
      if (k == "name") return Value("カノメリア");
      return std::nullopt;
    };
  }
  Runtime rt;
  std::shared_ptr<Container> scene;
  ScriptHooks hooks;
  int taps = 0;
};
}  // namespace

TEST(ScriptDriver, PlaysCommandsAndChecksExpectations) {
  Fixture f;
  std::ostringstream out;
  ScriptDriver d(f.rt, f.hooks, out);
  int rc = d.runText(
      "# a comment\n"
      "ticks 3\n"
      "tap panel.work_btn\n"
      "press 300 840\nrelease 300 840\n"
      "wait-scene TestScene 20\n"
      "expect-store money 1000\n"
      "expect-store name カノメリア\n"
      "expect-visible panel.work_btn\n"
      "quit\n"
      "ticks 1000\n",
      "t.txt");
  // The named tap and the press with its release make two taps and use no ticks. Three ticks are
  // played first, wait-scene adds seven to reach tick 10, and quit ends the script before the 1000
  // ticks after it.
  EXPECT_EQ(rc, 0) << out.str();
  EXPECT_EQ(f.taps, 2);
  EXPECT_EQ(f.rt.ticks(), 10u);
}

TEST(ScriptDriver, ToolCommandsRunWithTheirWords) {
  Fixture f;
  std::vector<std::string> seen;
  // A tool command gets the words after its name. An empty string means success; other text
  // becomes the failure message.
  f.hooks.commands["tap-cup"] = [&](const std::vector<std::string>& args) {
    seen = args;
    return args.empty() ? std::string("tap-cup needs a cup") : std::string();
  };
  std::ostringstream out;
  ScriptDriver d(f.rt, f.hooks, out);
  EXPECT_EQ(d.runText("tap-cup right now\n", "t.txt"), 0) << out.str();
  EXPECT_EQ(seen, (std::vector<std::string>{"right", "now"}));
  EXPECT_EQ(d.runText("tap-cup\n", "t.txt"), 1);
  EXPECT_NE(out.str().find("t.txt:1: FAILED: tap-cup needs a cup"), std::string::npos);
}

TEST(ScriptDriver, FailuresNameTheLine) {
  struct Case {
    const char* script;
    const char* expect;
  };
  // Each case gets a fresh Fixture, so ticks start at 0 and five of them still leave the scene
  // named Other. The messages are matched in part, and only the first case checks the file and
  // line prefix.
  for (const Case& c : {Case{"ticks 1\nexpect-store money 5\n", "t.txt:2: FAILED: store 'money' is 1000, expected 5"},
                        Case{"tap panel.nothing\n", "no object 'panel.nothing'"},
                        Case{"wait-scene Elsewhere 5\n", "scene 'Elsewhere' not reached in 5 ticks"},
                        Case{"fly away\n", "unknown command 'fly'"},
                        Case{"expect-hidden panel.work_btn\n", "is visible"}}) {
    Fixture f;
    std::ostringstream out;
    ScriptDriver d(f.rt, f.hooks, out);
    EXPECT_EQ(d.runText(c.script, "t.txt"), 1);
    EXPECT_NE(out.str().find(c.expect), std::string::npos) << out.str();
  }
}

TEST(ScriptDriver, RepeatBlocksRunTheirLinesNTimesAndNest) {
  Fixture f;
  std::ostringstream out;
  ScriptDriver d(f.rt, f.hooks, out);
  int rc = d.runText(
      "repeat 3\n"
      "  ticks 2\n"
      "  repeat 2  # nested\n"
      "    tap panel.work_btn\n"
      "  end\n"
      "end\n"
      "repeat 0\n"
      "  ticks 100\n"
      "end\n"
      "ticks 1\n",
      "t.txt");
  EXPECT_EQ(rc, 0) << out.str();
  // Three outer passes times two inner ones give 6 taps. Ticks are 3 * 2 from the outer block,
  // none from the block repeated 0 times, and 1 at the end: 7 in all.
  EXPECT_EQ(f.taps, 6);
  EXPECT_EQ(f.rt.ticks(), 7u);
}

TEST(ScriptDriver, BrokenBlocksFailBeforeAnyFrameAndFailuresNameThePass) {
  struct Case {
    const char* script;
    const char* expect;
  };
  // Blocks are matched before the first line is played, so the leading "ticks 5" leaves the tick
  // count at 0. A count must be a whole number and not negative; 0 is allowed and skips the block.
  for (const Case& c : {Case{"ticks 5\nrepeat 2\nticks 1\n", "t.txt:2: FAILED: repeat without end"},
                        Case{"ticks 5\nend\n", "t.txt:2: FAILED: end without repeat"},
                        Case{"repeat many\nend\n", "repeat takes a count"},
                        Case{"repeat -1\nend\n", "repeat takes a count"},
                        Case{"repeat 1.5\nend\n", "repeat takes a count"}}) {
    Fixture f;
    std::ostringstream out;
    ScriptDriver d(f.rt, f.hooks, out);
    EXPECT_EQ(d.runText(c.script, "t.txt"), 1);
    EXPECT_NE(out.str().find(c.expect), std::string::npos) << out.str();
    EXPECT_EQ(f.rt.ticks(), 0u);
  }
  Fixture f;
  std::ostringstream out;
  ScriptDriver d(f.rt, f.hooks, out);
  // The scene is named TestScene from tick 10: the third inner pass of the first outer one.
  EXPECT_EQ(d.runText("repeat 2\nrepeat 4\nticks 4\nwait-scene Other 0\nend\nend\n", "t.txt"), 1);
  // The ticks stand at 4, 8 and 12 after the first three inner passes, and a wait of 0 ticks
  // accepts only the name shown right then. The message lists the passes from the outermost block
  // inwards.
  EXPECT_NE(out.str().find("t.txt:4: FAILED: scene 'Other' not reached in 0 ticks (now 'TestScene') "
                           "(repeat pass 1 of 2) (repeat pass 3 of 4)"),
            std::string::npos)
      << out.str();
}

TEST(ScriptDriver, ExpectSavedReadsItsOwnHook) {
  Fixture f;
  // Saved money differs from the store's 1000, so a driver that asked the wrong hook would fail.
  f.hooks.savedValue = [](const std::string& k) -> std::optional<Value> {
    if (k == "money") return Value(std::int64_t{900});
    return std::nullopt;
  };
  std::ostringstream out;
  ScriptDriver d(f.rt, f.hooks, out);
  // A key the hook has no value for compares equal to the literal "(missing)", which lets a script
  // check for absence.
  EXPECT_EQ(d.runText("expect-store money 1000\nexpect-saved money 900\nexpect-saved days (missing)\n", "t.txt"), 0)
      << out.str();
  EXPECT_EQ(d.runText("expect-saved money 1000\n", "t.txt"), 1);
  EXPECT_NE(out.str().find("saved 'money' is 900, expected 1000"), std::string::npos) << out.str();
  f.hooks.savedValue = nullptr;
  // Built after the hook is cleared, so the result doesn't depend on whether d would notice the
  // change. Without a hook the command fails rather than passing unchecked.
  ScriptDriver none(f.rt, f.hooks, out);
  EXPECT_EQ(none.runText("expect-saved money 900\n", "t.txt"), 1);
  EXPECT_NE(out.str().find("no save to read"), std::string::npos);
}

TEST(ScriptDriver, ListTapsNamesTappablePathsAndWhatCoversThem) {
  Fixture f;
  auto hidden = std::make_shared<Shape>();
  hidden->name = "hidden_btn";
  hidden->visible = false;
  // It has a listener like the real button, so only its visibility can keep it off the list.
  hidden->addEventListener(events::MouseUp, [](Event&) {});
  f.scene->addChild(hidden);
  {
    std::ostringstream out;
    ScriptDriver d(f.rt, f.hooks, out);
    ASSERT_EQ(d.runText("list-taps\n", "t.txt"), 0) << out.str();
    EXPECT_NE(out.str().find("  panel.work_btn\n"), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find("hidden_btn"), std::string::npos) << out.str();
  }
  auto cover = std::make_shared<Shape>();
  cover->name = "shade";
  cover->beginFill(0);
  cover->drawRect(0, 0, 640, 960);
  // Added after the scene and as large as the stage, so it lies on top of the button. It has no
  // listener of its own and is still named as the cover.
  f.rt.stage().addChild(cover);
  std::ostringstream out;
  ScriptDriver d(f.rt, f.hooks, out);
  ASSERT_EQ(d.runText("list-taps\n", "t.txt"), 0) << out.str();
  EXPECT_NE(out.str().find("  panel.work_btn   (covered by shade)\n"), std::string::npos) << out.str();
}

TEST(ScriptDriver, KeepGoingReportsFailedLinesAndPlaysTheRest) {
  Fixture f;
  std::ostringstream out;
  ScriptDriver d(f.rt, f.hooks, out);
  d.setKeepGoing(true);
  int rc = d.runText("expect-store money 5\nrepeat 2\ntap nowhere\nend\ntap panel.work_btn\nticks 2\n", "t.txt");
  EXPECT_EQ(rc, 0) << out.str();
  EXPECT_EQ(f.taps, 1) << "the lines after the failures still ran";
  EXPECT_EQ(f.rt.ticks(), 2u);
  EXPECT_NE(out.str().find("t.txt:1: FAILED"), std::string::npos) << out.str();
  // Counts failures and not distinct lines: the store check fails once and the tap inside the
  // block once per pass, 1 + 2 = 3. The return code is 0 all the same.
  EXPECT_NE(out.str().find("3 failed line(s) passed over"), std::string::npos) << out.str();
}

TEST(ScriptDriver, ExpectTextComparesWhatAFieldShows) {
  Fixture f;
  auto money = std::make_shared<TextField>();
  money->name = "money_txt";
  money->setText("1250万円 (+250)");
  f.scene->addChild(money);
  std::ostringstream out;
  ScriptDriver d(f.rt, f.hooks, out);
  // The rest of the line is the expected text: the space inside it counts, the blanks at its end
  // don't.
  EXPECT_EQ(d.runText("expect-text money_txt 1250万円 (+250)  \n", "t.txt"), 0) << out.str();
  EXPECT_EQ(d.runText("expect-text money_txt 1000万円\n", "t.txt"), 1);
  EXPECT_NE(out.str().find("'money_txt' shows '1250万円 (+250)', expected '1000万円'"), std::string::npos) << out.str();
  // The path leads to a Shape, which exists but has no text, so this fails as a missing text field
  // and not as a mismatch.
  EXPECT_EQ(d.runText("expect-text panel.work_btn x\n", "t.txt"), 1);
  EXPECT_NE(out.str().find("no text field 'panel.work_btn'"), std::string::npos) << out.str();
}
