#pragma once
// Switches the full-screen scenes: replace (toScene), push (addScene, at most
// two waiting) and return (toTaikiFukki). Every change plays the Loading
// cover; the scenes are swapped while it is closed (frame 10), and the new
// scene starts only once the display runs at speed again (the frame-rate
// gate) and no interstitial shows.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Loading.h"
#include "app/Scene.h"

class AdManager;
class Main;

namespace platform {
class Stage;
}

class SceneController {
 public:
  using Factory = std::function<std::shared_ptr<Scene>(Main&)>;
  // Starts decoding what a scene's construction and its start will wait for; it runs as the
  // cover starts to close, so the closing frames give the decoding time.
  using Preload = std::function<void(Main&)>;

  SceneController(Main& main, AdManager& adManager);
  ~SceneController();
  SceneController(const SceneController&) = delete;
  SceneController& operator=(const SceneController&) = delete;

  void registScence(const std::string& className, Factory factory, Preload preload = {});
  // Whether a scene of that class can be built (screens ask before a change).
  bool isRegistered(const std::string& className) const { return m_factories.count(className) > 0; }
  void set_fps_ok_per(double per = 80);
  void set_fps_ok_sec(double sec = 0.5);

  void toScene(const std::string& targetClass, bool interAD_display = true);
  // Throws "★ERROR:addSceneは二回まで！！！" with two scenes waiting.
  void addScene(const std::string& targetClass, bool interAD_display = true);
  void toTaikiFukki(bool interAD_display = true);
  // How a pushed screen leaves: back to the waiting scene, or to `fallback`
  // when none waits.
  void toTaikiFukkiOr(const std::string& fallback, bool interAD_display = true);

  // The newest waiting scene's class; "" when none waits.
  std::string getTaikiClass() const;
  // The current scene's class while it is started; "" otherwise.
  std::string getStartClass() const;
  // The newest waiting scene; nullptr when none waits.
  Scene* taikiScene() const;
  Scene* currentScene() const { return m_current.get(); }
  const std::string& currentClass() const { return m_currentClass; }
  bool changing() const { return m_attached; }
  Loading& loading() { return *m_loading; }

  // Once per installation (store key pushFlg): the push-permission prompt.
  void push_display();
  // Builds and starts the push registration; set by whoever provides it.
  // True when the system was asked and shows its permission prompt.
  using PushRegistrar = std::function<bool()>;
  void setPushRegistrar(PushRegistrar zqPushIOS) { m_zqPushIOS = std::move(zqPushIOS); }

  void _chudan();
  void _active();

  // A cover held closed only for a slow display opens after this long.
  static constexpr std::int64_t RATE_HOLD_LIMIT_MS = 3000;

  int pushCnt = 0;

 private:
  enum class Kind { None, Replace, Push, Return };
  struct Waiting {
    std::string className;
    std::shared_ptr<Scene> scene;
  };

  bool triggerOn() const;
  void countChange();
  void dropWaiting();
  void startChange();
  void preloadNext();
  void onFrame();
  void swap();
  void gate();
  bool cm_disp_check();
  void openCover();
  void attach();
  void detach();

  Main& m_main;
  AdManager& m_ads;
  std::vector<std::string> m_registered;
  std::map<std::string, Factory> m_factories;
  std::map<std::string, Preload> m_preloads;

  std::string m_currentClass;
  std::shared_ptr<Scene> m_current;
  std::vector<Waiting> m_waiting;  // newest first
  std::vector<std::shared_ptr<Scene>> m_leaving;
  // Scenes that are done, destroyed at the controller's next frame rather
  // than inside the handler that let them go.
  std::vector<std::shared_ptr<Scene>> m_graveyard;

  Kind m_kind = Kind::None;
  bool m_interAD = true;
  bool m_started = false;
  std::weak_ptr<Scene> m_chudanScene;

  std::shared_ptr<Loading> m_loading;

  double m_share = 0.8;
  double m_windowSec = 0.5;
  int m_frameCnt = 0;
  std::int64_t m_windowStartMs = 0;
  std::int64_t m_holdStartMs = 0;

  bool m_attached = false;
  platform::Stage* m_stage = nullptr;
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
  PushRegistrar m_zqPushIOS;
};
