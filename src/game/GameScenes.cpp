#include "game/GameScenes.h"

#include "app/SceneController.h"
#include "day/GameScene.h"
#include "day/GumbleScene.h"
#include "wairo/Wairo_pop.h"

void registerGameScenes(SceneController& controller) {
  controller.registScence("GameScene", [](Main& main) { return std::make_shared<GameScene>(main); });
  controller.registScence("GumbleScene", [](Main& main) { return std::make_shared<GumbleScene>(main); });
  controller.registScence("Wairo_pop", [](Main& main) { return std::make_shared<Wairo_pop>(main); });
}

MainConfig gameConfig() {
  MainConfig c;
  c.registerScenes = registerGameScenes;
  // The notice, opening and title screens are not built yet: the run opens on a business day.
  c.firstScene = "GameScene";
  c.titleScene = "GameScene";
  // Until the hub exists, a closed day leads straight into the next one.
  c.closedDayScene = "GameScene";
  return c;
}
