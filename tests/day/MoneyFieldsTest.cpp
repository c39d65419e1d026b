/*
 * Builds each listed clip, writes the cap amount into one of its text fields and measures the
 * result. The drawn text must fit between the field's outlines without being shrunk to half size
 * or less.
 */
#include "DayFixture.h"
#include "platform/clip/clip_library.h"
#include "platform/text/text_field.h"

// The longest amount the game can show is the money cap; every field that
// shows an amount draws it whole, never with its first digits cut off.
TEST_F(DayFixture, EveryMoneyFieldShowsTheCapWhole) {
  struct Field {
    const char* symbol;
    const char* path;
    // Put before the amount; the "+" of the NumMC row makes its text one character longer than the
    // others.
    const char* prefix;
  };
  const Field fields[] = {
      {"Game_header", "money_txt", ""},
      {"Select_pop", "selectMC.value_txt", ""},
      {"Select_pop", "btn1.value_txt", ""},
      {"Select_pop", "btn2.value_txt", ""},
      {"Select_pop", "btn3.value_txt", ""},
      {"Result_animation", "uriageMC.uriage_txt", ""},
      {"Result_animation", "shutokuMC.shutoku_txt", ""},
      {"Result_animation", "totalMC.total_txt", ""},
      {"Shousai_dialog", "_in.list1.value_txt", ""},
      {"Shousai_dialog", "_in.list5.value_txt", ""},
      {"Claim_pop", "anteBox.reward_txt", ""},
      {"Gumble_pop", "_dialog.reward_txt", ""},
      {"Bossyu_pop", "_dialog.before_txt", ""},
      {"Bossyu_pop", "_dialog.after_txt", ""},
      {"NumMC", "_in.value_txt", "+"},
      {"Talk_board", "_board.bukkenMC.value_txt", ""},
  };
  for (const auto& f : fields) {
    SCOPED_TRACE(std::string(f.symbol) + "." + f.path);
    auto clip = platform::ClipLibrary::instance().instantiatePlain(f.symbol);
    ASSERT_TRUE(clip);
    auto* t = clip->findAs<platform::TextField>(f.path);
    ASSERT_NE(t, nullptr);
    t->setText(std::string(f.prefix) + "9999兆9999億9999万円");
    // The shrunk text must fit the width left inside both outlines: a field of 100 with outline 2
    // leaves 96, so text 120 wide needs a scale of 0.8. The 0.01 absorbs rounding.
    EXPECT_LE(t->textWidth() * t->fitScale(), t->fieldWidth() - 2 * t->outlineWidth() + 0.01);
    EXPECT_GT(t->fitScale(), 0.5) << "still readable at the cap";
  }
}
