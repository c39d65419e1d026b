#pragma once
// The opening movie: the agency, the boss, the debt, and one yes/no question
// whose answer only picks the branch of the movie. The store key `op` turns
// 1 when it has ended once.
#include <vector>

#include "frame/MovieScene.h"
#include "platform/clip/clip_contract.h"
#include "platform/display/event.h"

class OpScene : public MovieScene {
 public:
  static constexpr const char* SYMBOL = "OpScene";
  static constexpr int QUESTION_FRAME = 491;
  static std::vector<platform::ClipContract> contracts();

  explicit OpScene(Main& main);
  // Its first frame plays the opening's music.
  static void preload(Main& main);
  ~OpScene() override;

  void _start() override;
  void _remove() override;

  void setDoubleButton();
  void buttonJump();
  void opEnd();

  bool selectFlg = false;
  // 0 none, 1 no, 2 yes.
  int answerNo = 0;

 protected:
  bool seenBefore() const override;
  void recordSeen() override;
  bool holdsTaps() const override { return selectFlg; }

 private:
  struct Answer {
    platform::DisplayObject* button = nullptr;
    platform::ListenerId down = 0, up = 0;
    bool pressed = false;
  };
  void answer(int no);
  void dropAnswers();

  Answer yes_btn, no_btn;
};
