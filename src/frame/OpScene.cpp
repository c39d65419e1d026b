/*
 * Extends the movie playing with one question. The setDoubleButton cue arms the two buttons,
 * answer stores the choice and lets the movie run on, and the later buttonJump cue sends it to the
 * matching branch. While the question is open selectFlg holds back scene taps, so the movie can't
 * pass it unanswered.
 */
#include "frame/OpScene.h"

#include "ads/AdManager.h"
#include "app/Main.h"
#include "app/SceneController.h"
#include "common/SoundMaster.h"
#include "platform/store/store.h"

std::vector<platform::ClipContract> OpScene::contracts() {
  return {{SYMBOL, {"opMovie", "skip_btn"}, {}, {}, {}, 1},
          {"OpMovie",
           {"_waku", "_m3", "yes_btn", "no_btn"},
           {"yesFrame", "noFrame", "sentakuFrame"},
           {1, 49, 71, 106, 180, 181, 193, 248, 249, 250, 251, 273, 295, 305, 311, 338, 413, 450, 478, 479, 480, 481,
            491, 498, 501, 505, 508, 566, 595},
           {"playBGM:op", "playSE:e1", "playSE:e4", "playSE:e5", "playSE:e6", "playSE:e7", "playSE:e8",
            "playSE:e9", "playSE:e10", "setDoubleButton", "buttonJump", "opEnd"},
           595}};
}

OpScene::OpScene(Main& m) : MovieScene(m, SYMBOL, "opMovie") {
  for (auto* n : {"opMovie._waku", "opMovie._m3"})
    if (auto* o = find(n)) o->mouseEnabled = o->mouseChildren = false;
  preload(main);
  holdMusic(SoundMaster::BGM_OP);
}

void OpScene::preload(Main& main) { main.soundMaster->preloadBGM(SoundMaster::BGM_OP); }

OpScene::~OpScene() { dropAnswers(); }

void OpScene::_start() {
  // Cleared before the base starts the movie, so no answer from an earlier run picks the branch.
  selectFlg = false;
  answerNo = 0;
  bindings.offer("setDoubleButton", [this] { setDoubleButton(); });
  bindings.offer("buttonJump", [this] { buttonJump(); });
  bindings.offer("opEnd", [this] { opEnd(); });
  main.sceneController->push_display();
  if (main.adManager->zengamenCnt == 0) main.adManager->_start_jishaZengamen();
  MovieScene::_start();
}

bool OpScene::seenBefore() const { return main.so->readInt("op") != 0; }

void OpScene::recordSeen() {
  // Written on the first ending only; replays leave the store alone.
  if (main.so->readInt("op") != 0) return;
  main.so->set("op", platform::Value(1));
  main.so->flush();
}

void OpScene::setDoubleButton() {
  // If the cue comes again, the old listeners go first, so one release can't answer twice.
  dropAnswers();
  selectFlg = true;
  auto wire = [this](Answer& a, const char* path, int no) {
    a.button = find(path);
    if (!a.button) return;
    // An answer needs press and release on the same button: a release whose press began elsewhere
    // finds pressed false. The captured reference stays good because both Answer objects are
    // members.
    a.down = a.button->addEventListener(platform::events::MouseDown, [&a](platform::Event&) { a.pressed = true; });
    a.up = a.button->addEventListener(platform::events::MouseUp, [this, &a, no](platform::Event&) {
      if (a.pressed) answer(no);
    });
  };
  wire(yes_btn, "opMovie.yes_btn", 2);
  wire(no_btn, "opMovie.no_btn", 1);
}

void OpScene::answer(int no) {
  if (!selectFlg) return;
  // Closed before anything else, so a further release is ignored and scene taps count again.
  selectFlg = false;
  answerNo = no;
  main.soundMaster->playSE(SoundMaster::SE_DECIDE);
  dropAnswers();
  if (auto* m = movie()) m->gotoAndPlay(m->currentFrame() + 1);
}

void OpScene::dropAnswers() {
  for (Answer* a : {&yes_btn, &no_btn}) {
    if (a->button) {
      a->button->removeEventListener(a->down);
      a->button->removeEventListener(a->up);
    }
    *a = Answer{};
  }
}

void OpScene::buttonJump() {
  // Only 2 takes the yes branch; 1 and an unset 0 both go to noFrame.
  if (auto* m = movie()) m->gotoAndPlay(answerNo == 2 ? "yesFrame" : "noFrame");
}

void OpScene::opEnd() {
  if (auto* m = movie()) m->stop();
  _end();
}

void OpScene::_remove() {
  // These listeners sit directly on the buttons, outside bindings, so the base's clearing would
  // not remove them.
  dropAnswers();
  MovieScene::_remove();
}
