#pragma once
// Remote notifications: the styles the system supports, the subscription
// (which shows the permission prompt on a phone) and the device token.
// The desktop lists no style, so nothing is ever subscribed there.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class RemoteNotifier {
 public:
  using Factory = std::function<std::unique_ptr<RemoteNotifier>()>;

  virtual ~RemoteNotifier() = default;
  virtual std::vector<std::string> supportedStyles() const = 0;
  virtual void subscribe() = 0;
  // Runs, between frames, with the token the system gave.
  std::function<void(const std::string& token)> onToken;

  static std::unique_ptr<RemoteNotifier> create();
  static Factory setFactory(Factory factory);
};

// The app's own descriptor text (assets/app-descriptor.xml); empty when missing.
std::string appDescriptorText();

}  // namespace platform
