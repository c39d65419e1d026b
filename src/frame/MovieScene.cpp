/*
 * Drives a movie by its own stops and cues: _start binds taps and sounds and plays from frame 1, a
 * tap resumes a stopped movie, and _end closes it once, by skip or by the subclass's end cue.
 * Subclasses supply whether it was seen and how that is stored.
 */
#include "frame/MovieScene.h"

#include "app/Main.h"
#include "app/SceneController.h"
#include "common/MyClickManager.h"
#include "common/PopTools.h"
#include "common/SoundMaster.h"
#include "frame/MovieSounds.h"
#include "platform/clip/clip_library.h"

MovieScene::MovieScene(Main& m, const char* symbol, const char* movieName) : Scene(m) {
  platform::ClipLibrary::instance().buildInto(*this, symbol);
  name = symbol;
  m_movie = findAs<platform::MovieClip>(movieName);
  if (m_movie) m_movie->stop();
}

MovieScene::~MovieScene() { bindings.clear(); }

void MovieScene::_start() {
  stopFlg = 0;
  x = 0;
  y = 0;
  bindings.tap(this, [this](platform::Event&) { _tapScene(); });
  if (main.myClickManager) main.myClickManager->setDownMeido(this, 0);
  bindings.tap(find("skip_btn"), [this](platform::Event&) { _skip_btn(); });
  PopTools::show(find("skip_btn"), seenBefore());
  // Each id is offered under both cue names before the movie plays, as its first frame may already
  // call one.
  for (const auto& id : MovieSounds::ids()) {
    bindings.offer("playBGM:" + id, [this, id] { playBGM(id); });
    bindings.offer("playSE:" + id, [this, id] { playSE(id); });
  }
  if (m_movie) m_movie->gotoAndPlay(1);
}

void MovieScene::playBGM(const std::string& id) {
  auto music = MovieSounds::music(id);
  if (!music.empty()) main.soundMaster->playBGM(music);
}

void MovieScene::playSE(const std::string& id) {
  // Music wins over effects: "ed" starts the ending's music even from a playSE cue, "e5" plays an
  // effect and "e2" does nothing.
  auto music = MovieSounds::music(id);
  auto effect = music.empty() ? MovieSounds::effect(id) : std::string();
  if (!music.empty()) main.soundMaster->playBGM(music);
  else if (!effect.empty()) main.soundMaster->playSE(effect);
}

void MovieScene::_skip_btn() {
  if (stopFlg) return;
  auto* skip = find("skip_btn");
  if (!skip || !skip->visible) return;
  main.soundMaster->playSE(SoundMaster::SE_CLICK);
  _end();
}

void MovieScene::_tapScene() {
  // Only a movie resting at a stop moves on: from frame 49 it plays from 50. At the last frame
  // there is nowhere to go.
  if (stopFlg || !m_movie || m_movie->isPlaying() || holdsTaps()) return;
  if (m_movie->currentFrame() >= m_movie->totalFrames()) return;
  m_movie->gotoAndPlay(m_movie->currentFrame() + 1);
}

void MovieScene::_end() {
  // Skip and end cue can both arrive here; the flag lets the record and the scene change happen
  // once.
  if (stopFlg) return;
  stopFlg = 1;
  if (m_movie) m_movie->stop();
  recordSeen();
  bindings.untap(this);
  bindings.untap(find("skip_btn"));
  main.soundMaster->stopSEAll();
  auto& sc = *main.sceneController;
  // A scene waiting underneath gets control back; otherwise the configured title is opened.
  if (!sc.getTaikiClass().empty()) sc.toTaikiFukki(false);
  else sc.toScene(main.config().titleScene, false);
}

void MovieScene::_remove() {
  if (m_movie) m_movie->stop();
  bindings.clear();
}
