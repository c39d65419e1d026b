#pragma once
// The notice shown at every start: this story is fiction. When its clip has
// played through, the opening follows.
#include <vector>

#include "app/Scene.h"
#include "platform/clip/clip_contract.h"

class FictionScene : public Scene {
 public:
  static constexpr const char* SYMBOL = "FictionScene";
  static std::vector<platform::ClipContract> contracts();

  explicit FictionScene(Main& main);
  ~FictionScene() override;

  void _start() override;
  void _remove() override;
  void _taiki() override {}
  void _fukki() override {}

 private:
  void check();
  platform::MovieClip* m_fiction = nullptr;
};
