#pragma once
// The day scene's counter and closing work: serving the customer at the
// counter through the talk and price popups, judging the offer, and at
// 17:00 the closing pass with the press visit, the one save and the result.
// GameScene owns one and forwards its counter and day-end members here; the
// popups report back to it by the scene's method names.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "day/DayEnd.h"

namespace platform {
class Animation;
}
class Bossyu_pop;
class Charactor;
class GameScene;
class Main;
class Result_pop;
class Select_pop;
class Talk_pop;

class DayFlow {
 public:
  DayFlow(GameScene& scene, Main& main);
  ~DayFlow();
  DayFlow(const DayFlow&) = delete;
  DayFlow& operator=(const DayFlow&) = delete;

  // Binds the popup classes to their symbols; call before the scene is built.
  static void bindClasses();

  // From the scene's _start (the popups are prepared) and its teardown.
  void _init();
  void _remove();

  // Counter.
  void call_talk_pop();
  void end_talk_pop();
  void selectEnd(int btnNo);
  void talk_after_end();
  int getSeikouritsu(int btnNo, double hoseichi) const;

  // Day end.
  void call_dayEnd();
  void _dayEndSave();
  void toBlackout(std::function<void()> fadeFunc, std::function<void()> compFunc);
  void mascom_start();
  void masscom_loop();
  void toArriveMassCom();
  void notify_bossyuEnd();
  void call_result();
  void result_close();

  // What the popups read and ask.
  int getSinyou() const;
  double getToDayBairitsu() const;
  void stop_IconAd();

  // nullptr once the scene has taken its popups off.
  Talk_pop* talk_pop() const { return m_talk.lock().get(); }
  Select_pop* select_pop() const { return m_select.lock().get(); }
  Result_pop* result_pop() const { return m_result.lock().get(); }
  Bossyu_pop* bossyu_pop() const { return m_bossyu.lock().get(); }
  GameScene& scene() const { return m_scene; }
  Main& main() const { return m_main; }
  bool isBlackoutPlaying() const;

  // The press visitor, made at its first use.
  std::shared_ptr<Charactor> mascomChar;

 private:
  GameScene& m_scene;
  Main& m_main;
  std::weak_ptr<Talk_pop> m_talk;
  std::weak_ptr<Select_pop> m_select;
  std::weak_ptr<Result_pop> m_result;
  std::weak_ptr<Bossyu_pop> m_bossyu;
  std::shared_ptr<platform::Animation> m_blackout;
};
