// The install report, the video link and the share page against the maker's
// service on loopback, through the real HTTP client and the whole start-up.
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "FakeService.h"
#include "app/Main.h"
#include "game/GameScenes.h"
#include "platform/clip/clip_library.h"
#include "platform/device/headless_device.h"
#include "platform/net/http_client.h"
#include "platform/runtime/content_loader.h"
#include "platform/runtime/runtime.h"
#include "platform/store/store.h"
#include "platform/web/recording_url_opener.h"
#include "platform/web/web_browser.h"
#include "services/MyMovie.h"
#include "services/MyTweet.h"

namespace fs = std::filesystem;

// Each test gets its own folder, service on loopback and recorded browser. startGame can run
// several times in one test on the same folder, which is how a second or third launch finds what
// the earlier one saved.
class AppServicesLoopback : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::loadContent(platform::ClipLibrary::instance());
    ASSERT_TRUE(service.start());
    // The process id and the test's name keep tests run side by side out of one another's folder.
    dir = fs::temp_directory_path() / ("kano-services-" + std::to_string(getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    platform::Device::install(std::make_unique<platform::HeadlessDevice>());
    auto recorder = std::make_unique<platform::RecordingUrlOpener>();
    browser = recorder.get();
    // The opener now belongs to WebBrowser, so `browser` is a borrowed pointer that holds until
    // TearDown puts the previous opener back.
    previousOpener = platform::WebBrowser::setOpener(std::move(recorder));
  }
  void TearDown() override {
    // The game goes first, while the opener, device and service it was started with are still in
    // place.
    stopGame();
    platform::WebBrowser::setOpener(std::move(previousOpener));
    platform::Device::install(nullptr);
    service.stop();
    fs::remove_all(dir);
  }
  void startGame(const std::string& firstScene) {
    platform::RuntimeOptions o;
    o.headless = true;
    runtime = std::make_unique<platform::Runtime>(o);
    MainConfig c;
    c.storeFolder = dir;
    c.registerScenes = registerGameScenes;
    c.firstScene = firstScene;
    c.titleScene = firstScene;
    c.domain = service.host();
    root = Main::create(*runtime, c);
  }
  // The game leaves the stage while the runtime still stands.
  void stopGame() {
    if (root) root->removeFromParent();
    root.reset();
    runtime.reset();
  }
  // Frames on the game's clock while the service answers in real time.
  bool runUntil(const std::function<bool()>& done) {
    // The condition is tested before each step and once more after the last. With a request
    // pending throughout, 2500 steps of at least 4 ms give the service ten seconds or more; with
    // none pending the loop runs without sleeping.
    for (int i = 0; i < 2500; ++i) {
      if (done()) return true;
      runtime->step();
      if (runtime->http().hasPending()) std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
    return done();
  }
  void settle() {
    runUntil([&] { return !runtime->http().hasPending(); });
  }
  int count(const std::string& path) {
    int n = 0;
    // The query is cut off before comparing, so "/a?x=1" counts for "/a". Without a '?' find gives
    // npos and substr keeps the whole request.
    for (const auto& r : service.requests()) n += r.substr(0, r.find('?')) == path;
    return n;
  }

  fake_service::FakeService service;
  fs::path dir;
  platform::RecordingUrlOpener* browser = nullptr;
  std::unique_ptr<platform::UrlOpener> previousOpener;
  std::unique_ptr<platform::Runtime> runtime;
  std::shared_ptr<Main> root;
};

TEST_F(AppServicesLoopback, InstallReportIsSentUntilTheServiceTakesIt) {
  const std::string path = "/install/kanom_install.php";
  service.setFailure("/install/kanom_install.php", fake_service::Failure::ServerError);
  startGame("FictionScene");
  ASSERT_TRUE(runUntil([&] { return count(path) == 1; }));
  // The request was counted when it reached the service; the game still has to receive the error
  // reply before its flag means anything.
  settle();
  EXPECT_EQ(root->so->readInt("install"), 0);
  for (const auto& r : service.requests()) {
    if (r.rfind(path, 0) != 0) continue;
    EXPECT_NE(r.find("os=2"), std::string::npos) << r;
    EXPECT_NE(r.find("ram="), std::string::npos) << r;
  }
  stopGame();

  // The folder stays, so this launch reads an "install" still at 0 and reports again: one failed
  // request and one accepted make 2.
  service.clearFailures();
  startGame("FictionScene");
  ASSERT_TRUE(runUntil([&] { return root->so->readInt("install") == 1; }));
  EXPECT_EQ(count(path), 2);
  stopGame();
  EXPECT_EQ(platform::Store::open(Main::appName, dir)->readInt("install"), 1);

  startGame("FictionScene");
  settle();
  EXPECT_EQ(count(path), 2);
}

TEST_F(AppServicesLoopback, HubFetchesTheVideoLinkAndTheSharePageGetsTheTextByteForByte) {
  {
    // The block releases this handle before the game opens the same store. With "install" at 1 no
    // install report is sent.
    auto so = platform::Store::open(Main::appName, dir);
    so->set("ini", platform::Value(1));
    so->set("op", platform::Value(1));
    so->set("install", platform::Value(1));
    so->flush();
  }
  startGame("StandbyScene");
  ASSERT_TRUE(runUntil([&] { return !root->myMovie->movie_url.empty(); }));
  EXPECT_EQ(root->myMovie->movie_url, "http://movie.example/kanomeria");
  EXPECT_EQ(count("/api_v1/get_movie_urlstall.php"), 1);

  const std::string text = "渋谷の3LDK & 駅徒歩#1 +2=3 100%";
  root->shareForMovie(text);
  ASSERT_EQ(browser->opened().size(), 1u);
  // Play the browser: load the page the game opened.
  bool loaded = false;
  // The callback writes to the local `loaded`, so the test waits for it before going on.
  runtime->http().get(browser->opened()[0], [&](const platform::HttpReply& r) { loaded = r.ok() && r.status == 200; });
  ASSERT_TRUE(runUntil([&] { return loaded; }));
  ASSERT_EQ(service.sharedTexts().size(), 1u);
  // The text holds '&', '#', '+' and '%', which have meanings of their own in a URL, beside
  // multi-byte characters; it arrives whole only if it was encoded.
  EXPECT_EQ(service.sharedTexts()[0], root->myTW->sharedText(text) + "http://movie.example/kanomeria");
}
