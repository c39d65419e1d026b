#pragma once
// The boss's side of a repayment visit: what he says in each period and what
// a tap on the talk box does next. Plain values in, a decision out.
#include <cstdint>
#include <string>

struct HensaiState {
  // The installment due, read once when the screen starts; 0 when repaid.
  std::int64_t nextHensaigaku = 0;
  int _period = 0;
  // The payment raised the office level: the notice shows before leaving.
  bool getNewAreaFlg = false;
};

class HensaiTalk {
 public:
  static constexpr int GREETING = 0;
  static constexpr int SHORT = 1;
  static constexpr int PAID = 2;
  static constexpr int CLEARED = 3;
  static constexpr int DECLINED = 4;
  static constexpr int QUESTION = 99;

  static constexpr const char* NAME = "社長";

  // The boss's line on entering a period.
  static std::string line(int period, std::int64_t nextHensaigaku);

  enum class Tap { Ignore, Ask, Decline, Leave, ShowNotice };
  // What a tap on the talk box does in the current state.
  static Tap onTalk(const HensaiState& state);
};
