#pragma once
// One ad slot: an ad-service page in a web view that lies above everything
// the game draws. Screens place, prepare, start and stop it; the slot hides
// by moving its view above the top edge (it stays attached and keeps its
// page), judges each page by its title, refreshes on a 1 s tick and retries
// failed pages.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/display_object.h"
#include "platform/display/event.h"
#include "platform/time/timer_queue.h"
#include "platform/web/web_view.h"

class AdManager;
class Main;

class Ad {
 public:
  static inline const std::string DISPLAY_OK = "DISPLAY_OK";
  static inline const std::string DISPLAY_NG = "DISPLAY_NG";
  static inline const std::string CLICK = "CLICK";
  static constexpr int reload_sec_ng = 10;

  Ad(Main* main, AdManager& adManager, platform::WebViewFactory& views, std::string url, int reload_sec,
     int url_width, int url_height);
  ~Ad();
  Ad(const Ad&) = delete;
  Ad& operator=(const Ad&) = delete;

  void _set_position_old(double x, double y, double width, double height);
  void _set_position(const platform::DisplayObject& placeholder);
  // Prepare: loads now when the page failed, was never loaded or is due.
  void _reload_sec_over();
  void _reload();
  void _start(const platform::DisplayObject* placeholder = nullptr);
  void _start_no_reload(const platform::DisplayObject* placeholder = nullptr);
  void _stop();
  void _chudan();
  void _onActive();

  bool is_conmplete() const { return ngFlg == 0 && compFlg == 1; }
  bool is_start() const { return StartFlg == 1 && is_conmplete(); }

  platform::ListenerId addEventListener(const std::string& type, platform::Listener fn) {
    return m_events.addEventListener(type, std::move(fn));
  }
  void removeEventListener(platform::ListenerId id) { m_events.removeEventListener(id); }
  bool hasEventListener(const std::string& type) const { return m_events.hasEventListener(type); }
  bool willTrigger(const std::string& type) const { return hasEventListener(type); }
  void dispatchEvent(const std::string& type);

  platform::WebView& webView() { return *m_webView; }
  const std::string& adUrl() const { return m_adUrl; }
  const std::string& adUrl_ram() const { return m_adUrl_ram; }
  bool tickRunning() const { return timerFlg == 1; }

  int ngFlg = 99;
  int adX = -1000, adY = -1000, adW = 0, adH = 0;
  int reload_sec;
  int StartFlg = 0;
  int timerCnt = 0;
  int compFlg = 0;
  std::int64_t timeStamp = 0;
  int start_reload_flg = 1;
  int chudanFlg = 0;
  int url_width;
  int url_height;
  int shurui = 0;

 private:
  // A dispatcher of its own: the slot is not a display object.
  class Events : public platform::EventDispatcher {
   public:
    void fire(platform::Event& e) { invokeListeners(e); }
  };

  void load(bool markNg);
  void onComplete();
  void onError();
  bool onNavigating(const platform::WebView::Navigation& nav);
  void onTick();
  void startTick();
  void showNow();
  void hideNow();
  bool covered() const;
  bool appSuspended() const;

  Main* m_main;
  AdManager& m_adManager;
  std::shared_ptr<platform::WebView> m_webView;
  std::string m_adUrl;
  std::string m_adUrl_ram;
  platform::TimerId m_timer = 0;
  int timerFlg = 0;
  Events m_events;
};
