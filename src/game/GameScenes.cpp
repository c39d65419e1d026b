/*
 * Joins the scene classes to the names by which the rest of the game asks for them, and hands that
 * table to the application with its two entry points. Registering builds no scene; each entry only
 * keeps a way to make one.
 */
#include "game/GameScenes.h"

#include "app/SceneController.h"
#include "day/GameScene.h"
#include "day/GumbleScene.h"
#include "frame/EdScene.h"
#include "frame/FictionScene.h"
#include "frame/OpScene.h"
#include "frame/TitleScene.h"
#include "hensai/HensaiScene.h"
#include "hub/StandbyScene.h"
#include "market/SearchScene.h"
#include "stock/ListScene.h"
#include "office/PowerUpScene.h"
#include "wairo/Wairo_pop.h"
#include "zukan/ZukanScene.h"

// The names are plain strings matched at run time, so each must equal what callers pass to toScene
// or addScene, such as "OpScene" from the notice and the title. A misspelt one still compiles.
void registerGameScenes(SceneController& controller) {
  // The third argument, given for some scenes only, is a static function, so it can run without a
  // scene having been made.
  controller.registScence(
      "GameScene", [](Main& main) { return std::make_shared<GameScene>(main); }, GameScene::preload);
  controller.registScence("GumbleScene", [](Main& main) { return std::make_shared<GumbleScene>(main); });
  controller.registScence(
      "StandbyScene", [](Main& main) { return std::make_shared<StandbyScene>(main); }, StandbyScene::preload);
  controller.registScence("SearchScene", [](Main& main) { return std::make_shared<SearchScene>(main); });
  controller.registScence(
      "ListScene", [](Main& main) { return std::make_shared<ListScene>(main); }, ListScene::preload);
  controller.registScence("HensaiScene", [](Main& main) { return std::make_shared<HensaiScene>(main); });
  controller.registScence("PowerUpScene", [](Main& main) { return std::make_shared<PowerUpScene>(main); });
  controller.registScence(
      "OpScene", [](Main& main) { return std::make_shared<OpScene>(main); }, OpScene::preload);
  controller.registScence(
      "EdScene", [](Main& main) { return std::make_shared<EdScene>(main); }, EdScene::preload);
  controller.registScence(
      "TitleScene", [](Main& main) { return std::make_shared<TitleScene>(main); }, TitleScene::preload);
  controller.registScence("FictionScene", [](Main& main) { return std::make_shared<FictionScene>(main); });
  // Registered under its own name like the scenes, although it is called a popup, and made from
  // Main alone.
  controller.registScence("Wairo_pop", [](Main& main) { return std::make_shared<Wairo_pop>(main); });
  controller.registScence("ZukanScene", [](Main& main) { return std::make_shared<ZukanScene>(main); });
}

MainConfig gameConfig() {
  MainConfig c;
  // Only the function is stored here; the table is filled when it is called with a controller.
  c.registerScenes = registerGameScenes;
  // Both names must be among those registered above. The notice leads to the opening, and a movie
  // that ends with nobody waiting goes to titleScene.
  c.firstScene = "FictionScene";
  c.titleScene = "TitleScene";
  return c;
}
