// The text fields' HTML subset: any markup parses, and its canonical form
// reads back to the same canonical form.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/text/html_parser.h"
#include "platform/text/html_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view html(reinterpret_cast<const char*>(data), size);
  platform::TextFormat defaults;
  auto once = platform::writeHtml(platform::parseHtml(html, defaults));
  auto twice = platform::writeHtml(platform::parseHtml(once, defaults));
  if (once != twice) std::abort();
  return 0;
}
