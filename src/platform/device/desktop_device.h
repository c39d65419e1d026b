#pragma once
// The Linux desktop build. The screen size comes from SDL once its video
// subsystem runs; before that (and with no display) it is the design size.
#include "platform/device/device.h"

namespace platform {

class DesktopDevice final : public Device {
 public:
  std::string manufacturer() const override { return "Linux"; }
  std::string operatingSystem() const override;
  ScreenSize screenResolution() const override;
  bool isDesktopBuild() const override { return true; }
  void setKeepAwake(bool on) override;
};

}  // namespace platform
