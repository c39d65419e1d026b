#pragma once
// Content checks against the assets the build generates.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/assets.h"

namespace generated {

// The build's folder of generated files of one kind (e.g. "sounds").
inline std::filesystem::path folder(const std::string& kind) {
  return std::filesystem::path(KANO_BUILD_ASSETS) / kind;
}

// False when the build has not generated that kind yet.
inline bool present(const std::string& kind) {
  std::error_code ec;
  return std::filesystem::exists(folder(kind), ec) && !std::filesystem::is_empty(folder(kind), ec);
}

// The files "<kind>/<name><extension>" that no asset root holds.
inline std::vector<std::string> missing(const std::string& kind, const std::vector<std::string>& names,
                                        const std::string& extension) {
  std::vector<std::string> out;
  for (const auto& name : names)
    if (!platform::AssetPaths::find(kind + "/" + name + extension)) out.push_back(name);
  return out;
}

}  // namespace generated
