/*
 * Swaps the process-wide clock, random source, URL opener and device for controlled ones before
 * each test. TearDown puts the earlier clock and opener back and installs a null device. Requests
 * collect in `http` until a test replies to them through answer().
 */
#pragma once
// The app services on a virtual clock with a fake HTTP client, a recording
// browser and device facts of the test's choosing.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/device/headless_device.h"
#include "platform/net/fake_http_client.h"
#include "platform/time/clock.h"
#include "platform/time/random.h"
#include "platform/time/virtual_clock.h"
#include "platform/web/recording_url_opener.h"
#include "platform/web/web_browser.h"

class ServicesFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    clock = std::make_shared<platform::VirtualClock>(1'767'225'600'000, 0);
    previousClock = platform::setCurrentClock(clock);
    platform::setSharedRandom(std::make_shared<platform::Random>(5));
    auto recorder = std::make_unique<platform::RecordingUrlOpener>();
    // The raw pointer is taken before the move because WebBrowser then owns the recorder. It is
    // good only until TearDown puts the earlier opener back.
    browser = recorder.get();
    previousOpener = platform::WebBrowser::setOpener(std::move(recorder));
    useDevice({});
  }
  void TearDown() override {
    platform::Device::install(nullptr);
    platform::WebBrowser::setOpener(std::move(previousOpener));
    platform::setCurrentClock(previousClock);
  }
  void useDevice(platform::DeviceFacts facts) {
    platform::Device::install(std::make_unique<platform::HeadlessDevice>(std::move(facts)));
  }
  // Answers the newest request and delivers the reply.
  void answer(int status, const std::string& body, const std::string& error = "") {
    // back() on an empty list would be undefined. A failed ASSERT returns from this helper only,
    // so the calling test carries on.
    ASSERT_FALSE(http.sent().empty());
    platform::HttpReply r;
    r.status = status;
    r.body = body;
    r.error = error;
    http.respond(http.sent().back().id, r);
    http.pump();
  }

  platform::FakeHttpClient http;
  std::shared_ptr<platform::VirtualClock> clock;
  std::shared_ptr<platform::Clock> previousClock;
  platform::RecordingUrlOpener* browser = nullptr;
  std::unique_ptr<platform::UrlOpener> previousOpener;
};
