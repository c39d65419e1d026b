#pragma once
// Whether the customer about to be let in is a former buyer coming back with
// a claim. Rolled once per entrant that has a seat; a claim takes its sale
// out of the game state's live list and gives the figure the buyer's identity.
#include <memory>

class BukkenData;
class CharData;
class Pro;
class Savedata;

class ClaimRoll {
 public:
  static constexpr int ANGRY_LIMIT = 4;
  // Game minutes after a claim during which no other one comes.
  static constexpr int ANGRY_SPAN_MINUTES = 60;

  // The day scene's own memory of today's claims, changed by a claim.
  struct Memory {
    int& dayAngryCnt;
    int& lastAngHour;
    int& lastAngMinute;
  };
  struct Result {
    bool angry = false;
    std::shared_ptr<BukkenData> bukken;  // the claimed property
    std::shared_ptr<CharData> buyer;     // the identity the figure takes
  };

  // The odds are 1 in this.
  static int denominator(int sinyou, int hour, int dayAngryCnt);
  // Too soon after the last claim, or the day's claims are used up.
  static bool vetoed(int hour, int minute, int dayAngryCnt, int lastAngHour, int lastAngMinute);
  static Result roll(Savedata& savedata, Pro& pro, int sinyou, int hour, int minute, Memory memory);
};
