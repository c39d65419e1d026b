#pragma once
// Facts about the machine the game runs on, and keeping its screen awake.
// A phone port installs its own Device; tests install a HeadlessDevice.
#include <memory>
#include <string>

namespace platform {

struct ScreenSize {
  int width = 0;
  int height = 0;
};

class Device {
 public:
  virtual ~Device() = default;
  // Contains "iOS" on iOS.
  virtual std::string manufacturer() const = 0;
  virtual std::string operatingSystem() const = 0;
  // The whole screen in physical pixels, not the window.
  virtual ScreenSize screenResolution() const = 0;
  // A desktop build shows the design size whatever the window.
  virtual bool isDesktopBuild() const = 0;
  // On: the screen does not dim or lock while the game runs.
  virtual void setKeepAwake(bool on) = 0;

  // The device in use; the desktop one until another is installed.
  static Device& current();
  // Installs `device` (null puts the desktop one back) and returns the one it replaces.
  static std::unique_ptr<Device> install(std::unique_ptr<Device> device);
};

}  // namespace platform
