/*
 * Starts the title's music, buttons and tutorial, and sends the player on. Starting the game
 * replaces the title with the hub, while both movies are laid over it, so it pauses in _taiki and
 * resumes in _fukki. On a first start the opening is added straight away, and the backdrop begins
 * to move only when the title comes back.
 */
#include "frame/TitleScene.h"

#include "ads/AdManager.h"
#include "app/Main.h"
#include "app/SceneController.h"
#include "common/PopTools.h"
#include "common/SoundMaster.h"
#include "data/Savedata.h"
#include "platform/clip/clip_library.h"
#include "platform/store/store.h"
#include "tutorial/Tutorial_pop.h"

std::vector<platform::ClipContract> TitleScene::contracts() {
  return {{SYMBOL, {"_bg", "start_btn", "op_btn", "ed_btn", "tutorial_pop"}, {}, {}, {}, 1},
          {"Title_bg", {}, {}, {}, {}, 2}};
}

void TitleScene::preload(Main& main) { main.soundMaster->preloadBGM(SoundMaster::BGM_TITLE); }

TitleScene::TitleScene(Main& m) : Scene(m) {
  // The class has to be bound before the clip is built, so that tutorial_pop can be found as a
  // Tutorial_pop.
  Tutorial_pop::bindClass();
  platform::ClipLibrary::instance().buildInto(*this, SYMBOL);
  name = SYMBOL;
  main.soundMaster->stopBGM();
  preload(main);
  holdMusic(SoundMaster::BGM_TITLE);
  if (auto* b = bg()) {
    b->stop();
    b->mouseChildren = false;
  }
}

TitleScene::~TitleScene() { bindings.clear(); }

Tutorial_pop* TitleScene::tutorialPop() const { return findAs<Tutorial_pop>("tutorial_pop"); }

void TitleScene::_start() {
  // Set up here, well before callTutorial at the end, which relies on it.
  if (auto* t = tutorialPop()) t->_init(main);
  main.soundMaster->playBGM(SoundMaster::BGM_TITLE);
  bindings.tap(find("start_btn"), [this](platform::Event&) { _start_btn(); });
  bindings.tap(find("op_btn"), [this](platform::Event&) { _op_btn(); });
  bindings.tap(find("ed_btn"), [this](platform::Event&) { _ed_btn(); });
  // The ending's button appears only once the clear has been recorded.
  PopTools::show(find("ed_btn"), main.savedata->isGameCleared());
  main.sceneController->push_display();
  if (main.adManager->zengamenCnt == 0) main.adManager->_start_jishaZengamen();
  // The key stays 0 until the opening has ended once, so leaving the game halfway through brings
  // it up again next time.
  if (main.so->readInt("op") == 0) {
    main.sceneController->addScene("OpScene", false);
    return;
  }
  if (auto* b = bg()) b->gotoAndPlay(1);
  if (auto* t = tutorialPop()) t->callTutorial(*this);
}

void TitleScene::_start_btn() {
  main.soundMaster->playSE(SoundMaster::SE_CLICK);
  // On the title's last page this ends the scenario, which asks for the hub too.
  if (auto* t = tutorialPop(); t && t->yajirushiTarget()) t->_nextStepOnly();
  main.sceneController->toScene(HUB, false);
}

void TitleScene::_op_btn() {
  main.soundMaster->playSE(SoundMaster::SE_CLICK);
  // Added rather than switched to, so the title waits and MovieScene's _end returns to it.
  main.sceneController->addScene("OpScene");
}

void TitleScene::_ed_btn() {
  main.soundMaster->playSE(SoundMaster::SE_CLICK);
  main.sceneController->addScene("EdScene");
}

void TitleScene::notify_tutorialEnd() { main.sceneController->toScene(HUB, false); }

void TitleScene::_taiki() {
  if (auto* b = bg()) b->stop();
}

void TitleScene::_fukki() {
  // The movie played its own music, so the title's has to be started again.
  main.soundMaster->playBGM(SoundMaster::BGM_TITLE);
  if (auto* b = bg()) b->gotoAndPlay(1);
}

void TitleScene::_remove() {
  if (auto* b = bg()) b->stop();
  // The tutorial is found through this scene's tree and closed along with it, before the scene's
  // own bindings go.
  if (auto* t = tutorialPop()) t->_remove();
  bindings.clear();
}
