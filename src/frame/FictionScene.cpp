/*
 * Plays the notice clip once and watches it frame by frame until its last frame, then asks for the
 * opening. It takes no taps, so the notice can't be cut short.
 */
#include "frame/FictionScene.h"

#include "app/Main.h"
#include "app/SceneController.h"
#include "platform/clip/clip_library.h"

std::vector<platform::ClipContract> FictionScene::contracts() {
  return {{SYMBOL, {"fiction"}, {}, {}, {}, 1}, {"Fiction_notice", {}, {}, {1}, {}, 24}};
}

FictionScene::FictionScene(Main& m) : Scene(m) {
  platform::ClipLibrary::instance().buildInto(*this, SYMBOL);
  name = SYMBOL;
  m_fiction = findAs<platform::MovieClip>("fiction");
  if (m_fiction) {
    m_fiction->stop();
    m_fiction->mouseChildren = false;
  }
}

FictionScene::~FictionScene() { bindings.clear(); }

void FictionScene::_start() {
  if (m_fiction) m_fiction->gotoAndPlay(2);
  bindings.frame([this] { check(); });
}

void FictionScene::check() {
  // Without the clip this test fails at once, so the game goes on to the opening instead of
  // waiting forever.
  if (m_fiction && m_fiction->currentFrame() < m_fiction->totalFrames()) return;
  // Asked once: the change removes this scene, and its bindings with it.
  bindings.clear();
  main.sceneController->toScene("OpScene");
}

void FictionScene::_remove() { bindings.clear(); }
