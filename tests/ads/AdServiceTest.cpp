// The ad layer against the maker's service on loopback: real HTTP, the real
// page view, the game's own clock in virtual time.
#include <chrono>
#include <functional>
#include <thread>

#include "AdFixture.h"
#include "FakeService.h"
#include "platform/display/shape.h"
#include "platform/runtime/runtime.h"

// Wires the manager to the runtime's own web views and HTTP client and points it at the loopback
// service. The store and the recorded browser still come from the fixture, so opened addresses are
// checked as in the other tests.
class AdService : public AdFixture {
 protected:
  void SetUp() override {
    AdFixture::SetUp();
    ASSERT_TRUE(service.start());
    platform::RuntimeOptions o;
    o.headless = true;
    runtime = std::make_unique<platform::Runtime>(o);
    runtime->stage().addChild(main);
    main->adManager = std::make_unique<AdManager>(*main, service.host(), 88, "kanom", "1.3.0",
                                                  AdServices{&runtime->webViews(), &runtime->http(), ngStore});
  }
  // The manager goes first because it was given pointers to the runtime's web views and HTTP
  // client. The root then leaves the stage before the runtime holding that stage is destroyed.
  void TearDown() override {
    main->adManager.reset();
    main->removeFromParent();
    runtime.reset();
    service.stop();
    AdFixture::TearDown();
  }
  // Frames on the game's clock, with the service answering in real time,
  // until `done` or about ten seconds of real time.
  bool run(const std::function<bool()>& done) {
    // 2500 frames with a 4 ms sleep each give about 10 s. Stepping moves the game's clock at once
    // while the service needs real time, so without the sleep the frames could run out before a
    // reply came.
    for (int i = 0; i < 2500; ++i) {
      if (done()) return true;
      runtime->step();
      if (runtime->http().hasPending()) std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
    return done();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) runtime->step();
  }
  fake_service::FakeService service;
  std::unique_ptr<platform::Runtime> runtime;
};

TEST_F(AdService, TheFooterLoadsARealPageAndTheReviewGateOpens) {
  auto footer = ads().addFotter();
  footer->_start();
  EXPECT_FALSE(ads().sinsaCheck());
  ASSERT_TRUE(run([&] { return footer->is_conmplete(); }));
  EXPECT_TRUE(ads().sinsaCheck());
  EXPECT_EQ(footer->webView().title(), "カノメリア おすすめ");
  EXPECT_TRUE(footer->webView().attached());
  EXPECT_EQ(footer->webView().rect().y, 860) << "shown at the bottom";
  ASSERT_TRUE(run([&] { return !ads().adNG->get_ng_list().empty(); }));
  EXPECT_EQ(ads().adNG->get_ng_list(), (std::vector<std::string>{"idsync.", "tracker.example"}));
}

TEST_F(AdService, ANotFoundPageOrTitleFailsTheSlotAndItRetriesTenSecondsLater) {
  for (auto failure : {fake_service::Failure::NotFound, fake_service::Failure::NotFoundTitle}) {
    service.setFailure("/ad/kanom/kanom_fotter.php", failure);
    // A new manager for each failure gives the second pass a slot that has not loaded yet, so its
    // ngFlg cannot be left over from the first.
    main->adManager = std::make_unique<AdManager>(*main, service.host(), 88, "kanom", "1.3.0",
                                                  AdServices{&runtime->webViews(), &runtime->http(), ngStore});
    auto footer = ads().addFotter();
    footer->_start();
    ASSERT_TRUE(run([&] { return footer->ngFlg == 1; }));
    EXPECT_FALSE(ads().sinsaCheck());
    EXPECT_EQ(footer->webView().rect().y, -1000) << "hidden";
    service.clearFailures();
    // At 24 frames a second, 216 frames are nine seconds. The failure is lifted beforehand, so the
    // slot's own retry succeeds without another start.
    frames(24 * 9);
    EXPECT_EQ(footer->ngFlg, 1) << "no retry before the tenth second";
    ASSERT_TRUE(run([&] { return footer->is_conmplete(); }));
    EXPECT_TRUE(ads().sinsaCheck());
  }
}

TEST_F(AdService, ATappedLinkIsAskedAndGoesToTheSystemBrowser) {
  // The list has to arrive first: with an empty list a tap would navigate inside the slot rather
  // than open the browser.
  ASSERT_TRUE(run([&] { return !ads().adNG->get_ng_list().empty(); }));
  auto rect = ads().addRectangle(450);
  int clicks = 0;
  rect->addEventListener(Ad::CLICK, [&](platform::Event&) { ++clicks; });
  auto holder = std::make_shared<platform::Shape>();
  holder->beginFill(0xFFFFFF);
  holder->drawRect(0, 0, 450, 375);
  holder->x = 95;
  holder->y = 300;
  main->addChild(holder);
  rect->_start(holder.get());
  ASSERT_TRUE(run([&] { return rect->is_start(); }));
  // The point (200, 100) inside the slot, whose placeholder sits at (95, 300), is (295, 400) on
  // the stage.
  runtime->stage().pointerDown(95 + 200, 300 + 100);
  runtime->stage().pointerUp(95 + 200, 300 + 100);
  ASSERT_TRUE(run([&] { return !browser->opened().empty(); }));
  EXPECT_EQ(browser->opened(), std::vector<std::string>{"http://shop.example/apps/tower"});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(rect->webView().location(), rect->adUrl_ram()) << "the slot keeps its ad page";
}

TEST_F(AdService, ARedirectOfTheAdPageIsAskedAndLetThrough) {
  Ad hop(main.get(), ads(), runtime->webViews(), "http://" + service.host() + "/r?to=/app_cm/300x250_disp_ver2.php", 60,
         480, 400);
  // This slot is made directly and started without a placeholder, so it needs its position set
  // first; a start without a placement does nothing.
  hop._set_position_old(0, 0, 480, 400);
  hop._start();
  ASSERT_TRUE(run([&] { return hop.is_conmplete(); }));
  // The redirect comes while the page is still loading, so it is let through without a tap, and
  // the view ends on the target address rather than the requested one.
  EXPECT_EQ(hop.webView().location(), "http://" + service.host() + "/app_cm/300x250_disp_ver2.php");
  EXPECT_EQ(hop.webView().title(), "スペシャル");
}
