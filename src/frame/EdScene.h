#pragma once
// The ending movie: the last installment paid, the celebration. Clearing the
// game is recorded when it ends.
#include <vector>

#include "frame/MovieScene.h"
#include "platform/clip/clip_contract.h"

class EdScene : public MovieScene {
 public:
  static constexpr const char* SYMBOL = "EdScene";
  static std::vector<platform::ClipContract> contracts();
  // Its first frame plays the ending's music.
  static void preload(Main& main);

  explicit EdScene(Main& main);

  void _start() override;
  void edEnd();

 protected:
  bool seenBefore() const override;
  void recordSeen() override;
};
