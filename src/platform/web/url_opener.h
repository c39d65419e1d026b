#pragma once
// Hands an already checked web address to whatever shows it to the player.
#include <string>

namespace platform {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // True when the address was handed over.
  virtual bool launch(const std::string& url) = 0;
};

}  // namespace platform
