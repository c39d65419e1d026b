#pragma once
// The building progress counter: one step a displayed frame. A purchase holds
// 0% for 10 ticks and counts 1% a tick; a move counts two a tick. The close
// button appears at 105 and the counter rests at 111.
#include <optional>

struct OfficeProgress {
  static constexpr int START = -10;
  static constexpr int CLOSE_AT = 105;
  static constexpr int REST = 111;

  bool startFlg = false;
  int loading_cnt = START;
  bool isNewFlg = false;

  void start(bool isNew) {
    isNewFlg = isNew;
    startFlg = true;
    loading_cnt = START;
  }

  struct Step {
    bool showClose = false;
    // The building sound gives way to the completion sound.
    bool complete = false;
    // The percentage to show this tick, when it changed.
    std::optional<int> per;
  };
  Step step();
};
