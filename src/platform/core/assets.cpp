/*
 * Resolves a relative path against an ordered list of root folders, where the first root holding
 * the file wins. The list is shared by the whole process, and setRoots replaces it entirely.
 */
#include "platform/core/assets.h"

namespace platform {
namespace {
std::vector<std::filesystem::path>& rootList() {
  static std::vector<std::filesystem::path> roots{KANO_SOURCE_ASSETS, KANO_BUILD_ASSETS};
  return roots;
}
}  // namespace

void AssetPaths::setRoots(std::vector<std::filesystem::path> roots) { rootList() = std::move(roots); }
const std::vector<std::filesystem::path>& AssetPaths::roots() { return rootList(); }

std::optional<std::filesystem::path> AssetPaths::find(const std::string& relative) {
  std::error_code ec;
  for (const auto& root : rootList()) {
    auto p = root / relative;
    // With the error code, a missing root gives false and the search moves on.
    if (std::filesystem::is_regular_file(p, ec)) return p;
  }
  return std::nullopt;
}

}  // namespace platform
