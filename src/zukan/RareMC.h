#pragma once
// A rarity heading of the book: one frame per rarity 1 to 6.
#include "platform/display/movie_clip.h"

class RareMC : public platform::MovieClip {
 public:
  static constexpr const char* SYMBOL = "RareMC";
  static constexpr int RARITIES = 6;
  explicit RareMC(int rarity);
  int rarity() const { return m_rarity; }

 private:
  int m_rarity;
};
