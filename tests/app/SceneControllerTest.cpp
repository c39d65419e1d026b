/*
 * Tests how the scene controller changes scenes: the order of lifecycle calls, what stands on the
 * display, the loading cover, the gate that holds a new scene back, and the interstitial asked for
 * at that gate. A change closes the cover, swaps the scenes behind it by cover frame 11, waits
 * there for a steady frame rate and for any interstitial to close, and only then starts the new
 * scene. Most sequences run as short scripts in one table; cases that need exact frames, errors or
 * ad state drive the fixture directly.
 */
#include <filesystem>

#include "SceneControllerFixture.h"
#include "platform/store/store.h"

namespace {

// Trims spaces and drops blank parts, so "to A; ; settle" gives "to A" and "settle".
std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::stringstream in(s);
  std::string part;
  while (std::getline(in, part, sep)) {
    auto b = part.find_first_not_of(' ');
    auto e = part.find_last_not_of(' ');
    if (b != std::string::npos) out.push_back(part.substr(b, e - b + 1));
  }
  return out;
}

}  // namespace

class SceneControllerScript : public SceneControllerTest {
 protected:
  // Steps separated by ";": to X, toF X (no interstitial), add X, back,
  // tick N, cover N (tick until the cover shows frame N), settle (until the
  // scene has started and the cover is gone), chudan, active, "|" (forget
  // the log so far).
  void run(const std::string& script) {
    for (auto step : split(script, ';')) {
      // The mark shares a step with the command after it: "| to B" clears the log and then runs
      // "to B". Reading the first character is fine because split returns no empty parts.
      if (step[0] == '|') {
        log.lines.clear();
        step = step.substr(1);
      }
      auto w = split(step, ' ');
      if (w.empty()) continue;
      const std::string& op = w[0];
      const std::string arg = w.size() > 1 ? w[1] : "";
      if (op == "to") sc().toScene(arg);
      else if (op == "toF") sc().toScene(arg, false);
      else if (op == "add") sc().addScene(arg);
      else if (op == "back") sc().toTaikiFukki();
      else if (op == "tick") frames(std::stoi(arg));
      else if (op == "cover") untilCover(std::stoi(arg));
      else if (op == "settle") {
        // idle() ends when the new scene has started, while the cover may still be leaving; the
        // loop gives it up to 20 more frames.
        idle();
        for (int n = 0; sc().loading().parent() && n < 20; ++n) frame();
      } else if (op == "chudan") sc()._chudan();
      else if (op == "active") sc()._active();
      else FAIL() << "unknown step " << step;
    }
  }
};

TEST_F(SceneControllerScript, LifecycleDisplayAndCover) {
  struct Case {
    const char* what;
    const char* script;
    const char* calls;
    const char* display;
    const char* waiting;  // newest waiting class
    const char* cover;
  };
  // Operations split over a change are the point of many rows. In "replace with two waiting", C is
  // current over B and A. The request for D removes C and both removes and deletes B and A at
  // once, but C's _delete waits for the swap, so it is logged after A1._delete. A scene replaced
  // behind the cover before its start, as B is at cover frame 11, gets _remove and _delete without
  // ever having had _start.
  const std::vector<Case> cases = {
      {"first scene", "| to A; settle", "A1._start", "A1", "", "off"},
      {"replace", "to A; settle; | to B; settle", "A1._remove A1._delete B1._start", "B1", "", "off"},
      {"no optional operations on a scene without them", "to D; settle; | to A; settle", "D1._remove A1._start", "A1", "",
       "off"},
      {"push", "to A; settle; | add B; settle", "A1._taiki B1._start", "B1", "A", "off"},
      {"return", "to A; settle; add B; settle; | back; settle", "B1._remove B1._delete A1._fukki", "A1", "", "off"},
      {"two returns", "to A; settle; add B; settle; add C; settle; | back; settle; back; settle",
       "C1._remove C1._delete B1._fukki B1._remove B1._delete A1._fukki", "A1", "", "off"},
      {"return with nothing waiting does nothing", "to A; settle; | back; tick 3", "", "A1", "", "off"},
      {"replace with two waiting drops them at once, newest first",
       "to A; settle; add B; settle; add C; settle; | to D; settle",
       "C1._remove B1._remove B1._delete A1._remove A1._delete C1._delete D1._start", "D1", "", "off"},
      {"two identical requests in one tap", "to Title; settle; | to A; to A; settle",
       "Title1._remove Title1._delete A1._start", "A1", "", "off"},
      {"the second request restarts the cover", "to Title; settle; | to A; tick 5; to A", "Title1._remove", "Title1", "", "2"},
      {"the pushed-down scene stays drawn until the swap", "to A; settle; | add B; cover 9", "A1._taiki", "A1", "A", "9"},
      {"return before the pushed scene exists does nothing", "to A; settle; | add B; tick 2; back; settle",
       "A1._taiki B1._start", "B1", "A", "off"},
      {"the title after a long absence, during a push",
       "to A; settle; | add B; tick 3; to Title; settle", "A1._taiki A1._remove A1._delete Title1._start", "Title1", "",
       "off"},
      {"the title after a long absence, during a return",
       "to A; settle; add B; settle; | back; tick 3; to Title; settle",
       "B1._remove A1._remove B1._delete A1._delete Title1._start", "Title1", "", "off"},
      {"the title after a long absence, while the cover holds a scene not yet started",
       "to A; settle; | to B; cover 11; to Title; settle",
       "A1._remove A1._delete B1._remove B1._delete Title1._start", "Title1", "", "off"},
      {"suspension during the cover reaches no scene", "to A; settle; | to B; tick 3; chudan; tick 2; active; settle",
       "A1._remove A1._delete B1._start", "B1", "", "off"},
      {"suspension and resumption of the started scene", "to A; settle; | chudan; active", "A1._chudan A1._active",
       "A1", "", "off"},
      {"no resumption for a scene that was not the suspended one", "to A; settle; | chudan; to B; settle; active",
       "A1._chudan A1._remove A1._delete B1._start", "B1", "", "off"},
      {"a push over a returning scene",
       "to A; settle; add B; settle; | back; cover 11; add C; settle",
       "B1._remove B1._delete A1._taiki C1._start", "C1", "A", "off"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // GoogleTest has already run SetUp for the test, so each row tears that down and builds a new
    // controller. The new log must be there before SetUp's scenes are made, so that names start
    // again at A1.
    TearDown();
    log = SceneLog{};
    SetUp();
    run(c.script);
    EXPECT_EQ(log.join(), c.calls);
    EXPECT_EQ(display(), c.display);
    EXPECT_EQ(sc().getTaikiClass(), c.waiting);
    EXPECT_EQ(cover(), c.cover);
    // Every scene: at most one _remove and one _delete.
    std::map<std::string, int> removes, deletes;
    for (auto& l : log.lines) {
      // Splits an entry at its dot: "A1._remove" gives the instance A1 and the call "._remove".
      // Counting by instance lets the same class be removed again under another number.
      auto dot = l.find('.');
      if (l.substr(dot) == "._remove") {
        EXPECT_EQ(++removes[l.substr(0, dot)], 1) << l;
      }
      if (l.substr(dot) == "._delete") {
        EXPECT_EQ(++deletes[l.substr(0, dot)], 1) << l;
      }
    }
  }
}

TEST_F(SceneControllerTest, ThirdPushThrowsAndChangesNothing) {
  sc().toScene("A");
  idle();
  sc().addScene("B");
  idle();
  sc().addScene("C");
  // With A and B waiting, the limit of two is reached. Stopping in the middle of C's change also
  // shows that the refused push leaves a running change alone.
  untilCover(9);
  log.lines.clear();
  // Caught by hand instead of with EXPECT_THROW, so that the message can be compared too.
  try {
    sc().addScene("D");
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "★ERROR:addSceneは二回まで！！！");
  }
  EXPECT_TRUE(log.lines.empty());
  EXPECT_EQ(sc().getTaikiClass(), "B");
  // The class is already C although the scene has not started; its _start comes only in the idle()
  // below.
  EXPECT_EQ(sc().currentClass(), "C");
  EXPECT_EQ(sc().loading().currentFrame(), 9);
  idle();
  EXPECT_EQ(log.join(), "C1._start");
}

// What a scene waits for starts decoding as the change is asked for, before the scene is built; a scene
// coming back was built long ago and readies nothing, and a preload that fails does not stop the change.
TEST_F(SceneControllerTest, AScenesPreloadRunsAsTheCoverStartsClosing) {
  std::vector<std::string> preloads;
  auto preloadOf = [&](const std::string& cls, bool fails) {
    sc().registScence(
        cls, [this, cls](Main& m) { return std::make_shared<TestScene>(m, log, cls, true); },
        [&, cls, fails](Main&) {
          // Records how many instances exist and what is displayed at this moment. "B0 over A1"
          // means no B had been built and A was still on Main.
          preloads.push_back(cls + std::to_string(log.made[cls]) + " over " + display());
          if (fails) throw std::runtime_error("no such music");
        });
  };
  preloadOf("A", false);
  preloadOf("B", true);
  sc().toScene("A");
  idle();
  sc().addScene("B");
  // Checked before a single frame has passed: the preload of B has thrown inside addScene, and A
  // was still sent to wait.
  EXPECT_EQ(log.join(), "A1._start A1._taiki");
  idle();
  sc().toTaikiFukki();
  idle();
  // Only two entries: the return to A ran no preload.
  EXPECT_EQ(preloads, (std::vector<std::string>{"A0 over ", "B0 over A1"}));
  EXPECT_EQ(log.join(), "A1._start A1._taiki B1._start B1._remove B1._delete A1._fukki");
  EXPECT_EQ(sc().currentClass(), "A");
}

TEST_F(SceneControllerTest, UnregisteredClassThrowsAtTheSwap) {
  sc().toScene("Nowhere");
  // An unknown class is not refused when asked for. Seven frames pass quietly, and the eighth,
  // where the scene has to be built, throws out of the tick.
  frames(7);
  try {
    frame();
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "★ERROR:Nowhereはシーンコントローラーに登録されていません！！");
  }
}

TEST_F(SceneControllerTest, TitlePushesTheOpeningFromItsOwnStart) {
  // Runs inside Title1's _start, so the second change begins before the first has returned. The
  // start class is therefore still empty, and the cover is back on frame 2.
  startHooks["Title1"] = [this] {
    sc().addScene("A", false);
    EXPECT_EQ(sc().getStartClass(), "");
    EXPECT_EQ(sc().loading().currentFrame(), 2);
  };
  sc().toScene("Title");
  // One idle() covers both changes, as the controller is changing again by the time the frame that
  // started the title ends.
  idle();
  EXPECT_EQ(log.join(), "Title1._start Title1._taiki A1._start");
  EXPECT_EQ(sc().getStartClass(), "A");
  EXPECT_EQ(sc().getTaikiClass(), "Title");
  EXPECT_EQ(sc().taikiScene()->name, "Title1");
  for (int n = 0; sc().loading().parent() && n < 20; ++n) frame();
  EXPECT_EQ(display(), "A1");
}

TEST_F(SceneControllerTest, ScenesAreDestroyedAtTheControllersFrameNotInTheirHandler) {
  sc().toScene("A");
  idle();
  // A weak pointer watches the scene without keeping it alive.
  std::weak_ptr<platform::DisplayObject> a = sc().currentScene()->weak_from_this();
  sc().toScene("B");  // as from A's own tap handler
  EXPECT_FALSE(a.expired());
  untilCover(11);
  // The frame after the swap releases the old scene. A scene often asks for a change from its own
  // handler, and destroying it at once would pull the object from under the running code.
  frame();
  EXPECT_TRUE(a.expired());

  sc().addScene("C");
  idle();
  std::weak_ptr<platform::DisplayObject> b = sc().taikiScene()->weak_from_this();
  sc().toScene("D");  // drops the waiting B at once
  // Already off the display but not yet destroyed; the lock would give null if the scene had gone
  // with the request.
  EXPECT_EQ(b.lock()->parent(), nullptr);
  frame();
  EXPECT_TRUE(b.expired());
}

TEST_F(SceneControllerTest, ErrorsInOptionalOperationsAreIgnored) {
  sc().toScene("A");
  idle();
  // The flag makes both _chudan and _delete throw, so the suspension and the later change to B
  // each meet an error, and the change must still finish.
  current()->throwInOptional = true;
  sc()._chudan();
  sc()._active();
  sc().toScene("B");
  idle();
  EXPECT_EQ(log.join(), "A1._start A1._chudan A1._active A1._remove A1._delete B1._start");
}

TEST_F(SceneControllerTest, TheGateNeedsTheShareOfItsWindowAfterTheSwap) {
  struct Case {
    int fps;
    int framesAfterSwap;
  };
  // The frames needed are the rate times 0.25 s times 80 percent, rounded up: 24 gives 4.8, so 5;
  // 30 gives 6; 20 gives 4. Counting starts at the swap, so frames shown while the cover was
  // closing do not help.
  for (auto c : {Case{24, 5}, Case{30, 6}, Case{20, 4}}) {
    SCOPED_TRACE(c.fps);
    main->fps = c.fps;
    sc().toScene(c.fps == 24 ? "A" : c.fps == 30 ? "B" : "C");
    untilCover(11);
    int n = 0;
    while (sc().getStartClass().empty() && n < 50) {
      frame();
      ++n;
    }
    EXPECT_EQ(n, c.framesAfterSwap);
  }
}

TEST_F(SceneControllerTest, ASlowDisplayHoldsTheCoverUntilItRecovers) {
  sc().toScene("A");
  untilCover(11);
  // At 70 ms a frame, a window of 250 ms holds fewer than four frames, while the gate needs five
  // at 24 fps.
  frames(20, 70);  // 14 fps: five frames take 350 ms
  EXPECT_EQ(sc().getStartClass(), "");
  EXPECT_EQ(sc().loading().currentFrame(), 11);
  int n = 0;
  while (sc().getStartClass().empty() && n < 50) {
    frame();
    ++n;
  }
  EXPECT_LE(n, 5);
}

TEST_F(SceneControllerTest, ADisplayThatNeverReachesTheRateOpensAfterTheCeiling) {
  sc().toScene("A");
  untilCover(11);
  std::int64_t swapped = clock->runningMs();
  while (sc().getStartClass().empty() && clock->runningMs() - swapped < 10'000) frame(100);
  std::int64_t held = clock->runningMs() - swapped;
  // The limit is only noticed at a frame, and frames are 100 ms apart here, so the hold may run
  // past it by less than two of them.
  EXPECT_GE(held, SceneController::RATE_HOLD_LIMIT_MS);
  EXPECT_LT(held, SceneController::RATE_HOLD_LIMIT_MS + 200);
}

TEST_F(SceneControllerTest, TheInterstitialAtTheGateHoldsTheNewScene) {
  sc().toScene("A");
  idle();
  inter->ready = true;
  // One short of the limit of 7 set in SetUp, so the change to B is the one that is due.
  inter->kirikaeCntNow = 6;
  sc().toScene("B");  // the 7th counted change
  EXPECT_EQ(inter->kirikaeCntNow, 7);
  untilCover(11);
  frames(200);  // long past the ceiling: an interstitial is never cut short
  EXPECT_EQ(inter->starts, 1);
  EXPECT_TRUE(main->adManager->_is_disp_interAdMC());
  EXPECT_EQ(sc().getStartClass(), "");
  EXPECT_EQ(sc().loading().currentFrame(), 11);
  EXPECT_EQ(log.join(), "A1._start A1._remove A1._delete");

  inter->_stop();  // the player closes it
  EXPECT_LE(idle(), 6);
  EXPECT_EQ(sc().getStartClass(), "B");
  // Still one ask: closing the interstitial lets the change go on and does not lead to a second
  // one.
  EXPECT_EQ(inter->starts, 1);
}

TEST_F(SceneControllerTest, InterstitialFlagOfAChange) {
  sc().toScene("A");
  idle();
  inter->ready = true;
  // Set directly, without _start, so that no ask is counted.
  inter->dispFlg = 1;  // showing, e.g. after an idle show

  // A change that does not allow it leaves it up, is not counted, and waits.
  sc().addScene("B", false);
  EXPECT_EQ(inter->kirikaeCntNow, 0);
  untilCover(11);
  frames(30);
  EXPECT_EQ(sc().getStartClass(), "");
  inter->_stop();
  idle();
  EXPECT_EQ(sc().getStartClass(), "B");

  // One that allows it hides it at its beginning.
  inter->dispFlg = 1;
  sc().toTaikiFukki(true);
  EXPECT_FALSE(main->adManager->_is_disp_interAdMC());
  idle();
  EXPECT_EQ(sc().getStartClass(), "A");
}

TEST_F(SceneControllerTest, InterstitialRulesAtTheGate) {
  struct Case {
    const char* what;
    bool switchOn;
    bool ready;
    int countBefore;
    std::int64_t secondsSinceLast;
    int starts;  // interstitial asks
    bool shows;
  };
  // An interstitial is due when the count reaches 7 or more than 120 seconds have passed, and only
  // with the switch on. A count of 6 before the change becomes 7 with it. The rows with a count of
  // 0 isolate the seconds rule, and the last row has both conditions met but the switch off.
  const std::vector<Case> cases = {
      {"nothing due", true, true, 0, 10, 0, false},
      {"the 7th change", true, true, 6, 10, 1, true},
      {"more than 120 s", true, true, 0, 121, 1, true},
      {"119 s is not yet due", true, true, 0, 119, 0, false},
      {"due but no page: the counters restart", true, false, 6, 10, 1, false},
      {"switch off", false, true, 6, 500, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    log = SceneLog{};
    SetUp();
    sc().toScene("A");
    idle();
    inter->setSceneChangeOn(c.switchOn);
    inter->ready = c.ready;
    inter->kirikaeCntNow = c.countBefore;
    sc().toScene("B");
    untilCover(11);
    // Set only at the gate, because the frames that close the cover take time too and would push
    // the 119 seconds towards the limit.
    inter->lastCMTime = InterAdMC::nowSec() - c.secondsSinceLast;
    frames(10);
    EXPECT_EQ(inter->starts, c.starts);
    EXPECT_EQ(main->adManager->_is_disp_interAdMC(), c.shows);
    EXPECT_EQ(sc().getStartClass(), c.shows ? "" : "B");
    if (!c.switchOn) {
      EXPECT_EQ(inter->lastCMTime, InterAdMC::nowSec()) << "the check keeps the seconds rule fresh";
    }
    // Due but without a page: the count starts again from 0, so the next change does not ask at
    // once.
    if (c.starts && !c.shows) {
      EXPECT_EQ(inter->kirikaeCntNow, 0);
    }
  }
}

TEST_F(SceneControllerTest, PushPromptOncePerInstallation) {
  // The process number keeps runs going on at the same time out of each other's folder.
  auto dir = std::filesystem::temp_directory_path() / ("kano_push_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  // A system prompt (a phone) takes the app away, so its return is skipped
  // once; where nothing was asked (the desktop) the next resume is the player's.
  for (bool prompted : {true, false}) {
    // Each pass needs an empty folder, because pushFlg from the first would stop the second from
    // registering at all.
    std::filesystem::remove_all(dir);
    main->so = platform::Store::open("push_test", dir);
    main->adManager->zengamenCnt = 0;
    sc().pushCnt = 0;
    int registrations = 0;
    // The return value tells the controller whether a system prompt came up. The lambda refers to
    // locals of this pass, so it must not be called after the pass ends.
    sc().setPushRegistrar([&] {
      ++registrations;
      return prompted;
    });
    // Asked twice on purpose: the first call stores pushFlg, and the second finds it and does
    // nothing.
    sc().push_display();
    sc().push_display();
    EXPECT_EQ(registrations, 1);
    EXPECT_EQ(main->so->readInt("pushFlg"), 1);
    EXPECT_EQ(main->adManager->zengamenCnt, 1);
    EXPECT_EQ(sc().pushCnt, prompted ? 1 : 0);
    // Read through a second store while Main's is still open, so the flag must have been written
    // at once.
    EXPECT_EQ(platform::Store::open("push_test", dir)->readInt("pushFlg"), 1);
    // Releases the file before the folder is removed.
    main->so.reset();
  }
  std::filesystem::remove_all(dir);
}
