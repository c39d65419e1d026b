/*
 * Starts Main on a headless runtime with a store in a temporary folder and checks its start-up
 * flags, its handling of suspension, its layout and its settings panel. start() builds device,
 * runtime and Main in that order, run() steps the frames, and away() plays an absence by posting
 * lifecycle events around a jump of the clock. Two small logging scenes share one log with the
 * fixture, and the order of its lines shows which lifecycle calls Main and its scene controller
 * made. Each test gets its own folder, so whatever a test finds in the store was put there by that
 * test.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ads/AdManager.h"
#include "ads/InterAdMC.h"
#include "app/Main.h"
#include "app/MainShori.h"
#include "app/SceneController.h"
#include "app/Setting_pop.h"
#include "common/SoundMaster.h"
#include "platform/clip/clip_library.h"
#include "platform/device/app_lifecycle.h"
#include "platform/device/headless_device.h"
#include "platform/runtime/content_loader.h"
#include "platform/runtime/runtime.h"
#include "platform/store/store.h"
#include "platform/web/recording_url_opener.h"
#include "platform/web/web_browser.h"

namespace fs = std::filesystem;

namespace {
// A scene that only tells what happened to it.
class LogScene : public Scene {
 public:
  // The log belongs to the fixture and is held by reference, so it must outlive the scene.
  LogScene(Main& main, std::vector<std::string>& log, std::string cls) : Scene(main), m_log(log) { name = cls; }
  void _start() override { m_log.push_back(name + "._start"); }
  void _remove() override { m_log.push_back(name + "._remove"); }
  // Denies Delete and claims the other optional operations, so the expected logs below hold
  // _chudan and _active but no _delete.
  bool has(SceneOp op) const override { return op != SceneOp::Delete; }
  void _chudan() override { m_log.push_back(name + "._chudan"); }
  void _active() override { m_log.push_back(name + "._active"); }

 private:
  std::vector<std::string>& m_log;
};

class MainTest : public ::testing::Test {
 protected:
  // The folder name joins the run's seed with the test's name, so two tests of one run never share
  // a store; leftovers of an earlier run are wiped before anything is opened.
  MainTest() : dir(fs::temp_directory_path() / ("kano_main_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    platform::loadContent(platform::ClipLibrary::instance());
  }
  // Main goes first because it was created from the runtime, then the runtime, then the device
  // under both. The folder goes last, when the objects using the store in it are gone.
  ~MainTest() override {
    root.reset();
    runtime.reset();
    platform::Device::install(nullptr);
    fs::remove_all(dir);
  }
  void start(platform::DeviceFacts facts = {}) {
    // The device must be installed before Main is created, since Main works out its layout from
    // the screen in these facts.
    platform::Device::install(std::make_unique<platform::HeadlessDevice>(facts));
    platform::RuntimeOptions o;
    o.headless = true;
    runtime = std::make_unique<platform::Runtime>(o);
    MainConfig c;
    c.storeFolder = dir;
    c.registerScenes = [this](SceneController& sc) {
      // cls is copied into the factory as a pointer to a string literal, so it stays valid after
      // the loop has ended.
      for (const char* cls : {"First", "Title"})
        sc.registScence(cls, [this, cls](Main& m) { return std::make_shared<LogScene>(m, log, cls); });
    };
    c.firstScene = "First";
    c.titleScene = "Title";
    root = Main::create(*runtime, c);
  }
  void run(int ticks) {
    for (int i = 0; i < ticks; ++i) runtime->step();
  }
  // Pumps after each post, so the suspension is handled before the clock jumps and the jump counts
  // as time away. Without the first pump both events would be handled at the later time.
  void away(int seconds) {
    platform::AppLifecycle::instance().post(platform::AppEvent::Deactivate);
    runtime->pumpEvents();
    runtime->advanceClock(seconds * 1000LL);
    platform::AppLifecycle::instance().post(platform::AppEvent::Activate);
    runtime->pumpEvents();
  }
  fs::path dir;
  std::vector<std::string> log;
  std::unique_ptr<platform::Runtime> runtime;
  std::shared_ptr<Main> root;
};
}  // namespace

TEST_F(MainTest, FirstStartPreparesItsFlagsOnDiskAndOpensTheFirstScene) {
  start();
  run(30);
  EXPECT_EQ(log, (std::vector<std::string>{"First._start"}));
  EXPECT_FALSE(root->adManager->interAdMC->getSceneChangeOn());
  EXPECT_FALSE(root->adManager->interAdMC->getHouchiOn());
  EXPECT_FALSE(root->adManager->interAdMC->getChudanFukkiOn());
  // Lets go of Main and its store, so the values read next come from disk and not from an object
  // still in memory.
  root.reset();
  runtime.reset();
  // Reopen the game's store from the file alone.
  auto reread = platform::Store::open(Main::appName, dir);
  EXPECT_EQ(reread->readInt("ini"), 1);
  EXPECT_EQ(reread->readInt("op"), 0);
  EXPECT_EQ(reread->readInt("ed"), 0);
  EXPECT_EQ(reread->readInt("review"), 0);
  EXPECT_TRUE(reread->has("money"));  // the game state's defaults went with them
}

TEST_F(MainTest, OpeningSeenTurnsTheInterstitialTriggersOn) {
  {
    // Leaves the folder as an earlier run would: ini is 1 as after a first start, and op is 1
    // where a first start leaves 0. The inner scope closes this store before start() opens the
    // same file.
    auto so = platform::Store::open(Main::appName, dir);
    so->set("ini", platform::Value(1));
    so->set("op", platform::Value(1));
    so->flush();
  }
  start();
  EXPECT_TRUE(root->adManager->interAdMC->getSceneChangeOn());
  EXPECT_TRUE(root->adManager->interAdMC->getHouchiOn());
  EXPECT_TRUE(root->adManager->interAdMC->getChudanFukkiOn());
}

TEST_F(MainTest, FifteenMinutesAwayReturnsToTheTitle) {
  start();
  run(30);
  // The limit is 15 * 60 = 900 seconds. 899 stays in the scene, and the second absence, of exactly
  // 900, already goes to the title.
  away(899);
  EXPECT_EQ(root->chudanFlg, 0);
  EXPECT_EQ(runtime->frameRate(), 24);
  run(30);
  EXPECT_EQ(root->sceneController->currentClass(), "First");
  away(900);
  run(30);
  EXPECT_EQ(root->sceneController->currentClass(), "Title");
  // The short absence gives the pair _chudan, _active. The long one gives _chudan and then _remove
  // with no _active, because the scene is replaced instead of resumed.
  EXPECT_EQ(log, (std::vector<std::string>{"First._start", "First._chudan", "First._active", "First._chudan",
                                           "First._remove", "Title._start"}));
}

TEST_F(MainTest, SuspensionStopsTicksAndTwoDeactivationsKeepTheFirstRate) {
  start();
  run(30);
  platform::AppLifecycle::instance().post(platform::AppEvent::Deactivate);
  runtime->pumpEvents();
  EXPECT_EQ(runtime->frameRate(), 0);
  // The time of leaving is stored in whole seconds, hence the division of the clock's
  // milliseconds.
  EXPECT_EQ(root->so->readInt("lastAppData"), platform::currentClock().wallMs() / 1000);
  // Stepping a suspended runtime must not tick; 24 steps would be a full second at the normal
  // rate.
  std::uint64_t ticks = runtime->ticks();
  run(24);
  EXPECT_EQ(runtime->ticks(), ticks);
  // The rate is already 0 here. If this second deactivation saved it again, the activation would
  // bring back 0 instead of 24.
  platform::AppLifecycle::instance().post(platform::AppEvent::Deactivate);
  runtime->pumpEvents();
  platform::AppLifecycle::instance().post(platform::AppEvent::Activate);
  runtime->pumpEvents();
  EXPECT_EQ(runtime->frameRate(), 24);
  // An activation with nothing suspended changes nothing.
  platform::AppLifecycle::instance().post(platform::AppEvent::Activate);
  runtime->pumpEvents();
  EXPECT_EQ(root->chudanFlg, 0);
}

TEST_F(MainTest, TheActivationAfterAPushRegistrationSkipsTheAdStepsOnce) {
  start();
  run(30);
  root->ad_fotter->_start();
  // Set by hand in place of a real registration. The next resume uses the mark up, and the footer
  // ad stays suspended until the resume after that.
  root->sceneController->pushCnt = 1;
  away(10);
  EXPECT_EQ(root->sceneController->pushCnt, 0);
  EXPECT_EQ(root->ad_fotter->chudanFlg, 1);  // not resumed this time
  away(10);
  EXPECT_EQ(root->ad_fotter->chudanFlg, 0);
}

// A screen taller than 2:3 keeps the width 640 and grows in height: 1080x1920 gives 640 * 1920 /
// 1080 = 1137 after dropping the fraction, and the offset is half the surplus over 960, (1137 -
// 960) / 2 = 88.5. A wider one keeps the height 960: 1536x2048 gives 960 * 1536 / 2048 = 720. The
// desktop case gets the plain 640x960 whatever its screen.
TEST(MainShoriTest, VisibleAreaFromTheScreen) {
  struct Case {
    int x, y;
    bool desktop;
    int width, height;
    bool extraWide;
    double offset;
  };
  for (const Case& c : {Case{640, 960, false, 640, 960, false, 0}, Case{1080, 1920, false, 640, 1137, true, 88.5},
                        Case{640, 1136, false, 640, 1136, true, 88}, Case{1200, 1920, false, 640, 1024, false, 32},
                        Case{1536, 2048, false, 720, 960, false, 0}, Case{2560, 1440, true, 640, 960, false, 0}}) {
    Main m;
    MainShori::computeVisibleArea(m, c.x, c.y, c.desktop);
    EXPECT_EQ(m.displayWidth, c.width) << c.x << "x" << c.y;
    EXPECT_EQ(m.displaynHeight, c.height) << c.x << "x" << c.y;
    EXPECT_EQ(m.ExtraNativeWidthViewFlg(), c.extraWide) << c.x << "x" << c.y;
    EXPECT_DOUBLE_EQ(m.layoutOffset(), c.offset) << c.x << "x" << c.y;
  }
}

TEST_F(MainTest, APhoneScreenGivesATallLayout) {
  platform::DeviceFacts phone;
  phone.manufacturer = "iOS";
  phone.operatingSystem = "iPhone OS";
  phone.screen = {1080, 1920};
  phone.desktop = false;
  start(phone);
  EXPECT_EQ(root->displaynHeight, 1137);
  EXPECT_TRUE(root->ExtraNativeWidthViewFlg());
}

TEST_F(MainTest, ReviewIsRecordedOnlyWhenTheBrowserOpened) {
  start();
  // No service host in this build: nothing opens, nothing is recorded.
  root->_review();
  EXPECT_EQ(root->so->readInt("review"), 0);
}

namespace {
// Presses and releases at the centre of the object's bounds, measured in stage coordinates because
// the stage takes its pointer events in them. The null check leaves only this helper, not the
// calling test.
void tapOn(platform::Stage& stage, platform::DisplayObject* o) {
  ASSERT_NE(o, nullptr);
  auto b = o->getBounds(&stage);
  stage.pointerDown(b.x + b.width / 2, b.y + b.height / 2);
  stage.pointerUp(b.x + b.width / 2, b.y + b.height / 2);
}
}  // namespace

TEST_F(MainTest, SettingsPanelTogglesSoundClosesOnceAndKeepsTheReviewDone) {
  start();
  run(30);
  auto host = std::make_shared<platform::Container>();
  int closed = 0;
  // The panel reports its closing to its parent through this named method, so the host must offer
  // it; the count shows a double report.
  host->offerMethod("close_setting_pop", [&] { closed++; });
  root->addChild(host);
  auto pop = root->call_setting_pop();
  host->addChild(pop);
  pop->_start();
  auto* sound = pop->findAs<platform::MovieClip>("_animation._in.sound_btn");
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->currentLabel(), "onFrame");  // no soundNg stored: sound on
  run(30);
  tapOn(runtime->stage(), sound);
  EXPECT_EQ(sound->currentLabel(), "offFrame");
  EXPECT_EQ(root->so->readInt("soundNg"), 1);
  // Written at once: a fresh read of the file sees it.
  auto copy = dir / "copy";
  fs::create_directories(copy);
  for (const char* suffix : {"", "-wal"})  // the journal holds the latest commit
    if (fs::exists(root->so->path().string() + suffix))
      fs::copy(root->so->path().string() + suffix, copy / (root->so->path().filename().string() + suffix));
  EXPECT_EQ(platform::Store::open(Main::appName, copy)->readInt("soundNg"), 1);

  auto* close = pop->find("_animation._in.close_btn");
  tapOn(runtime->stage(), close);
  tapOn(runtime->stage(), close);  // a second tap while closing is ignored
  run(30);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(pop->visible);

  // A value of 2 stands in the store before the panel is started again, since the button's look is
  // chosen at _start. The tap on the switched-off button must leave the 2 as it is.
  root->so->set("review", platform::Value(2));
  pop->_start();
  auto* review = pop->findAs<platform::MovieClip>("_animation._in.review_btn");
  EXPECT_EQ(review->currentLabel(), "offFrame");
  run(30);
  tapOn(runtime->stage(), review);
  EXPECT_EQ(root->so->readInt("review"), 2);
}

TEST_F(MainTest, SettingsPanelSitsHigherOnATallScreen) {
  platform::DeviceFacts phone;
  phone.screen = {1080, 1920};
  phone.desktop = false;
  start(phone);
  auto* anim = root->setting_pop->find("_animation");
  // An instance made from the drawn clip alone keeps the y it was drawn at. The panel in Main must
  // stand 88.5 above it, the offset of a 1080x1920 screen.
  auto plain = platform::ClipLibrary::instance().instantiatePlain("Setting_pop");
  EXPECT_DOUBLE_EQ(anim->y, plain->find("_animation")->y - 88.5);
}

TEST(SettingPopContent, DrawnPanelKeepsItsContract) {
  // There is no fixture here, so the test loads the content itself.
  platform::loadContent(platform::ClipLibrary::instance());
  for (const auto& c : Setting_pop::contracts())
    EXPECT_EQ(platform::checkContract(platform::ClipLibrary::instance(), c), std::vector<std::string>{});
}
