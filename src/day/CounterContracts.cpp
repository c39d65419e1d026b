/*
 * Builds the table that says which nested clips, frames and callback names each counter, press and
 * result popup symbol must offer, and looks up one entry of it. counterContracts() assembles the
 * table anew on each call, writing most rows out by hand and generating the repeated button paths
 * in a loop. counterContract() searches that table by symbol and hands back a copy. Nothing is
 * cached or shared between calls.
 */
#include "day/CounterContracts.h"

#include <string>

std::vector<platform::ClipContract> counterContracts() {
  std::vector<std::string> rows;
  for (int i = 1; i <= 5; ++i)
    for (const char* c : {"", ".name_txt", ".value_txt", ".baiMC", ".stampMC", "._photo"})
      rows.push_back("_dialog._in.list" + std::to_string(i) + c);
  for (const char* b : {"back_btn", "prev_btn", "next_btn"}) rows.push_back(std::string("_dialog._in.") + b);
  // The fixed paths come first and the loop below appends the button ones. A dot steps into a
  // nested clip, so selectMC.name_txt is a different field from the top-level name_txt.
  std::vector<std::string> select = {"_img", "name_txt", "naiyou_txt", "selectMC", "selectMC.name_txt",
                                     "selectMC.detail_txt", "selectMC.value_txt", "selectMC.stock_txt",
                                     "selectMC._thumb", "dust_btn", "kibouWaku", "_midashi"};
  // Adds four paths for each of btn1 to btn3, twelve in all; i = 2 yields btn2.value_txt among
  // others.
  for (int i = 1; i <= 3; ++i)
    for (const char* c : {"", ".value_txt", ".per_txt", "._light"})
      select.push_back("btn" + std::to_string(i) + c);
  // The rows are filled by position, so an empty pair of braces still has to stand where a symbol
  // has nothing to list. Dropping one would shift the later values into the wrong field.
  return {
      {"Talk_pop",
       {"_bg", "_char", "talkBox.name_txt", "talkBox.job_txt", "talkBox.naiyou_txt", "_result",
        "_result._board.bukkenMC.name_txt", "_result._board.bukkenMC.detail_txt", "_result._board.bukkenMC.value_txt",
        "_result._board.bukkenMC._in", "_result._board.bairitsuMC", "_result._success", "_result._failure", "tw_btn"},
       {},
       {16, 23},
       {"compFadeout"},
       23},
      {"Talk_board", {"_board", "_success", "_failure"}, {}, {6, 16}, {"stamp_start"}, 16},
      {"Stamp_failure", {}, {}, {6, 16}, {"stampSE"}, 16},
      {"Stamp_success", {}, {}, {16}, {}, 16},
      {"Bairitsu_badge", {}, {}, {}, {}, 3},
      {"Bairitsu_badge_s", {}, {}, {}, {}, 3},
      {"Select_pop", select, {}, {}, {}, 1},
      {"Bossyu_pop",
       {"talkBox.job_txt", "talkBox.name_txt", "talkBox.naiyou_txt", "_char", "_dialog", "_dialog.pay_txt",
        "_dialog.bukken_txt", "_dialog.before_txt", "_dialog.wariai_txt", "_dialog.yajirushi", "_dialog.after_txt",
        "_dialog.close_btn"},
       {},
       {},
       {},
       1},
      {"Result_pop", {"_animation", "close_btn", "log_btn", "result_rect", "shousai_pop"}, {}, {}, {}, 1},
      {"Result_animation",
       {"uriageMC.uriage_txt", "shutokuMC.shutoku_txt", "totalMC.total_txt", "_seikouritsu.percent_txt",
        "seikouritsuMask", "gaugeMC._masker", "_waku", "_box.tw_btn", "resBox"},
       {},
       {6, 10, 20, 45, 54, 73},
       {"adRectangleSE", "view_rectangle", "writeSE", "cutSE", "animationEnd"},
       73},
      {"Shousai_pop", {"_dialog"}, {}, {}, {}, 1},
      {"Shousai_dialog", {"_in", "_in.empty_txt"}, {"openFrame", "closeFrame"}, {13, 23}, {"_opened", "_closed"}, 23},
      {"Shousai_stamp", {}, {"successFrame", "failureFrame", "bossyuFrame"}, {}, {}, 3},
  };
}

// The match is exact, case included. A symbol without a row gets a contract with empty lists under
// its own name instead of an error.
platform::ClipContract counterContract(std::string_view symbol) {
  for (auto& c : counterContracts())
    if (c.symbol == symbol) return c;
  return {std::string(symbol), {}, {}, {}, {}, 1};
}
