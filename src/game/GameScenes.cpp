#include "game/GameScenes.h"

#include "app/SceneController.h"
#include "day/GameScene.h"
#include "day/GumbleScene.h"
#include "hub/StandbyScene.h"

void registerGameScenes(SceneController& controller) {
  controller.registScence("GameScene", [](Main& main) { return std::make_shared<GameScene>(main); });
  controller.registScence("GumbleScene", [](Main& main) { return std::make_shared<GumbleScene>(main); });
  controller.registScence("StandbyScene", [](Main& main) { return std::make_shared<StandbyScene>(main); });
}

MainConfig gameConfig() {
  MainConfig c;
  c.registerScenes = registerGameScenes;
  // The notice, opening and title screens are not built yet: the run opens on the hub.
  c.firstScene = "StandbyScene";
  c.titleScene = "StandbyScene";
  return c;
}
