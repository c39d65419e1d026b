/*
 * Runs the HTTP client against a server on the local machine and checks what its callbacks
 * receive. get() takes an address and a callback and returns an id; the callback runs inside
 * pump(), so a test has to keep pumping until its reply is in. cancel() or destroying the client
 * drops a request without a callback. suggestedWaitMs() tells the caller how long it may sleep
 * between pumps.
 */
#include "platform/net/curl_http_client.h"

#include <chrono>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "platform/net/loopback_server.h"
#include "platform/net/url.h"

using platform::CurlHttpClient;
using platform::CurlHttpOptions;
using platform::HttpClient;
using platform::HttpReply;
using platform::Url;

namespace {

class CurlHttpClientTest : public testing::Test {
 protected:
  // One server serves the whole suite: it starts before the first test and is deleted after the
  // last.
  static void SetUpTestSuite() { s_server = new LoopbackServer; }
  static void TearDownTestSuite() {
    delete s_server;
    s_server = nullptr;
  }
  // A fatal failure in SetUp keeps the test body from running, so no test waits for a server that
  // is not there.
  void SetUp() override { ASSERT_NE(s_server->port(), 0) << "loopback server did not start"; }

  // Pumps the way the main loop does until `done` holds or the deadline passes.
  template <typename Done>
  static bool pumpUntil(HttpClient& client, Done done,
                        std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    // A steady clock, so a change of the system time cannot stretch or cut the limit.
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      client.pump();
      int wait = client.suggestedWaitMs();
      // 0 asks for another pump at once and -1 means nothing is pending; neither may reach the
      // sleep.
      if (wait > 0) std::this_thread::sleep_for(std::chrono::milliseconds(wait));
    }
    return true;
  }

  static std::string url(const std::string& path) { return s_server->url(path); }

  static LoopbackServer* s_server;
};

LoopbackServer* CurlHttpClientTest::s_server = nullptr;

TEST_F(CurlHttpClientTest, RepliesCarryStatusBodyOrError) {
  // ok means that a whole reply came, whatever its status, so 404 is ok too. The size limit is
  // inclusive: 1 << 20 = 1048576 bytes still pass. For redirects the limit lies between /hop/5 and
  // /hop/6.
  struct Case {
    std::string path;
    bool ok;
    int status;
    std::string body;           // checked when ok
    std::size_t bodySize = 0;   // checked when body is empty and ok
    std::string errorHas = "";  // checked when not ok
  } cases[] = {
      {"/ok", true, 200, "hello カノメリア"},
      {"/missing", true, 404, "not here"},
      {"/exact", true, 200, "", std::size_t{1} << 20},
      {"/big", false, 0, "", 0, "larger than 1048576"},
      {"/big-unsized", false, 0, "", 0, "larger than 1048576"},
      {"/hop/5", true, 200, "landed"},
      {"/hop/6", false, 0, "", 0, ""},
      {"/loop", false, 0, "", 0, ""},
      {"/to-file", false, 0, "", 0, ""},
  };
  CurlHttpClient client;
  // One slot per case from the start; a slot still empty after pumping shows a reply that was
  // lost.
  std::vector<std::optional<HttpReply>> replies(std::size(cases));
  // All at once: the multi handle has to keep them apart.
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // i is captured by value, so a reply lands in its own slot in whatever order the replies
    // arrive.
    client.get(url(cases[i].path), [&replies, i](const HttpReply& r) { replies[i] = r; });
  }
  ASSERT_TRUE(pumpUntil(client, [&] { return !client.hasPending(); }));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(c.path);
    ASSERT_TRUE(replies[i]);
    const auto& r = *replies[i];
    EXPECT_EQ(r.ok(), c.ok) << r.error;
    if (c.ok) {
      EXPECT_EQ(r.status, c.status);
      // An empty expected body means that only the size is compared, which is how the megabyte of
      // /exact is checked.
      if (!c.body.empty())
        EXPECT_EQ(r.body, c.body);
      else
        EXPECT_EQ(r.body.size(), c.bodySize);
    } else {
      EXPECT_FALSE(r.error.empty());
      EXPECT_TRUE(r.body.empty());
      // An empty errorHas is found at position 0 of any text, so those cases ask only for some
      // error.
      EXPECT_NE(r.error.find(c.errorHas), std::string::npos) << r.error;
    }
  }
}

TEST_F(CurlHttpClientTest, BuiltAddressArrivesEncoded) {
  CurlHttpClient client;
  std::optional<HttpReply> reply;
  std::string address =
      Url::build("http", s_server->host(), "/echo", {{"name", "カノメリア"}, {"q", "a&b=c d"}});
  client.get(address, [&](const HttpReply& r) { reply = r; });
  ASSERT_TRUE(pumpUntil(client, [&] { return reply.has_value(); }));
  // The server sends back the path and query it received. カ is three UTF-8 bytes, E3 82 AB, and
  // arrives as %E3%82%AB; the &, = and space inside a value are encoded too, so they cannot split
  // the query.
  EXPECT_EQ(reply->body, "/echo?name=%E3%82%AB%E3%83%8E%E3%83%A1%E3%83%AA%E3%82%A2&q=a%26b%3Dc%20d");
}

TEST_F(CurlHttpClientTest, SilentServerEndsInTimeout) {
  CurlHttpOptions options;
  // Far below the 10 seconds pumpUntil() allows, so the client's own timeout has to end the
  // request; the 5 second check leaves room for a slow machine.
  options.timeoutMs = 300;
  CurlHttpClient client(options);
  std::optional<HttpReply> reply;
  auto start = std::chrono::steady_clock::now();
  client.get(url("/hang"), [&](const HttpReply& r) { reply = r; });
  ASSERT_TRUE(pumpUntil(client, [&] { return reply.has_value(); }));
  EXPECT_FALSE(reply->ok());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_FALSE(client.hasPending());
}

TEST_F(CurlHttpClientTest, RefusedAddressesFailAtTheFirstPumpWithoutBeingSent) {
  const std::string refused[] = {
      Url::build("http", "", "/ok"),  // no host configured
      "http:///ok",
      "ftp://" + s_server->host() + "/ok",
      "file:///etc/passwd",
      "http://" + s_server->host() + "/o k",
      "http://user@" + s_server->host() + "/ok",
  };
  CurlHttpClient client;
  std::vector<std::string> errors;
  for (const auto& address : refused) {
    client.get(address, [&](const HttpReply& r) { errors.push_back(r.error); });
  }
  EXPECT_TRUE(errors.empty()) << "a callback ran inside get()";
  // 0 because the refusals are ready to be delivered. Once the pump has handed them all out, -1
  // says there is nothing to wait for.
  EXPECT_EQ(client.suggestedWaitMs(), 0);
  client.pump();
  ASSERT_EQ(errors.size(), std::size(refused));
  for (const auto& e : errors) EXPECT_NE(e.find("refused"), std::string::npos) << e;
  EXPECT_FALSE(client.hasPending());
  EXPECT_EQ(client.suggestedWaitMs(), -1);
}

TEST_F(CurlHttpClientTest, CancelledRequestsNeverCallBack) {
  CurlHttpClient client;
  int cancelledCalls = 0;
  bool lastDone = false;
  auto inFlight = client.get(url("/ok"), [&](const HttpReply&) { ++cancelledCalls; });
  auto hanging = client.get(url("/hang"), [&](const HttpReply&) { ++cancelledCalls; });
  // Pumped once before cancelling, so cancel() meets requests the client has already begun to work
  // on.
  client.pump();
  client.cancel(inFlight);
  client.cancel(hanging);
  // A queued reply cancelled by an earlier callback of the same pump.
  HttpClient::RequestId queued = 0;
  client.get("bad", [&](const HttpReply&) { client.cancel(queued); });
  queued = client.get("bad", [&](const HttpReply&) { ++cancelledCalls; });
  // A last request that does finish gives the cancelled ones time to call back before the count is
  // read.
  client.get(url("/ok"), [&](const HttpReply&) { lastDone = true; });
  ASSERT_TRUE(pumpUntil(client, [&] { return lastDone; }));
  EXPECT_EQ(cancelledCalls, 0);
  EXPECT_FALSE(client.hasPending());
  client.cancel(inFlight);  // already gone: ignored
  client.cancel(12345);
}

TEST_F(CurlHttpClientTest, ReplyQueuedByACallbackWaitsForTheNextPump) {
  CurlHttpClient client;
  int calls = 0;
  // retry captures itself by reference and queues a new refusal whenever it runs. If pump() also
  // delivered what its own callbacks queue, the first pump would not return.
  std::function<void(const HttpReply&)> retry = [&](const HttpReply&) {
    ++calls;
    client.get("bad", retry);
  };
  client.get("bad", retry);
  client.pump();
  EXPECT_EQ(calls, 1);
  client.pump();
  EXPECT_EQ(calls, 2);
}

TEST_F(CurlHttpClientTest, DestroyingTheClientDropsRequestsInFlight) {
  // Declared outside the block, so it outlives the client and would show a callback made while the
  // client is destroyed.
  int calls = 0;
  {
    CurlHttpClient client;
    client.get(url("/hang"), [&](const HttpReply&) { ++calls; });
    client.pump();
    // Now one request waits on the server and one refusal is queued, so both kinds are pending
    // when the client goes.
    client.get("bad", [&](const HttpReply&) { ++calls; });
    EXPECT_TRUE(client.hasPending());
    EXPECT_GT(client.suggestedWaitMs(), -1);
  }
  EXPECT_EQ(calls, 0);
}

}  // namespace
