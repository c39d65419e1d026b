/*
 * Writes KEY=VALUE presets into a store in the given folder. writePresetSave() splits each pair
 * and presetValue() picks the type, trying a list, then a whole number, then plain text; one flush
 * at the end saves them all.
 */
#include "PresetSave.h"

#include <cstdlib>
#include <memory>
#include <optional>

#include "app/Main.h"
#include "platform/store/store.h"

namespace {
// A bracketed list of whole numbers and lists, e.g. [[1,2,3],4]; nullopt when it is not one.
std::optional<platform::Value> parseList(const std::string& text, std::size_t& at) {
  if (at >= text.size() || text[at] != '[') return std::nullopt;
  ++at;
  auto list = std::make_shared<platform::List>();
  while (at < text.size() && text[at] != ']') {
    // Commas and spaces are both just skipped, so [1 2] and [1,2] read alike.
    if (text[at] == ',' || text[at] == ' ') {
      ++at;
    } else if (text[at] == '[') {
      auto inner = parseList(text, at);
      if (!inner) return std::nullopt;
      list->push_back(*inner);
    } else {
      char* end = nullptr;
      long long n = std::strtoll(text.c_str() + at, &end, 10);
      if (end == text.c_str() + at) return std::nullopt;
      list->push_back(platform::Value(static_cast<std::int64_t>(n)));
      at = static_cast<std::size_t>(end - text.c_str());
    }
  }
  if (at >= text.size()) return std::nullopt;
  ++at;
  return platform::Value(list);
}
}  // namespace

platform::Value presetValue(const std::string& text) {
  std::size_t at = 0;
  // The list has to reach the end of the text, so [1]x is kept as text.
  if (auto list = parseList(text, at); list && at == text.size()) return *list;
  char* end = nullptr;
  long long n = std::strtoll(text.c_str(), &end, 10);
  // An empty text also leaves end at the terminator, so it is ruled out separately; 12 becomes a
  // number and 12a stays text.
  if (end && *end == '\0' && !text.empty()) return platform::Value(static_cast<std::int64_t>(n));
  return platform::Value(text);
}

std::string writePresetSave(const std::filesystem::path& folder, const std::vector<std::string>& presets) {
  if (presets.empty()) return "";
  auto so = platform::Store::open(Main::appName, folder);
  for (const auto& kv : presets) {
    // Splits at the first =, so a=b=c stores b=c under a.
    auto eq = kv.find('=');
    if (eq == std::string::npos) return "--set takes KEY=VALUE, not " + kv;
    so->set(kv.substr(0, eq), presetValue(kv.substr(eq + 1)));
  }
  return so->flush() ? "" : "cannot write the preset store";
}
