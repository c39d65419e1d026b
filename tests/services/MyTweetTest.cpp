/*
 * Checks how a share text is built and which of three ways it takes: the browser on the desktop, a
 * native extension on phones, or a share sheet where one is available. The fixture records opened
 * addresses, and the recording classes here note each call to the native side in order. The tests
 * send one text, compare the recorded calls and count how often completion listeners were told.
 * Replaced factories are global and are put back within the same test.
 */
#include <stdexcept>

#include "ServicesFixture.h"
#include "platform/share/native_extension.h"
#include "platform/share/share_sheet.h"
#include "services/MyTweet.h"

namespace {

// Turns %XX back into bytes, so "%0A" becomes a line break. A percent sign without two characters
// after it is copied as it stands. A plus sign stays a plus, so a space encoded as "+" would not
// survive the round trip.
std::string decode(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size()) {
      out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

const std::string kPage = "http://svc.test/api_v1/tw_common.php?in_msg=";

// Belongs to the test and outlives the sheet. The pointer leads into the sheet itself and is good
// only while that exists.
struct SheetLog {
  std::vector<std::string> calls;
  std::function<void()>* complete = nullptr;
};

class RecordingSheet final : public platform::ShareSheet {
 public:
  // Takes the address of the handler, not its value: it is filled in later by the code under test,
  // and the test then calls it through this pointer.
  explicit RecordingSheet(SheetLog& log) : m_log(log) { m_log.complete = &onComplete; }
  void clear() override { m_log.calls.push_back("clear"); }
  void setMessage(const std::string& t) override { m_log.calls.push_back("message:" + t); }
  void setLink(const std::string& u) override { m_log.calls.push_back("link:" + u); }
  bool launch() override {
    m_log.calls.push_back("launch");
    return true;
  }

 private:
  SheetLog& m_log;
};

class RecordingExtension final : public platform::NativeExtension {
 public:
  explicit RecordingExtension(std::vector<std::string>& calls) : m_calls(calls) {}
  std::string call(const std::string& f, const std::string& a) override {
    m_calls.push_back(f + "(" + a + ")");
    // The call is noted before it fails, so the test sees both that it was made and that the
    // exception went no further.
    if (f == "tweet") throw std::runtime_error("the native side refused");
    return "ok";
  }

 private:
  std::vector<std::string>& m_calls;
};

}  // namespace

class MyTweetTest : public ServicesFixture {};

TEST_F(MyTweetTest, SharedTextCarriesNameCallerTextAndLandingAddress) {
  MyTweet tw("svc.test", "カノメリア", "kanom");
  EXPECT_EQ(tw.appPrefix, "qz-kanom");
  EXPECT_EQ(tw.sharedText("3LDKが売れた！"), "カノメリア\n3LDKが売れた！\nアプリ→http://svc.test/qz-kanom\n\n");
}

// The desktop takes the web road: the share page in the browser, text and
// link percent-encoded as UTF-8 so no character of the text can cut the query.
TEST_F(MyTweetTest, DesktopOpensTheSharePageWithEveryByteEncoded) {
  MyTweet tw("svc.test", "カノメリア", "kanom");
  const std::string text = "売値 1&2 #3 +4=5 ~_.-";
  const std::string link = "http://movie.test/v?a=1&b=2\n";
  tw._send_for_movie(text, link);
  ASSERT_EQ(browser->opened().size(), 1u);
  const std::string& url = browser->opened()[0];
  ASSERT_EQ(url.rfind(kPage, 0), 0u) << url;
  std::string query = url.substr(kPage.size());
  // Any of these characters left bare would end the value early or change it when the query is
  // read.
  EXPECT_EQ(query.find_first_of("&#+= \n"), std::string::npos) << query;
  EXPECT_NE(query.find("%20"), std::string::npos);
  EXPECT_NE(query.find("%0A"), std::string::npos);
  EXPECT_NE(query.find("~_.-"), std::string::npos);
  // Decoding gives back every byte, with the link directly after the shared text.
  EXPECT_EQ(decode(query), tw.sharedText(text) + link);
}

TEST_F(MyTweetTest, CompletionReachesListenersOnlyWhileTheFlagIsOn) {
  MyTweet tw("svc.test", "カノメリア", "kanom");
  int heard = 0;
  tw.addEventListener(MyTweet::COMPLETE, [&](platform::Event&) { ++heard; });
  tw._send_for_movie("a", "");
  EXPECT_EQ(heard, 1);
  // A second listener registered and removed turns the completion off for all.
  auto second = tw.addEventListener(MyTweet::COMPLETE, [&](platform::Event&) { heard += 10; });
  tw.removeEventListener(second);
  // The page still opens, which makes two, but the first listener hears nothing although it was
  // never removed.
  tw._send_for_movie("b", "");
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(browser->opened().size(), 2u);
}

TEST_F(MyTweetTest, PhonesWithoutASheetUseTheNativeExtensionQuietly) {
  std::vector<std::string> calls;
  auto previous = platform::NativeExtension::setFactory(
      [&](const std::string& id) -> std::unique_ptr<platform::NativeExtension> {
        calls.push_back("open " + id);
        return std::make_unique<RecordingExtension>(calls);
      });
  // Not a desktop, and no share sheet has been set up, so the extension is the way left.
  useDevice({.manufacturer = "Android", .operatingSystem = "Linux", .screen = {1080, 1920}, .desktop = false});
  MyTweet tw("svc.test", "カノメリア", "kanom");
  int heard = 0;
  tw.addEventListener(MyTweet::COMPLETE, [&](platform::Event&) { ++heard; });
  tw._send_for_movie("売れた", "http://m.test/1");
  // Put back before the assertions: a failing one leaves the test at once, and the factory refers
  // to variables that would then be gone.
  platform::NativeExtension::setFactory(std::move(previous));
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0], "open ane.tallowfern.tweet.TweetANE");
  EXPECT_EQ(calls[1], "adid_func(adid_init)");
  EXPECT_EQ(calls[2], "tweet(" + tw.sharedText("売れた") + "http://m.test/1)");
  // A refused share reports no completion, and the browser is not used in its place.
  EXPECT_EQ(heard, 0);
  EXPECT_TRUE(browser->opened().empty());
  // Without the extension at all, nothing happens and nothing breaks.
  MyTweet bare("svc.test", "カノメリア", "kanom");
  bare._send_for_movie("x", "");
  EXPECT_TRUE(browser->opened().empty());
}

TEST_F(MyTweetTest, ShareSheetGetsTheTextAndTheLinkApart) {
  SheetLog log;
  auto previous = platform::ShareSheet::setFactory(
      [&](const std::string&) { return std::make_unique<RecordingSheet>(log); });
  MyTweet tw("svc.test", "カノメリア", "kanom");
  int heard = 0;
  tw.addEventListener(MyTweet::COMPLETE, [&](platform::Event&) { ++heard; });
  tw._send_for_movie("売れた", "");
  // The link is set even when it is empty, and it is not added to the message as on the other two
  // ways.
  std::vector<std::string> want{"clear", "message:" + tw.sharedText("売れた"), "link:", "launch"};
  EXPECT_EQ(log.calls, want);
  ASSERT_NE(log.complete, nullptr);
  // Launching the sheet completes nothing by itself. Listeners are told only when the sheet calls
  // its handler, which the test does by hand while tw still exists.
  ASSERT_TRUE(*log.complete);
  (*log.complete)();
  EXPECT_EQ(heard, 1);
  EXPECT_TRUE(browser->opened().empty());
  platform::ShareSheet::setFactory(std::move(previous));
}
