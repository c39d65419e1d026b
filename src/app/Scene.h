#pragma once
// A full-screen scene. The scene controller constructs it with Main, starts
// it, tells it when another scene is pushed over it or it is current again,
// and removes it. The optional operations run only where has() says so.
// Every tap, cue method, frame handler, timer and tween a scene sets up goes
// through `bindings`, which undoes them when the scene is removed or destroyed.
#include <memory>
#include <string>
#include <vector>

#include "common/Bindings.h"
#include "platform/display/movie_clip.h"

class Main;

enum class SceneOp { Delete, Chudan, Active };

class Scene : public platform::MovieClip {
 public:
  // Its bindings tap through main's tap manager.
  explicit Scene(Main& main);

  virtual void _start() = 0;
  // Also reaches a scene that was constructed but never started: it then
  // undoes what its constructor set up.
  virtual void _remove() = 0;
  // Required of every scene that pushes another one.
  virtual void _taiki() {}
  virtual void _fukki() {}

  virtual bool has(SceneOp) const { return false; }
  virtual void _delete() {}
  virtual void _chudan() {}
  virtual void _active() {}

 protected:
  // Keeps a track decoded while the scene lives (decoding it if nothing has
  // yet), so coming back to it after a popup's music decodes nothing.
  void holdMusic(const std::string& bgm);

  Main& main;
  Bindings bindings;

 private:
  std::vector<std::shared_ptr<const void>> m_music;
};
