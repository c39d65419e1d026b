// A store file of any content on disk: opened (or moved aside) and saved
// over, and its bytes are never lost: they stay at the path or beside it.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/core/log.h"
#include "platform/store/store.h"

namespace fs = std::filesystem;

namespace {
std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (platform::setLogSink([](platform::LogLevel, std::string_view) {}), true);
  (void)quiet;
  static const fs::path folder = fs::temp_directory_path() / ("kano_fuzz_store_" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::ofstream(folder / platform::Store::fileName("fuzz"), std::ios::binary) << bytes;
  platform::Record loaded;
  fs::path movedTo;
  {
    auto store = platform::Store::open("fuzz", folder);
    store->onMovedAside([&](const fs::path& to) { movedTo = to; });
    for (const auto& key : store->keys()) loaded[key] = store->get(key).deepCopy();
    store->set("after", 1);
    store->flush();
  }
  // What was read survives the save; what could not be read is kept aside whole.
  if (!movedTo.empty()) {
    if (bytesOf(movedTo) != bytes) std::abort();
    return 0;
  }
  auto again = platform::Store::open("fuzz", folder);
  for (const auto& [key, value] : loaded)
    if (key != "after" && !(again->get(key) == value)) std::abort();
  return 0;
}
