#pragma once
// The system's share sheet for one service (a phone offers one; the desktop
// has none). A port installs a factory; create() gives null where none is.
#include <functional>
#include <memory>
#include <string>

namespace platform {

class ShareSheet {
 public:
  using Factory = std::function<std::unique_ptr<ShareSheet>(const std::string& service)>;

  virtual ~ShareSheet() = default;
  virtual void clear() = 0;
  virtual void setMessage(const std::string& text) = 0;
  virtual void setLink(const std::string& url) = 0;
  // False when the sheet could not be shown.
  virtual bool launch() = 0;
  // Runs, between frames, when the player has finished with the sheet.
  std::function<void()> onComplete;

  static bool isSupported();
  static std::unique_ptr<ShareSheet> create(const std::string& service);
  // Installs `factory` (empty: none) and returns the one it replaces.
  static Factory setFactory(Factory factory);
};

}  // namespace platform
