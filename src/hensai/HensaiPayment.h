#pragma once
// Paying the next installment into the game state: the money goes, the debt
// step moves on, and everything is saved at once.
#include <cstdint>

class Savedata;

class HensaiPayment {
 public:
  enum class Result { Short, NothingDue, Paid };
  struct Outcome {
    Result result = Result::Short;
    // The office level of the debt table rose with this payment.
    bool newArea = false;
    // No installment remains.
    bool cleared = false;
    // False when the save did not reach the disk.
    bool saved = true;
  };

  // Money short of `nextHensaigaku` changes nothing. Nothing due is a
  // programming error (the question never shows then) and changes nothing.
  static Outcome pay(Savedata& savedata, std::int64_t nextHensaigaku);
};
