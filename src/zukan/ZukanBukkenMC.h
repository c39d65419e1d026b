#pragma once
// One cell of the book: the property's card once it was ever owned, its
// contract count and a new mark, or a secret cover.
#include <cstdint>

#include "platform/display/movie_clip.h"

class BukkenData;

class ZukanBukkenMC : public platform::MovieClip {
 public:
  static constexpr const char* SYMBOL = "ZukanBukkenMC";
  explicit ZukanBukkenMC(int cellId);

  void fill(const BukkenData& b, bool owned, bool isNew, std::int64_t useCount);
};
