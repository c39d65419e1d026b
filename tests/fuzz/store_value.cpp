// A stored value's JSON text: decoded or refused; what decodes encodes and
// decodes again to the same value.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/core/log.h"
#include "platform/store/value_json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (platform::setLogSink([](platform::LogLevel, std::string_view) {}), true);
  (void)quiet;
  auto value = platform::ValueJson::decode(std::string(reinterpret_cast<const char*>(data), size));
  if (!value) return 0;
  auto text = platform::ValueJson::encode(*value);
  if (!text) std::abort();
  auto again = platform::ValueJson::decode(*text);
  if (!again || platform::ValueJson::encode(*again) != text) std::abort();
  return 0;
}
