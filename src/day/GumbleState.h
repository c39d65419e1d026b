#pragma once
// What the shell game knows between frames: its phase, the match it plays and
// the hint's clock. Plain values; the scene draws from them.
#include <memory>
#include <string>

class AnteData;
class CharData;
class ClaimHost;

struct GumbleState {
  static constexpr int STANDBY_PHASE = 0;
  static constexpr int BLIND_PHASE = 1;
  static constexpr int SHUFFLE_PHASE = 2;
  static constexpr int ANSWER_PHASE = 3;
  static constexpr int JUDGEMENT_PHASE = 4;
  static constexpr int AFTER_PHASE = 5;
  static constexpr int END_PHASE = 6;
  static constexpr int SHUFFLE_TIMES = 25;
  static constexpr int SHUFFLE_WAIT = 20;
  static constexpr int COUNTDOWN_SPAN = 25;

  int phase = STANDBY_PHASE;
  ClaimHost* gameScene = nullptr;
  std::shared_ptr<CharData> challengerData;
  std::shared_ptr<AnteData> anteData;
  double bairitsu = 1;
  int correctNo = 0;
  int answer = 0;
  bool success = false;
  int shuffle_loopCnt = 0;
  int wait_cnt = 0;
  bool tutorialFlg = false;
  double b_time = 0;
  bool canMiyaburuFlg = false;
  int loop_c = 0;
  bool chudanFlg = false;
  std::string tweet_str;

  // Moves to the phase after `from`, only from that phase and never past the end.
  bool advanceFrom(int from);
  enum class ShuffleStep { Swap, Wait, Done };
  // Counts one frame of the shuffle: the swaps, then the pause before the answer.
  ShuffleStep countShuffle();
  // Counts one frame of the hint: true on the frames its countdown is shown anew.
  bool countdownDue();
};
