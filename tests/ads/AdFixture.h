/*
 * Gives each ad test a fresh Main on a stage, with time, web pages, HTTP replies and opened links
 * all under the test's control. SetUp swaps the global clock and link opener for its own and
 * TearDown puts the old ones back. A test calls build for a manager, acts on it, and then delivers
 * the results with finish, answerList or seconds, which pump the fakes; until a pump, an event
 * queued on a fake has not arrived.
 */
#pragma once
// The ad layer on a virtual clock, with fake web views and a fake HTTP
// client: a test makes pages finish, fail and navigate, answers the list
// request, and moves time on in whole seconds.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "ads/AD_NG.h"
#include "ads/AdManager.h"
#include "app/Main.h"
#include "platform/clip/clip_library.h"
#include "platform/display/stage.h"
#include "platform/runtime/content_loader.h"
#include "platform/net/fake_http_client.h"
#include "platform/store/store.h"
#include "platform/time/clock.h"
#include "platform/time/random.h"
#include "platform/time/timer_queue.h"
#include "platform/time/virtual_clock.h"
#include "platform/web/fake_web_view.h"
#include "platform/web/recording_url_opener.h"
#include "platform/web/web_browser.h"

class AdFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The clip library is shared by the whole process, so a static initialiser loads the content
    // for the first test only.
    static bool loaded = [] {
      EXPECT_TRUE(platform::loadContent(platform::ClipLibrary::instance()).empty());
      return true;
    }();
    (void)loaded;
    clock = std::make_shared<platform::VirtualClock>(1'767'225'600'000, 0);
    previousClock = platform::setCurrentClock(clock);
    // A fixed seed, so random draws repeat from run to run.
    platform::setSharedRandom(std::make_shared<platform::Random>(7));
    auto recorder = std::make_unique<platform::RecordingUrlOpener>();
    // Kept as a plain pointer because setOpener takes the ownership; it is valid until TearDown
    // puts the old opener back.
    browser = recorder.get();
    previousOpener = platform::WebBrowser::setOpener(std::move(recorder));
    static int serial = 0;
    // The process id keeps test runs in parallel apart, and the serial keeps the tests of one
    // process apart.
    folder = std::filesystem::temp_directory_path() /
             ("kano-ads-" + std::to_string(getpid()) + "-" + std::to_string(++serial));
    std::filesystem::create_directories(folder);
    ngStore = platform::Store::open(AD_NG::STORE_NAME, folder);
    stage = std::make_shared<platform::Stage>();
    main = std::make_shared<Main>();
    stage->addChild(main);
  }

  void TearDown() override {
    // The manager goes first, while the timers, store and fakes it was given still exist.
    main->adManager.reset();
    platform::mainTimers().cancelAll();
    platform::WebBrowser::setOpener(std::move(previousOpener));
    platform::setCurrentClock(previousClock);
    std::filesystem::remove_all(folder);
  }

  // The manager as Main builds it, on a screen of the given visible size.
  AdManager& build(int displayWidth = 640, int displaynHeight = 960) {
    // Set before the manager and its slots are made, since the footer is placed by the visible
    // size. Another call replaces the manager, so references taken from the earlier one must not
    // be used afterwards.
    main->displayWidth = displayWidth;
    main->displaynHeight = displaynHeight;
    main->adManager = std::make_unique<AdManager>(*main, "ads.test", 88, "kanom", "1.3.0",
                                                  AdServices{&views, &http, ngStore});
    return *main->adManager;
  }
  AdManager& ads() { return *main->adManager; }

  // The cast holds because build hands the manager the fake view factory.
  static platform::FakeWebView& view(Ad& ad) { return static_cast<platform::FakeWebView&>(ad.webView()); }
  // The page of the slot's current load finishes; events arrive between frames.
  void finish(Ad& ad, const std::string& title) {
    view(ad).finish(title);
    pump();
  }
  void pump() {
    // Replies go first, so view events they set off can still arrive in the same pump.
    http.pump();
    views.pump();
  }
  void seconds(int n) {
    for (int i = 0; i < n; ++i) {
      // Steps of one second let a timer that is set again by its own callback fall due in a later
      // step; a single jump of n seconds would run the due timers just once.
      clock->advance(1000);
      platform::mainTimers().runDue();
      pump();
    }
  }
  // The list request gets its answer.
  void answerList(int status, const std::string& body) {
    // Ends only this helper when it fails; the calling test carries on. The answer goes to the
    // latest request.
    ASSERT_FALSE(http.sent().empty());
    http.respond(http.sent().back().id, platform::HttpReply{status, body, ""});
    pump();
  }
  static bool shown(Ad& ad) {
    auto r = view(ad).rect();
    // The last condition matters for a slot not yet placed: its view matches its own rectangle,
    // but both are parked at -1000.
    return r.x == ad.adX && r.y == ad.adY && r.width == ad.adW && r.height == ad.adH && ad.adY != -1000;
  }
  static bool hidden(Ad& ad) { return view(ad).rect().y == -1000; }

  std::shared_ptr<platform::VirtualClock> clock;
  std::shared_ptr<platform::Clock> previousClock;
  std::unique_ptr<platform::UrlOpener> previousOpener;
  platform::RecordingUrlOpener* browser = nullptr;
  std::filesystem::path folder;
  std::shared_ptr<platform::Store> ngStore;
  // Declared before stage and main and therefore destroyed after them, as the manager holds plain
  // pointers to both fakes.
  platform::FakeWebViewFactory views;
  platform::FakeHttpClient http;
  std::shared_ptr<platform::Stage> stage;
  std::shared_ptr<Main> main;
};
