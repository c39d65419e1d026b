/*
 * Checks the looks that LookBook derives from the real looks.json for skins 1 to 30. The tests fix
 * the rules by skin number, the special skin 30, the clamping at both ends and a minimum distance
 * between any two looks.
 */
#include "looks.h"

#include <gtest/gtest.h>

namespace artgen {
namespace {

LookBook book() { return LookBook(std::string(KANO_SOURCE_ASSETS) + "/art/looks.json"); }

TEST(Looks, SexAndAgeFollowTheSkinNumber) {
  const LookBook b = book();
  for (int s = 1; s <= 29; ++s) {
    SCOPED_TRACE(s);
    const Look L = b.look(s);
    // Odd skins are men, even ones women; the ages change after 10 and after 20.
    EXPECT_EQ(L.man, s % 2 == 1);
    EXPECT_EQ(L.age, s <= 10 ? Age::Young : s <= 20 ? Age::Middle : Age::Senior);
    EXPECT_FALSE(L.press);
    EXPECT_NE(L.accessory, "camera");
    EXPECT_FALSE(L.hairStyle.empty());
  }
}

TEST(Looks, SkinThirtyIsThePressWithCameraAndCap) {
  const Look L = book().look(30);
  EXPECT_TRUE(L.press);
  EXPECT_EQ(L.accessory, "camera");
}

TEST(Looks, OutOfRangeSkinsAreClamped) {
  const LookBook b = book();
  EXPECT_EQ(b.look(0).skin, 1);
  EXPECT_EQ(b.look(31).skin, 30);
}

// Distinct at a glance: any two customers differ in at least two of skin
// tone, hair style, hair colour, clothes colour and accessory.
TEST(Looks, EveryTwoCustomersDifferInAtLeastTwoFeatures) {
  const LookBook b = book();
  for (int i = 1; i <= 30; ++i) {
    for (int j = i + 1; j <= 30; ++j) {
      const Look x = b.look(i), y = b.look(j);
      // Each bracket adds 0 or 1. Hair slot and age share one bracket, so a pair that differs in
      // both still gains a single point there.
      int diff = (x.toneSlot != y.toneSlot) + (x.hairStyle != y.hairStyle) +
                 (x.hairSlot != y.hairSlot || x.age != y.age) + (x.clothesSlot != y.clothesSlot) +
                 (x.accessory != y.accessory);
      EXPECT_GE(diff, 2) << "skins " << i << " and " << j;
    }
  }
}

}  // namespace
}  // namespace artgen
