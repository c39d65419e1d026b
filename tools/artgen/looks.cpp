/*
 * Turns a customer skin number into a complete Look by fixed arithmetic, so the same number and
 * palette file give the same customer. The constructor loads the JSON once and look() then only
 * reads it, picking slots with multipliers and a modulo over each list's length. Adding or
 * removing a palette entry therefore shifts the looks of many skins.
 */
#include "looks.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace artgen {

LookBook::LookBook(const std::string& jsonPath) {
  std::ifstream in(jsonPath);
  if (!in) throw std::runtime_error("cannot read " + jsonPath);
  in >> data_;
}

Look LookBook::look(int skin) const {
  skin = std::clamp(skin, 1, kSkinCount);
  Look L;
  L.skin = skin;
  // Odd numbers are men and even ones women, so skins 7 and 8 form a pair that shares j = 3 below.
  L.man = skin % 2 == 1;
  const std::string sex = L.man ? "man" : "woman";
  auto colour = [](const nlohmann::json& list, int slot) { return hex(list.at(slot).get<std::string>()); };
  if (skin == kPressSkin) {
    const auto& p = data_.at("press");
    L.press = true;
    L.age = Age::Young;
    L.tone = hex(p.at("tone"));
    L.hair = hex(p.at("hair"));
    L.hairStyle = p.at("hairStyle");
    L.clothes = hex(p.at("clothes"));
    L.lower = hex(p.at("lower"));
    L.extra = hex(p.at("cap"));
    L.accessory = "camera";
    // The press look bypasses the slots; -1 matches no palette index.
    L.toneSlot = L.hairSlot = L.clothesSlot = -1;
    return L;
  }
  // j counts the skins of one sex; the moduli 4 and 5 are coprime, so hair
  // style and accessory never repeat together within a sex.
  const int j = (skin - 1) / 2;
  L.age = skin <= 10 ? Age::Young : skin <= 20 ? Age::Middle : Age::Senior;
  const char* ageKey = L.age == Age::Young ? "young" : L.age == Age::Middle ? "middle" : "senior";
  const auto& styles = data_.at(L.age == Age::Senior ? "seniorStyles" : "hairStyles").at(sex);
  L.hairStyle = styles.at(j % styles.size());
  const auto& accessories = data_.at("accessories").at(sex);
  L.accessory = accessories.at(j % accessories.size());

  const auto& tones = data_.at("skinTones");
  // Skin 9 over a list of 5 takes slot 27 % 5 = 2. The lists must not be empty.
  L.toneSlot = (skin * 3) % tones.size();
  L.tone = colour(tones, L.toneSlot);
  const auto& hairs = data_.at("hair").at(ageKey);
  L.hairSlot = (j * 2 + skin) % hairs.size();
  L.hair = colour(hairs, L.hairSlot);
  const auto& clothes = data_.at(L.man ? "clothesMen" : "clothes");
  L.clothesSlot = (skin * 7) % clothes.size();
  L.clothes = colour(clothes, L.clothesSlot);
  const auto& lower = data_.at("lower");
  L.lower = colour(lower, (skin * 3) % lower.size());
  // The accessory takes a colour that stands off the clothes.
  L.extra = colour(data_.at("clothes"), (L.clothesSlot + 5) % clothes.size());
  // Among the senior men, skins 21, 25 and 29 have an even j.
  L.moustache = L.man && L.age == Age::Senior && j % 2 == 0;
  return L;
}

}  // namespace artgen
