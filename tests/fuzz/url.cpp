// Addresses: a parsed address builds back into one that parses the same.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/net/url.h"

// isValidHost and encode take the raw bytes with their results dropped, so there only a crash
// counts. Text that parses must hold a valid host and keep host and target through the round trip,
// else abort() reports it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  platform::Url::isValidHost(text);
  platform::Url::encode(text);
  auto parts = platform::Url::parse(text);
  if (!parts) return 0;
  if (!platform::Url::isValidHost(parts->host)) std::abort();
  auto again = platform::Url::parse(parts->scheme + "://" + parts->host + parts->target);
  if (!again || again->host != parts->host || again->target != parts->target) std::abort();
  return 0;
}
