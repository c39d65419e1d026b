// A master table of any content, read as every table the game has: shape
// faults are reported, and the game state's readers take what is there.
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>

#include "data/Pro.h"
#include "platform/core/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (platform::setLogSink([](platform::LogLevel, std::string_view) {}), true);
  (void)quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::map<std::string, std::string> texts;
  for (const auto& name : Pro::tableNames()) texts[name] = text;
  Pro pro(texts);
  for (int area = 0; area <= 9; ++area) {
    pro.getAreaBukkenMasta(area);
    pro.getAreaCharMasta(area);
    pro.getOfficeMastaByNo(area);
  }
  try {
    pro.getCharNoByIndex(1);
    pro.getSingleBukkenData(1, 1);
  } catch (const std::runtime_error&) {
    // Both tell a missing row this way; the game catches it where it asks.
  }
  pro.getMassComData();
  pro.getShopMasta();
  pro.getAtmMasta();
  pro.getSeikouritsuMasta();
  return 0;
}
