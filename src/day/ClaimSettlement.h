#pragma once
// The money and reputation of a fought-out claim, settled when the day
// scene is current again. The day scene shows the outcome (emotion, sound,
// number, banner, gauge) and sends the claimer out.
#include <cstdint>

class AnteData;
class Savedata;

class ClaimSettlement {
 public:
  struct Outcome {
    bool settled = false;    // a stake was present
    bool won = false;
    std::int64_t money = 0;  // added to both moneys and the day's collected sum
    int henka = 0;           // reputation change before clamping: +penalty or -penalty
  };

  // sinyou ends within 0..100, both moneys within 0..the money cap.
  static Outcome settle(const AnteData* anteData, bool battleResult, Savedata& savedata, double& money,
                        std::int64_t& today_coinValue, int& sinyou);
};
