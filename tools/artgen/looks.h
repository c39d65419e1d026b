#pragma once
// How each customer skin looks: everything a picture of the customer needs,
// derived from the skin number so that the customer data can rely on it.
#include <nlohmann/json.hpp>
#include <string>

#include "draw.h"

namespace artgen {

constexpr int kSkinCount = 30;
constexpr int kPressSkin = 30;

enum class Age { Young, Middle, Senior };

struct Look {
  int skin = 1;
  bool man = true;
  Age age = Age::Young;
  bool press = false;
  Rgb tone, hair, clothes, lower, extra;  // extra: the accessory's own colour
  std::string hairStyle;
  std::string accessory;  // glasses, hat, bag, tie, ribbon, camera
  bool moustache = false;
  // Palette slots, so tests can tell looks apart without comparing colours.
  int toneSlot = 0, hairSlot = 0, clothesSlot = 0;
};

class LookBook {
 public:
  // Reads the palettes from assets/art/looks.json.
  explicit LookBook(const std::string& jsonPath);
  // Skin numbers outside 1..30 are clamped, as the game does.
  Look look(int skin) const;

 private:
  nlohmann::json data_;
};

}  // namespace artgen
