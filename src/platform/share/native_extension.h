#pragma once
// A native extension of the app, reached by its id. The desktop has none:
// open() gives null and callers go on quietly.
#include <functional>
#include <memory>
#include <string>

namespace platform {

class NativeExtension {
 public:
  using Factory = std::function<std::unique_ptr<NativeExtension>(const std::string& id)>;

  virtual ~NativeExtension() = default;
  // Throws std::runtime_error when the native side fails.
  virtual std::string call(const std::string& function, const std::string& argument) = 0;

  static std::unique_ptr<NativeExtension> open(const std::string& id);
  static Factory setFactory(Factory factory);
};

}  // namespace platform
