/*
 * Holds the replaceable factories behind the share sheet, native extensions and remote
 * notifications, and reads the app descriptor. A port installs a factory through setFactory, and
 * later create or open calls go through it. With none installed, sheets and extensions come back
 * null, while the notifier falls back to a desktop object that does nothing.
 */
#include <fstream>
#include <sstream>

#include "platform/core/assets.h"
#include "platform/share/native_extension.h"
#include "platform/share/remote_notifier.h"
#include "platform/share/share_sheet.h"

namespace platform {
namespace {

// A static inside the function is built on first use, so a factory can be installed even during
// static initialisation elsewhere.
ShareSheet::Factory& sheetFactory() {
  static ShareSheet::Factory f;
  return f;
}
NativeExtension::Factory& extensionFactory() {
  static NativeExtension::Factory f;
  return f;
}

class DesktopNotifier final : public RemoteNotifier {
 public:
  std::vector<std::string> supportedStyles() const override { return {}; }
  void subscribe() override {}
};

RemoteNotifier::Factory& notifierFactory() {
  static RemoteNotifier::Factory f;
  return f;
}

// Hands back the previous factory, so a caller can install its own for a while and then restore
// the old one.
template <class F>
F swapFactory(F& slot, F next) {
  F old = std::move(slot);
  slot = std::move(next);
  return old;
}

}  // namespace

bool ShareSheet::isSupported() { return static_cast<bool>(sheetFactory()); }
std::unique_ptr<ShareSheet> ShareSheet::create(const std::string& service) {
  return sheetFactory() ? sheetFactory()(service) : nullptr;
}
ShareSheet::Factory ShareSheet::setFactory(Factory factory) { return swapFactory(sheetFactory(), std::move(factory)); }

std::unique_ptr<NativeExtension> NativeExtension::open(const std::string& id) {
  return extensionFactory() ? extensionFactory()(id) : nullptr;
}
NativeExtension::Factory NativeExtension::setFactory(Factory factory) {
  return swapFactory(extensionFactory(), std::move(factory));
}

std::unique_ptr<RemoteNotifier> RemoteNotifier::create() {
  // Callers without a port get a real object with an empty style list, so they need no null check
  // for that case.
  return notifierFactory() ? notifierFactory()() : std::make_unique<DesktopNotifier>();
}
RemoteNotifier::Factory RemoteNotifier::setFactory(Factory factory) {
  return swapFactory(notifierFactory(), std::move(factory));
}

std::string appDescriptorText() {
  auto path = AssetPaths::find("app-descriptor.xml");
  if (!path) return "";
  // Binary mode keeps the bytes as they are, without line end conversion.
  std::ifstream in(*path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace platform
