#include "game/GameScenes.h"

#include "ads/Ad.h"
#include "ads/AdManager.h"
#include "app/SceneController.h"
#include "app/Setting_pop.h"
#include "common/SoundMaster.h"
#include "day/DayServices.h"
#include "day/GameScene.h"
#include "day/GumbleScene.h"
#include "day/GumbleServices.h"

namespace {
// What the day scene reaches through the application root.
DayServices dayServices(Main& main) {
  DayServices s;
  s.savedata = main.savedata.get();
  s.pro = main.pro.get();
  s.playSE = [&main](const std::string& n) { main.soundMaster->playSE(n); };
  s.playBGM = [&main](const std::string& n) { main.soundMaster->playBGM(n); };
  s.stopBGM = [&main] { main.soundMaster->stopBGM(); };
  s.call_setting_pop = [&main] { return std::static_pointer_cast<platform::DisplayObject>(main.call_setting_pop()); };
  s.startSettingPop = [&main] { main.setting_pop->_start(); };
  // The own-apps wall is not built yet: its button does nothing more than click.
  s._start_jishaWall = [] {};
  s.sinsaCheck = [&main] { return main.sinsaCheck(); };
  s.startFooter = [&main] { main.ad_fotter->_start(); };
  s.stopFooter = [&main] { main.ad_fotter->_stop(); };
  s.startWide = [&main](platform::DisplayObject* holder) { main.ad_wide->_start(holder); };
  s.stopWide = [&main] { main.ad_wide->_stop(); };
  s.wideIsStart = [&main] { return main.ad_wide->is_start(); };
  // The tutorial overlay is not built yet: no day page ever shows.
  s.callTutorial = [](GameScene&) { return false; };
  // Until the hub exists, a closed day leads straight into the next one.
  s.toStandby = [&main] { main.sceneController->toScene("GameScene", false); };
  return s;
}

// What the shell game reaches through the application root.
GumbleServices gumbleServices(Main& main) {
  GumbleServices s;
  s.savedata = main.savedata.get();
  s.playSE = [&main](const std::string& n) { main.soundMaster->playSE(n); };
  s.playBGM = [&main](const std::string& n) { main.soundMaster->playBGM(n); };
  s.startFooter = [&main] { main.ad_fotter->_start(); };
  s.stopFooter = [&main] { main.ad_fotter->_stop(); };
  s.feedReload = [&main] { main.ad_feed1->_reload_sec_over(); };
  s.feedShow = [&main](platform::DisplayObject* holder) { main.ad_feed1->_start(holder); };
  s.feedStop = [&main] { main.ad_feed1->_stop(); };
  // Sharing and the tutorial's shell-game scenario are not built yet: their hooks stay empty.
  return s;
}
}  // namespace

void registerGameScenes(SceneController& controller) {
  controller.registScence("GameScene", [](Main& main) { return std::make_shared<GameScene>(main, dayServices(main)); });
  controller.registScence("GumbleScene",
                          [](Main& main) { return std::make_shared<GumbleScene>(main, gumbleServices(main)); });
}

MainConfig gameConfig() {
  MainConfig c;
  c.registerScenes = registerGameScenes;
  // The notice, opening and title screens are not built yet: the run opens on a business day.
  c.firstScene = "GameScene";
  c.titleScene = "GameScene";
  return c;
}
