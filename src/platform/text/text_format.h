#pragma once
#include <cstdint>
#include <string>

namespace platform {

enum class TextAlign { Left, Center, Right };

// The house face: one Japanese sans for everything. A face that is not
// installed falls back to it.
inline constexpr const char* kDefaultFontFace = "IPAGothic";

// What a run of characters looks like.
struct RunStyle {
  std::string face = kDefaultFontFace;
  double size = 24;         // design units
  std::uint32_t color = 0;  // 0xRRGGBB
  bool bold = false;
  bool italic = false;
  bool underline = false;

  bool operator==(const RunStyle&) const = default;
};

// A field's format: the run style plus the paragraph alignment and the extra
// space between lines. Leading is one value for the whole field, taken from
// its default format.
struct TextFormat {
  std::string face = kDefaultFontFace;
  double size = 24;
  std::uint32_t color = 0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  TextAlign align = TextAlign::Left;
  double leading = 0;  // design units

  RunStyle runStyle() const { return {face, size, color, bold, italic, underline}; }
  bool operator==(const TextFormat&) const = default;
};

}  // namespace platform
