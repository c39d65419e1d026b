#pragma once
// Finds content files by their path below the asset root. Hand-made files in
// the source tree win over the ones the build generates, so a drawn PNG or a
// recorded WAV replaces a generated one without code changes.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class AssetPaths {
 public:
  // The roots searched in order; the default is the source tree's assets/
  // then the build tree's generated assets/.
  static void setRoots(std::vector<std::filesystem::path> roots);
  static const std::vector<std::filesystem::path>& roots();
  // e.g. find("sounds/ClickSound.wav"); nullopt when no root has it.
  static std::optional<std::filesystem::path> find(const std::string& relative);
};

}  // namespace platform
