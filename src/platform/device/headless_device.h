#pragma once
// A device whose facts a test chooses, e.g. a 1080x1920 phone, so layouts for
// tall screens run without one. Keep-awake is only remembered.
#include "platform/device/device.h"

namespace platform {

struct DeviceFacts {
  std::string manufacturer = "Headless";
  std::string operatingSystem = "Linux";
  ScreenSize screen{640, 960};
  bool desktop = true;
};

class HeadlessDevice final : public Device {
 public:
  explicit HeadlessDevice(DeviceFacts facts = {}) : m_facts(std::move(facts)) {}

  std::string manufacturer() const override { return m_facts.manufacturer; }
  std::string operatingSystem() const override { return m_facts.operatingSystem; }
  ScreenSize screenResolution() const override { return m_facts.screen; }
  bool isDesktopBuild() const override { return m_facts.desktop; }
  void setKeepAwake(bool on) override { m_keepAwake = on; }

  bool keepAwake() const { return m_keepAwake; }

 private:
  DeviceFacts m_facts;
  bool m_keepAwake = false;
};

}  // namespace platform
