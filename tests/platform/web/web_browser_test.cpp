/*
 * Checks which addresses the browser front end passes on and that it reports a failing backend. A
 * recording opener stands in for the desktop one, so no browser is started and the addresses that
 * got through can be read back.
 */
#include "platform/web/web_browser.h"

#include <gtest/gtest.h>

#include "platform/web/recording_url_opener.h"

using platform::RecordingUrlOpener;
using platform::WebBrowser;

namespace {

// Puts a recorder in place for one test and the desktop opener back after it.
class WebBrowserTest : public testing::Test {
 protected:
  RecordingUrlOpener* install(bool succeeds = true) {
    auto opener = std::make_unique<RecordingUrlOpener>(succeeds);
    // Taken before the move hands the opener over. The pointer is good only until the next
    // setOpener(), which TearDown() calls.
    auto* raw = opener.get();
    WebBrowser::setOpener(std::move(opener));
    return raw;
  }
  void TearDown() override { WebBrowser::setOpener(nullptr); }
};

TEST_F(WebBrowserTest, OnlyPlainWebPagesReachTheBackend) {
  // The scheme has to be http or https in any letter case, followed by a host. Blanks, line
  // breaks, backquotes and a user name before the host are refused.
  struct Case {
    const char* url;
    bool opened;
  } cases[] = {
      {"http://example.com/api_v1/review.php?app_id=88", true},
      {"https://example.com/", true},
      {"HTTPS://example.com:8443/share?t=%E3%82%AB", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"JavaScript://example.com/%0aalert(1)", false},
      {"mailto:a@example.com", false},
      {"http://example.com/a\nb", false},
      {"http://example.com/\r\n", false},
      {"http://example.com/a b", false},
      {" http://example.com/", false},
      {"http://", false},
      {"https:///path", false},
      {"http://user@example.com/", false},
      {"--help", false},
      {"http://example.com/`reboot`", false},
      {"", false},
  };
  auto* recorder = install();
  std::vector<std::string> expected;
  for (const auto& c : cases) {
    EXPECT_EQ(WebBrowser::open(c.url), c.opened) << c.url;
    EXPECT_EQ(WebBrowser::isOpenable(c.url), c.opened) << c.url;
    if (c.opened) expected.emplace_back(c.url);
  }
  // Comparing the whole list also proves that no refused address reached the opener.
  EXPECT_EQ(recorder->opened(), expected);
}

TEST_F(WebBrowserTest, BackendFailureIsReported) {
  auto* recorder = install(false);
  EXPECT_FALSE(WebBrowser::open("https://example.com/"));
  EXPECT_EQ(recorder->opened().size(), 1u);
}

}  // namespace
