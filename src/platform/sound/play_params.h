#pragma once
// How one play runs: where it starts, how often the asset plays in a row and
// how loud.
#include <optional>

namespace platform {

struct PlayParams {
  // Where the first pass starts, in ms into the asset.
  double startMs = 0;
  // Where every repeat starts; unset means where the first pass started. A
  // resumed sound starts at its stop position and repeats from its offset.
  std::optional<double> loopStartMs = std::nullopt;
  // Passes in a row, at least 1.
  int plays = 1;
  // 1 is the asset's own level; clamped to 0..kMaxGain.
  float gain = 1;

  static constexpr float kMaxGain = 2.5f;
};

}  // namespace platform
