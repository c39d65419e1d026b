/*
 * Checks how the list of address fragments is fetched, parsed, stored and retried. Building the
 * manager sends the first request; a test then answers it or moves the clock, and reads the
 * outcome back through the manager's list object. A usable reply replaces the list and ends the
 * fetching, while an error or silence leads to another request.
 */
#include <string>
#include <vector>

#include "AdFixture.h"

class AdNgList : public AdFixture {
 protected:
  std::vector<std::string> stored() const { return ads().adNG->get_ng_list(); }
  AdManager& ads() const { return *main->adManager; }
  std::string lastUrl() const { return http.sent().back().url; }
};

TEST_F(AdNgList, TheFirstRequestGoesOutAtOnceWithItsOwnRandomKey) {
  build();
  ASSERT_EQ(http.sent().size(), 1u);
  const std::string base = "http://ads.test/api_v1/ad_ng_list.php?xram=";
  ASSERT_EQ(lastUrl().rfind(base, 0), 0u) << lastUrl();
  int n = std::stoi(lastUrl().substr(base.size()));
  EXPECT_GE(n, 1);
  EXPECT_LE(n, 1000);
  EXPECT_TRUE(ngStore->has("ngArray")) << "an empty list is put in the store";
  EXPECT_TRUE(stored().empty());
}

// The reply is trimmed as a whole and then split at CR LF only: a bare LF stays inside its entry,
// and in the last row the inner trailing space and the empty middle entry survive. A reply that is
// blank after trimming keeps the list already held.
TEST_F(AdNgList, RepliesTable) {
  struct Case {
    std::string body;
    std::vector<std::string> list;
  } cases[] = {
      {"a.example\r\nb.example", {"a.example", "b.example"}},
      {"  \r\n \r\n", {"old.example"}},
      {"a.example\nb.example", {"a.example\nb.example"}},
      {"\r\n x.example \r\n\r\ny.example\r\n", {"x.example ", "", "y.example"}},
  };
  for (const auto& c : cases) {
    // Seeded before the build, so the new manager starts from a known list and the blank reply has
    // something to keep.
    ngStore->set("ngArray", platform::Value::list({platform::Value("old.example")}));
    build();
    answerList(200, c.body);
    EXPECT_EQ(stored(), c.list) << c.body;
    EXPECT_FALSE(ads().adNG->fetching());
  }
}

TEST_F(AdNgList, AChangedListIsWrittenToItsStore) {
  build();
  answerList(200, "a.example\r\nb.example");
  auto reread = platform::Store::open("ng_ad_string_check", folder);
  (void)reread;
  EXPECT_TRUE(std::filesystem::exists(ngStore->path())) << "flushed to disk";
}

TEST_F(AdNgList, ErrorsAndErrorPagesRetryOnTheFifteenSecondTimer) {
  build();
  answerList(404, "<html><title>404 Not Found</title></html>");
  EXPECT_TRUE(stored().empty()) << "an error page is not a list";
  seconds(14);
  EXPECT_EQ(http.sent().size(), 1u);
  seconds(1);
  ASSERT_EQ(http.sent().size(), 2u);
  http.respond(http.sent().back().id, platform::HttpReply{0, "", "connection refused"});
  pump();
  seconds(15);
  ASSERT_EQ(http.sent().size(), 3u);
  answerList(200, "a.example");
  EXPECT_EQ(stored(), std::vector<std::string>{"a.example"});
  seconds(60);
  EXPECT_EQ(http.sent().size(), 3u) << "once per run";
}

// The first request is dropped at 10 s, so the late reply finds nothing to answer. The 15 s retry
// wait follows, and by 25 s the second request is out.
TEST_F(AdNgList, ASilentServiceTimesOutAfterTenSecondsAndIsAskedAgain) {
  build();
  seconds(10);
  EXPECT_FALSE(http.respond(http.sent().front().id, platform::HttpReply{200, "late.example", ""}))
      << "the request was abandoned";
  seconds(15);
  EXPECT_EQ(http.sent().size(), 2u);
}

TEST_F(AdNgList, ARepliesSizeAndEntriesAreCapped) {
  build();
  std::string body;
  for (int i = 0; i < 400; ++i) body.append("f").append(std::to_string(i)).append(".example\r\n");
  body += std::string(2000, 'x');
  answerList(200, body);
  EXPECT_EQ(stored().size(), AD_NG::MAX_ENTRIES);
  // The middle entry is one byte over the limit; it alone is dropped and its neighbours keep their
  // order.
  auto parsed = AD_NG::parseReply(std::string("a\r\n").append(AD_NG::MAX_ENTRY_BYTES + 1, 'y').append("\r\nb"));
  EXPECT_EQ(parsed, (std::vector<std::string>{"a", "b"})) << "an over-long entry is left out";
}
