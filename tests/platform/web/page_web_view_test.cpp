/*
 * Loads pages from a local test service into the desktop web view and checks what it reports,
 * draws and asks. A load only starts the work: replies are handled when the test pumps the HTTP
 * client and the factory, so each test loads, waits and then checks. The handlers set up by the
 * fixture write finished and failed loads to one list and navigation questions to another, and a
 * flag answers those questions. The last test needs none of this and only lays out broken pages.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "FakeService.h"
#include "platform/display/stage.h"
#include "platform/net/curl_http_client.h"
#include "platform/web/page_web_view.h"
#include "platform/web/page_web_view_factory.h"

using namespace platform;

// The desktop web view against the loopback service: real HTTP, real layout.
class PageView : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed assertion here also keeps the test body from running, so no test waits for a
    // service that is not there.
    ASSERT_TRUE(service.start());
    factory = std::make_unique<PageWebViewFactory>(http, stage);
    view = factory->create();
    view->setRect({20, 100, 600, 500});
    view->attach();
    view->setHandlers({[this] { events.push_back("complete " + view->title()); },
                       [this](const std::string& why) { events.push_back("error " + why); },
                       [this](const WebView::Navigation& nav) {
                         // The question is noted before it is answered, so refused navigations can
                         // be checked too.
                         asked.push_back(nav);
                         return allowNavigation;
                       }});
  }
  // Undoes SetUp in reverse: the view goes before the factory that made it, and the service stops
  // last.
  void TearDown() override {
    view.reset();
    factory.reset();
    service.stop();
  }
  std::string url(const std::string& target) { return "http://" + service.host() + target; }
  // Pumps the loop (real time: the service is real) until the page view has
  // reported something or ten seconds have gone.
  bool waitFor(const std::function<bool()>& done) {
    // 2000 turns of 5 ms are the ten seconds. The condition is tested after the pumps, so whatever
    // is ready is seen without a sleep.
    for (int i = 0; i < 2000; ++i) {
      http.pump();
      factory->pump();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
  // A little longer, for whatever might still come.
  void linger() {
    // 40 turns of 5 ms, about 200 ms. This serves checks that something did not happen, where no
    // event could end the wait.
    for (int i = 0; i < 40; ++i) {
      http.pump();
      factory->pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  // Only events added after this call count. It can follow load() directly, because load() reports
  // nothing before it returns.
  bool waitEvent() {
    std::size_t before = events.size();
    return waitFor([&] { return events.size() > before; });
  }
  // Pixels of the drawn page that are not the white page ground.
  int inkPixels() {
    auto& node = static_cast<PageWebView&>(*view).node();
    const Raster* r = node.raster(1);
    // A page that has not been drawn has no raster and counts as having no ink.
    if (!r) return 0;
    int ink = 0;
    for (int y = 0; y < r->height; ++y)
      for (int x = 0; x < r->width; ++x) {
        // The stride is the length of a row in bytes and may be more than width * 4, so rows are
        // found by the stride and never by the width.
        std::uint32_t p = *reinterpret_cast<const std::uint32_t*>(&r->pixels[y * r->stride + x * 4]);
        // The mask drops the top byte, so a pixel is judged by its colour alone.
        if ((p & 0xFFFFFF) != 0xFFFFFF) ++ink;
      }
    return ink;
  }

  fake_service::FakeService service;
  CurlHttpClient http;
  std::shared_ptr<Stage> stageHolder = std::make_shared<Stage>();
  // Members are initialised in the order they are declared, so the holder has to stay above this
  // reference.
  Stage& stage = *stageHolder;
  std::unique_ptr<PageWebViewFactory> factory;
  std::shared_ptr<WebView> view;
  std::vector<std::string> events;
  std::vector<WebView::Navigation> asked;
  bool allowNavigation = true;
};

TEST_F(PageView, ARealAdPageLoadsWithItsSheetAndPictureAndIsDrawn) {
  ASSERT_TRUE(view->load(url("/ad/kanom/kanom_600_500.php?app_id=88&width=600&v_no=1.3.0&xram=5")));
  EXPECT_TRUE(events.empty()) << "nothing arrives inside the call";
  ASSERT_TRUE(waitEvent());
  EXPECT_EQ(events.back(), "complete 今週のおすすめアプリ");
  auto requests = service.requests();
  // Compares only the beginning of each request, so a query after the path does not matter.
  auto seen = [&](const std::string& prefix) {
    for (auto& r : requests)
      if (r.rfind(prefix, 0) == 0) return true;
    return false;
  };
  EXPECT_TRUE(seen("/static/ad.css"));
  EXPECT_TRUE(seen("/static/banner.png"));
  // A quarter of the 300,000 pixels of the view, that is 75,000.
  EXPECT_GT(inkPixels(), 600 * 500 / 4) << "the banner and the page colours are drawn";
  EXPECT_TRUE(view->attached());
  // The last child is drawn on top, so the layer of the web views lies above everything else on
  // the stage.
  EXPECT_EQ(stage.getChildAt(stage.numChildren() - 1), &factory->layer());
}

TEST_F(PageView, FailuresOfThePage) {
  // Error statuses arrive as errors, but a page that merely has "404 Not Found" as its title
  // completes like any other. Only the title tells the caller about it.
  struct Case {
    fake_service::Failure failure;
    std::string event;
  } cases[] = {
      {fake_service::Failure::NotFound, "error HTTP 404"},
      {fake_service::Failure::ServerError, "error HTTP 500"},
      {fake_service::Failure::NotFoundTitle, "complete 404 Not Found"},
      {fake_service::Failure::EmptyTitle, "complete "},
  };
  for (const auto& c : cases) {
    service.setFailure("/ad/kanom/kanom_fotter.php", c.failure);
    ASSERT_TRUE(view->load(url("/ad/kanom/kanom_fotter.php?app_id=88&v_no=1.3.0")));
    ASSERT_TRUE(waitEvent());
    EXPECT_EQ(events.back(), c.event);
  }
  // Tested apart from the table because the text of a broken transfer is not fixed; only the
  // "error " in front is.
  service.setFailure("/ad/kanom/kanom_fotter.php", fake_service::Failure::Cut);
  ASSERT_TRUE(view->load(url("/ad/kanom/kanom_fotter.php?app_id=88&v_no=1.3.0")));
  ASSERT_TRUE(waitEvent());
  EXPECT_EQ(events.back().rfind("error ", 0), 0u) << "a cut reply is an error: " << events.back();
}

TEST_F(PageView, BadAddressesAreRefusedAtOnce) {
  for (std::string bad : {"javascript:alert(1)", "ftp://127.0.0.1/x", "http:///nohost", "", "http://a b/"})
    EXPECT_FALSE(view->load(bad)) << bad;
  EXPECT_TRUE(service.requests().empty());
}

TEST_F(PageView, ARedirectIsAskedAndFollowedOnlyWhenAllowed) {
  ASSERT_TRUE(view->load(url("/r?to=/app_cm/300x250_disp_ver2.php")));
  ASSERT_TRUE(waitEvent());
  ASSERT_EQ(asked.size(), 1u);
  // The server caused this navigation, not the user, so it is not marked as a tap.
  EXPECT_FALSE(asked[0].byTap);
  EXPECT_EQ(asked[0].url, url("/app_cm/300x250_disp_ver2.php"));
  EXPECT_EQ(events.back(), "complete スペシャル");
  EXPECT_EQ(view->location(), url("/app_cm/300x250_disp_ver2.php"));

  allowNavigation = false;
  events.clear();
  ASSERT_TRUE(view->load(url("/r?to=/prof/index.php")));
  // Waits for the question and not for an event: a refused redirect reports nothing, and
  // waitEvent() would use up its ten seconds.
  ASSERT_TRUE(waitFor([&] { return asked.size() == 2; }));
  linger();
  EXPECT_TRUE(events.empty()) << "a refused redirect ends the load quietly";
}

TEST_F(PageView, APressAndReleaseOnALinkAsksForItsAddressWithTheTap) {
  ASSERT_TRUE(view->load(url("/ad/kanom/kanom_600_500.php?app_id=88&width=600&v_no=1.3.0")));
  ASSERT_TRUE(waitEvent());
  // Refused so that the view does not try to fetch the outside address of the link.
  allowNavigation = false;
  // Stage coordinates: the view starts at (20, 100), so this presses the page at (100, 100).
  stage.pointerDown(120, 200);
  stage.pointerUp(120, 200);
  EXPECT_TRUE(asked.empty()) << "asked between frames";
  ASSERT_TRUE(waitFor([&] { return !asked.empty(); }));
  EXPECT_EQ(asked[0].url, "http://shop.example/apps/tower");
  EXPECT_TRUE(asked[0].byTap);
  EXPECT_NE(asked[0].tap, 0u);
  EXPECT_NE(view->location().find("kanom_600_500"), std::string::npos) << "a refused link leaves the page";
}

TEST_F(PageView, ANewLoadDropsTheOldLoadsLateEvents) {
  ASSERT_TRUE(view->load(url("/prof/index.php?width=620&height=840")));
  // Called before any pump, so the first load is still open. The pause after the first event gives
  // a late one time to show up, and the whole list is compared.
  ASSERT_TRUE(view->load(url("/app_cm/300x250_disp_ver2.php")));
  ASSERT_TRUE(waitEvent());
  linger();
  EXPECT_EQ(events, std::vector<std::string>{"complete スペシャル"});
}

TEST(PageLayout, MalformedPagesAndPicturesLayOutWithoutHarm) {
  std::string title;
  // Unclosed and crossed tags, negative and huge sizes, broken style rules, bad image data, bytes
  // that valid UTF-8 never has, and an empty page.
  const char* pages[] = {
      "<html><head><title>ok</title></head><body><p>こんにちは<b>世界</p></body>",
      "<table><tr><td><table><td>x</table></tr><div style=\"width:-5px;height:99999999px\">",
      "<style>body{color:#zz;margin:calc(;}} a{{{{}</style><a href=\"javascript:x\">x</a>",
      "<img src=\"data:image/png;base64,!!!!\"><img src=\"/none.png\" width=\"100000\">",
      "<title>\xff\xfe\x00broken</title>",
      "",
  };
  // Even the empty page has to give a result that is not empty.
  for (const char* html : pages) EXPECT_FALSE(PageWebView::layOutForTest(html, 320, &title).empty()) << html;
  PageWebView::layOutForTest("<title>題名</title>", 100, &title);
  EXPECT_EQ(title, "題名");
}
