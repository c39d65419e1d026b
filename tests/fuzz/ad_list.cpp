// The exception list's reply and a page's title from the network: the list
// keeps within its caps, and the title test takes any text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ads/AD_NG.h"
#include "ads/AdRules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  auto entries = AD_NG::parseReply(text);
  if (entries.size() > AD_NG::MAX_ENTRIES) std::abort();
  for (const auto& e : entries)
    if (e.size() > AD_NG::MAX_ENTRY_BYTES || e.find("\r\n") != std::string::npos) std::abort();
  AdRules::titleFails(text);
  AdRules::cutRam(text);
  return 0;
}
