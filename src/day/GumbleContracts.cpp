// The shell game's drawn parts and cues, as the scene expects them.
#include "day/GumbleScene.h"

// Nested parts are written as dotted paths from the scene. _enemy and c_masker are listed twice,
// under startMC and again for Gumble_start, so a rename has to change both. The winner and loser
// entries share their numbers and stampSE and differ only in the symbol and the closing cue.
std::vector<platform::ClipContract> GumbleScene::contracts() {
  return {
      {SYMBOL,
       {"cup1", "cup2", "cup3", "billMC", "cheatEffect", "imgContainer", "talkBox", "talkBox.job_txt",
        "talkBox.name_txt", "talkBox.naiyou_txt", "tw_btn", "answer_parts", "answer_parts.cheat_btn",
        "answer_parts.cheat_btn.ct_txt", "answer_parts.midashiMC", "answer_parts.yajirushi1",
        "answer_parts.yajirushi2", "answer_parts.yajirushi3", "startMC", "startMC._enemy", "startMC.c_masker",
        "winnerMC", "loserMC", "result_pop", "tutorial_pop"},
       {},
       {},
       {},
       1},
      {"Gumble_start", {"_enemy", "c_masker"}, {}, {10, 71}, {"battleSE", "startMCEnd"}, 71},
      {"Gumble_winner", {}, {}, {4, 58}, {"stampSE", "winnerMCEnd"}, 58},
      {"Gumble_loser", {}, {}, {4, 58}, {"stampSE", "loserMCEnd"}, 58},
      {"Gumble_cup", {}, {}, {}, {}, 1},
      {"Gumble_bill", {}, {}, {}, {}, 1},
      {"Gumble_cheat", {}, {}, {}, {}, 2},
  };
}
