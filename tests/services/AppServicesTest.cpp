/*
 * Checks the small services behind the app: the video link, the install report and the
 * registration for push messages. No network is used: a service puts its request into the
 * fixture's HTTP client, the test reads it there and then plays the server with answer(). Time
 * comes from the fixture's clock, so the one-minute limit on push requests is tested without
 * waiting.
 */
#include <unistd.h>

#include <filesystem>

#include "ServicesFixture.h"
#include "platform/share/remote_notifier.h"
#include "platform/store/store.h"
#include "services/MyDB.h"
#include "services/MyMovie.h"
#include "services/ZqPushIOS.h"

class AppServicesTest : public ServicesFixture {};

TEST_F(AppServicesTest, VideoLinkTakesOnlyOnePlainAddressFromA2xxReply) {
  // One line break at the end is allowed, as LF or CRLF, but a second one or more text is not. A
  // redirect status is refused even with a good body. The last address has 18 + 2,040 = 2,058
  // characters and is too long.
  struct Case {
    int status;
    std::string body;
    bool taken;
  } cases[] = {
      {200, "http://movie.test/v/1", true},
      {200, "https://movie.test/v?id=3\n", true},
      {204, "http://movie.test/v\r\n", true},
      {500, "http://movie.test/v", false},
      {301, "http://movie.test/v", false},
      {200, "", false},
      {200, "ftp://movie.test/v", false},
      {200, "javascript:alert(1)", false},
      {200, "http://movie.test/a b", false},
      {200, "http://movie.test/\x01", false},
      {200, "http://movie.test/v\n\n", false},
      {200, "http://movie.test/v\nhttp://other.test/", false},
      {200, "http://movie.test/" + std::string(2040, 'a'), false},
  };
  for (const auto& c : cases) EXPECT_EQ(MyMovie::isAcceptable(c.status, c.body), c.taken) << c.status << " " << c.body;
}

TEST_F(AppServicesTest, VideoLinkIsAskedOnceAtATimeAndAgainAfterAFailure) {
  MyMovie movie(http);
  movie._get_movie_url("svc.test", 88);
  // The first request is still unanswered, so this call sends nothing.
  movie._get_movie_url("svc.test", 88);
  ASSERT_EQ(http.sent().size(), 1u);
  const auto& sent = http.sent()[0];
  EXPECT_EQ(sent.url.rfind("http://svc.test/api_v1/get_movie_urlstall.php?ram=", 0), 0u) << sent.url;
  EXPECT_NE(sent.url.find("&app_id=88"), std::string::npos);
  EXPECT_GT(sent.options.timeoutMs, 0);
  // A failed reply leaves the address empty and ends the request, so the next call may ask again.
  answer(500, "oops");
  EXPECT_EQ(movie.movie_url, "");
  movie._get_movie_url("svc.test", 88);
  ASSERT_EQ(http.sent().size(), 2u);
  answer(200, "http://movie.test/v\n");
  // The address is kept exactly as it came, with its line break. Once there is one, further calls
  // send nothing.
  EXPECT_EQ(movie.movie_url, "http://movie.test/v\n");
  movie._get_movie_url("svc.test", 88);
  EXPECT_EQ(http.sent().size(), 2u);
}

TEST_F(AppServicesTest, InstallReportCountsOnlyA2xxReply) {
  // A 2xx status is enough, even with an empty body. Status 0 with an error text is a request that
  // got no reply at all.
  struct Case {
    int status;
    std::string body;
    std::string error;
    int install;
  } cases[] = {
      {200, "OK", "", 1}, {200, "", "", 1}, {500, "", "", 0}, {404, "no", "", 0}, {0, "", "timed out", 0},
  };
  // The process id in the name keeps test runs going on at the same time out of each other's
  // folder.
  auto folder = std::filesystem::temp_directory_path() / ("kano-install-" + std::to_string(getpid()));
  for (const auto& c : cases) {
    // Emptied for each case, or the mark stored by an earlier success would make a later failure
    // look counted.
    std::filesystem::remove_all(folder);
    auto so = platform::Store::open("install_test", folder);
    MyDB db(http);
    db._install("svc.test", "kanom", so, 2);
    const auto& url = http.sent().back().url;
    EXPECT_EQ(url.rfind("http://svc.test/install/kanom_install.php?ram=", 0), 0u) << url;
    EXPECT_TRUE(url.ends_with("&os=2")) << url;
    answer(c.status, c.body, c.error);
    EXPECT_EQ(so->readInt("install"), c.install) << c.status;
    // What the next start reads from the disk.
    EXPECT_EQ(platform::Store::open("install_test", folder)->readInt("install"), c.install) << c.status;
  }
  std::filesystem::remove_all(folder);
}

TEST_F(AppServicesTest, PushEnvironmentFromTheDescriptor) {
  // Commented parts are dropped first, then white space inside tags and values, including the wide
  // space U+3000, so "prod uction" reads as production. If two values remain, the result here is
  // the later one. With none left it is empty.
  struct Case {
    std::string descriptor;
    std::string apn;
  } cases[] = {
      {"<!--<string>production</string>--><string>development</string>", "development"},
      {"<string>development</string>\n<string>production</string>", "production"},
      {"<!-- <string>development</string> -->\n\t<string>production</string>", "production"},
      {"< string >\r\n  prod uction\u3000</string>", "production"},
      {"<string>develop\tment</ string>", "development"},
      {"<!--<string>production</string>--><!--<string>development</string>-->", ""},
      {"<application/>", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ZqPushIOS::readApnDiv(c.descriptor), c.apn) << c.descriptor;
}

namespace {
class FakeNotifier final : public platform::RemoteNotifier {
 public:
  // Hands its own address to the test, which can then deliver a token although the service owns
  // the object.
  FakeNotifier(std::vector<std::string> styles, int& subscribed, FakeNotifier*& self)
      : m_styles(std::move(styles)), m_subscribed(subscribed) {
    self = this;
  }
  std::vector<std::string> supportedStyles() const override { return m_styles; }
  void subscribe() override { ++m_subscribed; }

 private:
  std::vector<std::string> m_styles;
  int& m_subscribed;
};
}  // namespace

TEST_F(AppServicesTest, PushAsksAtMostOnceAMinuteAndSendsTheTokenEncoded) {
  int subscribed = 0;
  FakeNotifier* notifier = nullptr;
  // The factory refers to local variables of this test, so the previous one has to be put back
  // before they go.
  auto previous = platform::RemoteNotifier::setFactory(
      [&] { return std::make_unique<FakeNotifier>(std::vector<std::string>{"alert"}, subscribed, notifier); });
  // The shipped descriptor names the production environment.
  ZqPushIOS push("qz-kanom", "1", "push.test", http);
  EXPECT_EQ(push.apn_div, "production");
  EXPECT_TRUE(push._regist());
  // 59 s after the first request is too early; one second more makes the full minute and the next
  // request goes out.
  clock->advance(59'000);
  EXPECT_FALSE(push._regist());
  EXPECT_EQ(subscribed, 1);
  EXPECT_FALSE(push.done());
  clock->advance(1'000);
  EXPECT_TRUE(push._regist());
  EXPECT_EQ(subscribed, 2);
  ASSERT_NE(notifier, nullptr);
  // Each character with a meaning in a query has to be escaped: "/" becomes %2F, "+" %2B, "=" %3D
  // and the space %20.
  notifier->onToken("ab/c+d=e f");
  ASSERT_EQ(http.sent().size(), 1u);
  EXPECT_EQ(http.sent()[0].url,
            "http://push.test/APN/regist.php?registration_id=ab%2Fc%2Bd%3De%20f&app_id=qz-kanom&client_id=1"
            "&apn_div=production");
  // Sending the token is not enough; done() turns true only with the server's reply.
  EXPECT_FALSE(push.done());
  answer(200, "");
  EXPECT_TRUE(push.done());
  platform::RemoteNotifier::setFactory(std::move(previous));
}

TEST_F(AppServicesTest, DesktopListsNoStyleSoNothingIsAskedOrSent) {
  ZqPushIOS push("qz-kanom", "1", "push.test", http);
  EXPECT_FALSE(push._regist());
  // With nothing to ask for, the service counts as done at once, so code waiting for done() is not
  // held up.
  EXPECT_TRUE(push.done());
  EXPECT_TRUE(http.sent().empty());
}
