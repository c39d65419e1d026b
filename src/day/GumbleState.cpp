/*
 * Steps the match's counters: the phase, the swaps with their pause, and the hint's refresh.
 */
#include "day/GumbleState.h"

bool GumbleState::advanceFrom(int from) {
  if (phase != from || phase >= END_PHASE) return false;
  phase = from + 1;
  return true;
}

GumbleState::ShuffleStep GumbleState::countShuffle() {
  shuffle_loopCnt += 1;
  if (shuffle_loopCnt <= SHUFFLE_TIMES) return ShuffleStep::Swap;
  wait_cnt += 1;
  // Returns Wait 19 times, then Done on the 20th call.
  if (wait_cnt < SHUFFLE_WAIT) return ShuffleStep::Wait;
  shuffle_loopCnt = 0;
  wait_cnt = 0;
  return ShuffleStep::Done;
}

bool GumbleState::countdownDue() {
  bool due = loop_c == 0;
  loop_c = (loop_c + 1) % COUNTDOWN_SPAN;
  return due;
}
