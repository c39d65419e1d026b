// Runs a harness over stored inputs without libFuzzer, so every test build
// (and the sanitizer build) replays the inputs that once crashed and the
// seeds. Arguments: files or folders (read recursively; missing ones skipped).
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {
void replay(const std::filesystem::path& file, int& count) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  ++count;
}
}  // namespace

int main(int argc, char** argv) {
  int count = 0;
  for (int i = 1; i < argc; ++i) {
    std::error_code ec;
    std::filesystem::path p = argv[i];
    if (std::filesystem::is_regular_file(p, ec)) {
      replay(p, count);
      continue;
    }
    if (!std::filesystem::is_directory(p, ec)) continue;
    std::vector<std::filesystem::path> files;
    for (auto it = std::filesystem::recursive_directory_iterator(p, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
      if (it->is_regular_file()) files.push_back(it->path());
    for (const auto& f : files) replay(f, count);
  }
  std::printf("replayed %d inputs\n", count);
  return 0;
}
