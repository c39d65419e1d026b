#pragma once
// The title: start the game (the hub), replay the opening, and once the game
// has been cleared, replay the ending. The first start of all plays the
// opening over it before anything else.
#include <vector>

#include "app/Scene.h"
#include "platform/clip/clip_contract.h"
#include "tutorial/TutorialHost.h"

class Tutorial_pop;

class TitleScene : public Scene, public TutorialHost {
 public:
  static constexpr const char* SYMBOL = "TitleScene";
  // The hub the start button leads to.
  static constexpr const char* HUB = "StandbyScene";
  static std::vector<platform::ClipContract> contracts();
  // The title's music.
  static void preload(Main& main);

  explicit TitleScene(Main& main);
  ~TitleScene() override;

  void _start() override;
  void _remove() override;
  void _taiki() override;
  void _fukki() override;
  bool has(SceneOp op) const override { return op != SceneOp::Delete; }
  void _chudan() override {}
  void _active() override {}

  void _start_btn();
  void _op_btn();
  void _ed_btn();
  Kind tutorialKind() const override { return Kind::Title; }
  void notify_tutorialEnd() override;
  Tutorial_pop* tutorialPop() const;

 private:
  platform::MovieClip* bg() const { return findAs<platform::MovieClip>("_bg"); }
};
