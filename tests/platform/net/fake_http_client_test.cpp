/*
 * Checks that the fake client holds every reply until pump, which runs the callbacks in the order
 * their replies were queued. A test answers a request through the handle get returned, and a
 * handle takes one answer at most.
 */
#include "platform/net/fake_http_client.h"

#include <gtest/gtest.h>

using platform::FakeHttpClient;
using platform::HttpReply;

TEST(FakeHttpClient, AnswersOnlyThroughPump) {
  FakeHttpClient client;
  std::vector<std::string> got;
  auto a = client.get("http://example.com/a", [&](const HttpReply& r) { got.push_back("a:" + r.body); });
  auto b = client.get("http://example.com/b", [&](const HttpReply& r) { got.push_back("b:" + r.error); });
  client.get("http://bad host/",
             [&](const HttpReply& r) { got.push_back("refused:" + std::to_string(r.ok())); });
  // The malformed address is not recorded as sent, which leaves the two good requests at indexes 0
  // and 1.
  ASSERT_EQ(client.sent().size(), 2u);
  EXPECT_EQ(client.sent()[1].url, "http://example.com/b");
  EXPECT_EQ(client.suggestedWaitMs(), 0);

  EXPECT_TRUE(client.respond(b, HttpReply{0, {}, "down"}));
  EXPECT_TRUE(client.respond(a, HttpReply{200, "body", {}}));
  EXPECT_FALSE(client.respond(a, HttpReply{}));
  EXPECT_TRUE(got.empty());
  client.pump();
  // The refusal was queued inside get, so it comes first; b was answered before a, so its callback
  // runs before a's.
  EXPECT_EQ(got, (std::vector<std::string>{"refused:0", "b:down", "a:body"}));
  EXPECT_FALSE(client.hasPending());
}

TEST(FakeHttpClient, CancelledRequestsNeverCallBack) {
  FakeHttpClient client;
  int calls = 0;
  auto open = client.get("http://example.com/a", [&](const HttpReply&) { ++calls; });
  auto answered = client.get("http://example.com/b", [&](const HttpReply&) { ++calls; });
  client.respond(answered, HttpReply{200, {}, {}});
  client.cancel(open);
  // This request already has a reply waiting for pump, so cancel must drop queued replies as well
  // as open requests.
  client.cancel(answered);
  EXPECT_FALSE(client.respond(open, HttpReply{}));
  client.pump();
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(client.hasPending());
}
