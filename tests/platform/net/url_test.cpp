/*
 * Pins down how addresses are put together, checked and taken apart. Build percent-encodes what it
 * is given and answers with an empty string when a part cannot be used, while parse refuses
 * unsuitable characters instead of encoding them. Both depend on the host rules, which have a
 * table of their own. Most tests run a table of cases and print or compare the input that failed.
 */
#include "platform/net/url.h"

#include <gtest/gtest.h>

using platform::Url;

// Encoding works on UTF-8 bytes, so one kana becomes three escapes: カ gives %E3%82%AB. The value
// 1&b=2 comes out as 1%26b%3D2 and so cannot add a parameter of its own. A space is %20, not a
// plus sign, parameters keep the order given (ram stays before os), and an empty query adds no
// question mark.
TEST(Url, BuildEncodesEveryKeyAndValue) {
  struct Case {
    platform::QueryParams query;
    std::string expected;
  } cases[] = {
      {{}, "http://example.com/api/x.php"},
      {{{"name", "カノメリア"}},
       "http://example.com/api/x.php?name=%E3%82%AB%E3%83%8E%E3%83%A1%E3%83%AA%E3%82%A2"},
      {{{"a", "1&b=2"}}, "http://example.com/api/x.php?a=1%26b%3D2"},
      {{{"q", "two words"}}, "http://example.com/api/x.php?q=two%20words"},
      {{{"k y", "v"}, {"a=b", "c"}}, "http://example.com/api/x.php?k%20y=v&a%3Db=c"},
      {{{"ram", "7"}, {"os", "2"}}, "http://example.com/api/x.php?ram=7&os=2"},
      {{{"keep", "AZaz09-._~"}, {"slash", "/?#%+"}},
       "http://example.com/api/x.php?keep=AZaz09-._~&slash=%2F%3F%23%25%2B"},
      {{{"empty", ""}}, "http://example.com/api/x.php?empty="},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Url::build("http", "example.com", "/api/x.php", c.query), c.expected);
  }
}

// A question mark inside the path becomes %3F, so a path cannot start a query. The scheme is
// lowercased, and an empty path adds no slash.
TEST(Url, BuildKeepsSlashesButEncodesTheRestOfThePath) {
  EXPECT_EQ(Url::build("https", "example.com:8443", "/a b/c?d"), "https://example.com:8443/a%20b/c%3Fd");
  EXPECT_EQ(Url::build("HTTP", "example.com", ""), "http://example.com");
}

TEST(Url, BuildGivesNothingForABadSchemeHostOrPath) {
  EXPECT_EQ(Url::build("http", "", "/x"), "");
  EXPECT_EQ(Url::build("http", "http://example.com", "/x"), "");
  EXPECT_EQ(Url::build("ftp", "example.com", "/x"), "");
  // A path that is not empty must start with a slash; otherwise x would run into the host name.
  EXPECT_EQ(Url::build("http", "example.com", "x"), "");
}

TEST(Url, HostValidation) {
  struct Case {
    const char* host;
    bool valid;
  } cases[] = {
      {"example.com", true},
      {"localhost", true},
      {"a-b.example.co.jp", true},
      {"127.0.0.1", true},
      {"127.0.0.1:8080", true},
      {"example.com:65535", true},
      {"[::1]", true},
      {"[::1]:80", true},
      {"", false},
      {"http://example.com", false},
      {"example.com/path", false},
      {"example.com?q", false},
      {"user@example.com", false},
      {"user:pw@example.com", false},
      {"exa mple.com", false},
      {"example.com\n", false},
      {"example.com\r\nHost: evil", false},
      {"example.com:", false},
      {"example.com:0", false},
      {"example.com:65536", false},
      {"example.com:80:80", false},
      {"example.com:8a", false},
      {"-example.com", false},
      {"example-.com", false},
      {"example..com", false},
      {".example.com", false},
      {"example.com.", false},
      {"ex_ample.com", false},
      {"[::1", false},
      {"[]", false},
      {"[::1]x", false},
      {"カノメリア.jp", false},
  };
  for (const auto& c : cases) EXPECT_EQ(Url::isValidHost(c.host), c.valid) << '"' << c.host << '"';
  // The explicit length of 12 carries the zero byte into the check. As a plain C string the host
  // would end at exa, which has nothing wrong with it.
  EXPECT_FALSE(Url::isValidHost(std::string_view("exa\0mple.com", 12)));
  // DNS limits a label to 63 characters, so 64 is the first length refused and 63 the last
  // accepted.
  EXPECT_FALSE(Url::isValidHost(std::string(64, 'a') + ".com"));
  EXPECT_TRUE(Url::isValidHost(std::string(63, 'a') + ".com"));
}

TEST(Url, ParseAcceptsOnlyWebAddressesWithAValidHost) {
  struct Case {
    const char* url;
    bool accepted;
  } cases[] = {
      {"http://example.com", true},
      {"https://example.com/a?b=c#d", true},
      {"HTTPS://example.com/", true},
      {"http://127.0.0.1:8080?x=1", true},
      {"http://", false},
      {"http:///path", false},
      {"http:example.com", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.com/", false},
      {"http://user@example.com/", false},
      {"http://example.com/a b", false},
      {"http://example.com/a\nb", false},
      {"http://example.com/\x7f", false},
      {"http://example.com/カノメリア", false},
      {"http://example.com/`id`", false},
      {"http://example.com/\"x\"", false},
      {"http://example.com/<script>", false},
      {"http://example.com/a\\b", false},
      {"http://example.com/a%20b?c=(1)&d=$e;f*g+h,i!'", true},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(Url::parse(c.url).has_value(), c.accepted) << c.url;

  // Only the scheme changes case. The port stays part of host, and target holds the path and query
  // together.
  auto parts = Url::parse("HTTPS://example.com:444/p?q=1");
  ASSERT_TRUE(parts);
  EXPECT_EQ(parts->scheme, "https");
  EXPECT_EQ(parts->host, "example.com:444");
  EXPECT_EQ(parts->target, "/p?q=1");
}
