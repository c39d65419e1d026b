/*
 * Lists what the day scene and its banners, figures and small effects must contain, as one table
 * built on each call. The scene's long list of child paths is put together first, partly by a loop
 * over the seats, and then becomes the first row.
 */
#include "day/DayContracts.h"

#include <string>
#include <utility>

std::vector<platform::ClipContract> dayContracts() {
  // These paths are looked up as plain strings, for instance by DayHeader and DayFlow, so renaming
  // one means changing the lookups as well.
  std::vector<std::string> scene = {
      "_bg", "_wall", "deskMC", "_spring", "_spring._in", "_shu", "_door", "right_door", "treeMC", "atmMC",
      "blackOutMC", "out_start_1", "out_start_2", "out_p", "in_p", "route_5_p", "route_1_4_p", "turn_p",
      "_header", "_header.clockMC.time_txt", "_header.money_txt", "_header.day_txt", "_header.youbi_txt",
      "_header.bairitsu_txt", "_header.sinyouMC._masker", "_header.num_p", "_header.setting_btn",
      "_header.jisha_btn", "eigyo_startMC", "eigyo_endMC", "raitenMC", "noticeMC", "noticeMC._animation._nokori",
      "noticeMC._animation._nokori.num_txt", "noticeMC._animation._finish", "noneMC", "normaMC", "normaMC.in_txt",
      "hyoubanMC", "hyoubanMC._in.naiyou_txt", "quick_btn", "skipMC", "game_icon", "talk_pop", "select_pop",
      "claim_pop", "bossyu_pop", "result_pop", "tutorial_pop"};
  // Three names for each of six seats, eighteen in all. For i = 0 one of them is chair_0_p, the
  // point to which DayFlow::mascom_start routes the press visitor.
  for (int i = 0; i < 6; ++i)
    for (auto [head, tail] : {std::pair{"chair_", ""}, std::pair{"chair_", "_p"}, std::pair{"sit_", ""}})
      scene.push_back(head + std::to_string(i) + tail);
  return {
      {"GameScene", scene, {}, {}, {}, 1},
      {"Eigyo_start", {}, {}, {63}, {"startMC_comp"}, 63},
      {"Eigyo_end", {}, {}, {14, 63}, {"stampSE", "endMC_comp"}, 63},
      {"Raiten", {}, {}, {53}, {"raitenMCEnd"}, 53},
      {"Notice", {}, {}, {82}, {"notify_noticeMCend"}, 82},
      {"Quick_btn", {}, {"onFrame", "offFrame"}, {}, {}, 2},
      {"Auto_Door", {}, {}, {13}, {}, 13},
      {"Charactor", {"imgContainer"}, {}, {}, {}, 1},
      {"Emo_1", {}, {}, {}, {}, 1},
      {"Emo_2", {}, {}, {}, {}, 1},
      {"Emo_4", {}, {}, {}, {}, 1},
      {"Emo_5", {}, {}, {}, {}, 1},
      {"Emo_Angry", {}, {}, {}, {}, 1},
      {"AtmLvUP", {}, {}, {35}, {}, 35},
      {"NumMC", {"_in.value_txt"}, {}, {30}, {}, 30},
      {"MiniBill", {}, {}, {}, {}, 1},
  };
}
