/*
 * Runs each scene change as a small state machine driven by stage frames. toScene, addScene and
 * toTaikiFukki retire or park the current scene, record the kind of change and call startChange,
 * which raises the cover and hooks onFrame. At the swap frame swap exchanges the scenes; gate then
 * waits for display speed and interstitials before openCover unhooks the handler and starts or
 * resumes the scene. Between the request and the swap, a replace or push has no current scene, so
 * suspend, resume and return calls do nothing.
 */
#include "app/SceneController.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "ads/AdManager.h"
#include "app/Main.h"
#include "platform/clip/clip_library.h"
#include "platform/core/log.h"
#include "platform/display/stage.h"
#include "platform/store/store.h"
#include "platform/time/clock.h"

namespace {

std::int64_t nowMs() { return platform::currentClock().runningMs(); }
std::int64_t nowSec() { return platform::currentClock().wallMs() / 1000; }

// Optional lifecycle steps must not stop a scene change.
template <class F>
void optional(const char* what, F&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    platform::logWarn(std::string(what) + " failed: " + e.what());
  } catch (...) {
    platform::logWarn(std::string(what) + " failed");
  }
}

void offDisplay(Scene& s) {
  if (s.parent()) s.removeFromParent();
}

}  // namespace

SceneController::SceneController(Main& main, AdManager& adManager)
    : m_main(main), m_ads(adManager), m_loading(std::make_shared<Loading>()) {}

SceneController::~SceneController() { detach(); }

void SceneController::registScence(const std::string& className, Factory factory, Preload preload) {
  if (std::find(m_registered.begin(), m_registered.end(), className) == m_registered.end())
    m_registered.push_back(className);
  // Registering a class again replaces its factory, and leaving out the preload drops the earlier
  // one.
  m_factories[className] = std::move(factory);
  if (preload) m_preloads[className] = std::move(preload);
  else m_preloads.erase(className);
}

void SceneController::set_fps_ok_per(double per) { m_share = per / 100.0; }
void SceneController::set_fps_ok_sec(double sec) { m_windowSec = sec; }

std::string SceneController::getTaikiClass() const {
  return m_waiting.empty() ? std::string() : m_waiting.front().className;
}

std::string SceneController::getStartClass() const { return m_started ? m_currentClass : std::string(); }

Scene* SceneController::taikiScene() const { return m_waiting.empty() ? nullptr : m_waiting.front().scene.get(); }

bool SceneController::triggerOn() const { return m_ads.interAdMC && m_ads.interAdMC->getSceneChangeOn(); }

void SceneController::countChange() {
  if (triggerOn() && m_interAD) m_ads.interAdMC->interAdCntAdd();
}

void SceneController::toScene(const std::string& targetClass, bool interAD_display) {
  m_kind = Kind::Replace;
  m_interAD = interAD_display;
  if (m_current) {
    countChange();
    // Moved out before _remove runs, so a change requested from inside it cannot remove the same
    // scene twice. m_leaving keeps the scene alive until swap takes it off the display.
    auto leaving = std::move(m_current);
    m_current.reset();
    m_leaving.push_back(leaving);
    leaving->_remove();
  }
  dropWaiting();
  m_currentClass = targetClass;
  startChange();
}

void SceneController::dropWaiting() {
  // The list is emptied first, so a _remove that calls back into the controller finds nothing
  // waiting.
  auto dropped = std::move(m_waiting);
  m_waiting.clear();
  for (auto& w : dropped) {
    w.scene->_remove();
    if (w.scene->has(SceneOp::Delete)) optional("_delete", [&] { w.scene->_delete(); });
    offDisplay(*w.scene);
    m_graveyard.push_back(std::move(w.scene));
  }
}

void SceneController::addScene(const std::string& targetClass, bool interAD_display) {
  if (m_waiting.size() >= 2) throw std::runtime_error("★ERROR:addSceneは二回まで！！！");
  m_kind = Kind::Push;
  m_interAD = interAD_display;
  countChange();
  // While an earlier change has not reached its swap there is no scene to park; the push then only
  // changes which class gets built.
  if (m_current) {
    m_waiting.insert(m_waiting.begin(), Waiting{m_currentClass, std::move(m_current)});
    m_current.reset();
    // This copy keeps the scene alive even if _taiki asks for a change that drops the waiting
    // list.
    auto pushedDown = m_waiting.front().scene;
    pushedDown->_taiki();
  }
  m_currentClass = targetClass;
  startChange();
}

void SceneController::toTaikiFukkiOr(const std::string& fallback, bool interAD_display) {
  if (m_waiting.empty()) toScene(fallback, interAD_display);
  else toTaikiFukki(interAD_display);
}

void SceneController::toTaikiFukki(bool interAD_display) {
  if (!m_current || m_waiting.empty()) return;
  m_kind = Kind::Return;
  m_interAD = interAD_display;
  countChange();
  auto leaving = std::move(m_current);
  m_current.reset();
  m_leaving.push_back(leaving);
  leaving->_remove();
  // _remove may have asked for another change; only return if nothing has.
  if (m_kind != Kind::Return || m_current || m_waiting.empty()) return;
  Waiting back = std::move(m_waiting.front());
  m_waiting.erase(m_waiting.begin());
  m_currentClass = back.className;
  m_current = std::move(back.scene);
  startChange();
}

void SceneController::startChange() {
  m_started = false;
  // When this change may end in an interstitial, ad displays left from before are stopped first.
  if (triggerOn() && m_interAD) {
    m_ads._stop_jishaZengamen();
    m_ads._stop_jishaWall();
    m_ads._stop_interAdMC();
  }
  // The new scene is built when the cover has closed: its pictures decode meanwhile.
  if (m_kind != Kind::Return) preloadNext();
  // Count and window start together, also when a second request arrives while the cover is already
  // up.
  m_frameCnt = 0;
  m_windowStartMs = nowMs();
  attach();
  m_main.addChild(m_loading);
  m_loading->gotoAndPlay(Loading::SHOW_FRAME);
}

void SceneController::preloadNext() {
  platform::ClipLibrary::instance().preloadPictures(m_currentClass);
  // What is not ready in time is decoded when asked for: a failure here costs time, not the change.
  if (auto it = m_preloads.find(m_currentClass); it != m_preloads.end())
    optional("preload", [&] { it->second(m_main); });
}

void SceneController::attach() {
  if (m_attached) return;
  m_stage = m_main.stage();
  if (!m_stage) {
    platform::logWarn("scene change requested while the app root is not on the stage");
    return;
  }
  // If the handler outlives the controller, the expired pointer turns its call into a no-op
  // instead of touching a destroyed object.
  std::weak_ptr<int> alive = m_alive;
  m_stage->addFrameHandler(this, [this, alive] {
    if (!alive.expired()) onFrame();
  }, "SceneController");
  m_attached = true;
}

void SceneController::detach() {
  // m_stage is a raw pointer, so it is used only while the root still sits on that same stage.
  if (m_attached && m_stage && m_main.stage() == m_stage) m_stage->removeFrameHandler(this, "SceneController");
  m_attached = false;
  m_stage = nullptr;
}

void SceneController::onFrame() {
  m_graveyard.clear();
  ++m_frameCnt;
  int frame = m_loading->currentFrame();
  if (frame < Loading::SWAP_FRAME) return;
  if (frame == Loading::SWAP_FRAME) swap();
  gate();
}

void SceneController::swap() {
  auto leaving = std::move(m_leaving);
  m_leaving.clear();
  for (auto& s : leaving) {
    if (s->has(SceneOp::Delete)) optional("_delete", [&] { s->_delete(); });
    offDisplay(*s);
    m_graveyard.push_back(std::move(s));
  }
  // The parked scene stays on display until the cover has closed; m_waiting keeps it alive for the
  // return.
  if (m_kind == Kind::Push && !m_waiting.empty()) offDisplay(*m_waiting.front().scene);
  if (m_kind == Kind::Return) {
    m_main.addChild(m_current);
  } else {
    bool known = std::find(m_registered.begin(), m_registered.end(), m_currentClass) != m_registered.end();
    // An unknown class is noticed only here, after the old scene has been let go, so isRegistered
    // has to be asked before the change.
    if (!known) throw std::runtime_error("★ERROR:" + m_currentClass + "はシーンコントローラーに登録されていません！！");
    m_current = m_factories[m_currentClass](m_main);
    m_main.addChild(m_current);
  }
  // Added again so that the cover lies above the scene just added.
  m_main.addChild(m_loading);
  m_loading->gotoAndStop(Loading::HOLD_FRAME);
  m_holdStartMs = nowMs();
}

void SceneController::gate() {
  if (!m_current) return;
  std::int64_t now = nowMs();
  // With 24 fps, a window of 0.25 s and a share of 0.8 this is 6 * 0.8 = 4.8, so five frames must
  // arrive within 250 ms.
  double needed = static_cast<int>(m_main.fps * m_windowSec) * m_share;
  bool atSpeed = false;
  if (m_frameCnt >= needed) {
    if (static_cast<double>(now - m_windowStartMs) <= 1000.0 * m_windowSec) {
      atSpeed = true;
    } else {
      // Too slow: measuring starts afresh, so one stall while the scene was built does not spoil
      // the later windows.
      m_frameCnt = 0;
      m_windowStartMs = now;
    }
  }
  if (m_ads._is_disp_interAdMC()) {
    // Time spent on an interstitial is not time lost to a slow display.
    m_holdStartMs = now;
    return;
  }
  // A display that never reaches the rate would otherwise hold the cover forever.
  if (!atSpeed && now - m_holdStartMs < RATE_HOLD_LIMIT_MS) return;
  if (cm_disp_check()) {
    m_holdStartMs = now;
    return;
  }
  openCover();
}

bool SceneController::cm_disp_check() {
  auto& inter = m_ads.interAdMC;
  if (!inter) return false;
  if (!inter->getSceneChangeOn()) {
    // With the trigger off the time is kept current, so once it is turned on the interval counts
    // from the last change rather than from long ago.
    inter->lastCMTime = nowSec();
    return false;
  }
  if (!m_interAD) return false;
  if (m_ads._is_disp_interAdMC()) return false;
  // The comparison is strict: with dispSec 120 it takes 121 whole seconds. If the interstitial
  // does not start, the change count below gets its turn.
  if (inter->dispSec > 0 && nowSec() - inter->lastCMTime > inter->dispSec && m_ads._start_interAdMC()) return true;
  if (inter->kirikaeCntMax > 0 && inter->kirikaeCntNow >= inter->kirikaeCntMax && m_ads._start_interAdMC())
    return true;
  return false;
}

void SceneController::openCover() {
  m_loading->play();
  // Detaching must come before the scene starts: _start or _fukki may request another change, and
  // a later detach would remove the handler that change relies on. For the same reason m_started
  // is set first, since startChange clears it.
  detach();
  m_started = true;
  auto scene = m_current;
  if (m_kind == Kind::Return) scene->_fukki();
  else scene->_start();
}

void SceneController::push_display() {
  if (!m_main.so || m_main.so->readInt("pushFlg") != 0) return;
  bool prompted = m_zqPushIOS && m_zqPushIOS();
  // The flag is stored even when no prompt appeared or no registrar is set, so this runs once per
  // store.
  m_main.so->set("pushFlg", platform::Value(1));
  m_main.so->flush();
  m_ads.zengamenCnt += 1;
  // Only a real prompt takes the app away; otherwise the next resume is the player's own.
  if (prompted) pushCnt += 1;
}

void SceneController::_chudan() {
  if (!m_started || !m_current) return;
  // Remembered weakly, so _active reaches only the scene that was suspended, not one that replaced
  // it in between.
  m_chudanScene = m_current;
  if (m_current->has(SceneOp::Chudan)) optional("_chudan", [&] { m_current->_chudan(); });
}

void SceneController::_active() {
  if (!m_started || !m_current || m_chudanScene.lock() != m_current) return;
  if (m_current->has(SceneOp::Active)) optional("_active", [&] { m_current->_active(); });
}
