/*
 * Keeps the current device in a static made on first use; install() swaps it out, so a reference
 * from current() lasts only while the caller keeps the device it got back.
 */
#include "platform/device/device.h"

#include "platform/device/desktop_device.h"

namespace platform {
namespace {

std::unique_ptr<Device>& slot() {
  static std::unique_ptr<Device> device = std::make_unique<DesktopDevice>();
  return device;
}

}  // namespace

Device& Device::current() {
  return *slot();
}

std::unique_ptr<Device> Device::install(std::unique_ptr<Device> device) {
  if (!device) device = std::make_unique<DesktopDevice>();
  slot().swap(device);
  return device;
}

}  // namespace platform
