#pragma once
// A scene that plays one drawn movie: it stops at fixed frames and each tap
// moves it on to the next stop; its last cue (or the skip button, once the
// movie has been seen) ends it and returns to whoever waits, or the title.
// The movie's sound cues call "playBGM:<id>" and "playSE:<id>".
#include <string>

#include "app/Scene.h"

class MovieScene : public Scene {
 public:
  MovieScene(Main& main, const char* symbol, const char* movieName);
  ~MovieScene() override;

  void _start() override;
  void _remove() override;

  void playBGM(const std::string& id);
  void playSE(const std::string& id);
  void _skip_btn();
  void _tapScene();
  void _end();

  // 0 while the movie runs, 1 once it has ended.
  int stopFlg = 0;
  platform::MovieClip* movie() const { return m_movie; }

 protected:
  // Whether the player may skip: the movie was seen before.
  virtual bool seenBefore() const = 0;
  // Records the movie as seen, once it has ended.
  virtual void recordSeen() = 0;
  // A scene tap that must not move the movie on (an open question).
  virtual bool holdsTaps() const { return false; }

 private:
  platform::MovieClip* m_movie = nullptr;
};
