#pragma once
// UTF-8 helpers for text fields. Everything the fields expose is indexed by
// code point, never by byte.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Valid UTF-8 with every broken sequence replaced by U+FFFD and NULs dropped
// (Pango refuses both).
std::string sanitizeUtf8(std::string_view s);
void appendUtf8(std::string& out, char32_t cp);
// Both expect valid UTF-8.
std::size_t codePointCount(std::string_view s);
// The byte offset of code point `index` (the size when past the end).
std::size_t byteOffsetOfCodePoint(std::string_view s, std::size_t index);

}  // namespace platform
