/*
 * Checks what the program learns about its device: the desktop one is in place by default and
 * takes screen size and keep-awake from SDL, and a headless one with given facts can be installed
 * instead.
 */
#include "platform/device/device.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include "platform/device/desktop_device.h"
#include "platform/device/headless_device.h"

using platform::Device;
using platform::DeviceFacts;
using platform::HeadlessDevice;

TEST(Device, DesktopByDefault) {
  Device& device = Device::current();
  EXPECT_TRUE(device.isDesktopBuild());
  EXPECT_EQ(device.operatingSystem().rfind("Linux", 0), 0u) << device.operatingSystem();
  EXPECT_EQ(device.manufacturer().find("iOS"), std::string::npos);
  // No video subsystem yet: the design size.
  EXPECT_EQ(device.screenResolution().width, 640);
  EXPECT_EQ(device.screenResolution().height, 960);
}

TEST(Device, DesktopReadsTheScreenAndKeepsItAwakeOnceVideoRuns) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_DisplayMode mode{};
  ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &mode), 0);
  // Made after SDL video has started; without video it would report the design size of 640 by 960.
  platform::DesktopDevice device;
  EXPECT_EQ(device.screenResolution().width, mode.w);
  EXPECT_EQ(device.screenResolution().height, mode.h);
  device.setKeepAwake(true);
  // Keeping awake means turning SDL's screen saver off, so the two flags are opposite.
  EXPECT_FALSE(SDL_IsScreenSaverEnabled());
  device.setKeepAwake(false);
  EXPECT_TRUE(SDL_IsScreenSaverEnabled());
  // Stops video again, since the default test expects the design size.
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(Device, InjectedPhoneFactsReachEveryCaller) {
  struct Case {
    DeviceFacts facts;
  } cases[] = {
      {{"iOS Apple", "iPhone OS 16.0", {1080, 1920}, false}},
      {{"Android Linux", "Android 13", {1200, 1920}, false}},
  };
  for (const auto& c : cases) {
    // install hands back the device it replaces, which is put back at the end of each round.
    auto previous = Device::install(std::make_unique<HeadlessDevice>(c.facts));
    Device& device = Device::current();
    EXPECT_EQ(device.manufacturer(), c.facts.manufacturer);
    EXPECT_EQ(device.operatingSystem(), c.facts.operatingSystem);
    EXPECT_EQ(device.screenResolution().width, c.facts.screen.width);
    EXPECT_EQ(device.screenResolution().height, c.facts.screen.height);
    EXPECT_FALSE(device.isDesktopBuild());
    device.setKeepAwake(true);
    EXPECT_TRUE(static_cast<HeadlessDevice&>(device).keepAwake());
    Device::install(std::move(previous));
  }
  // Installing null brings the desktop device back.
  Device::install(nullptr);
  EXPECT_TRUE(Device::current().isDesktopBuild());
}
