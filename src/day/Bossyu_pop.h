#pragma once
// The press visitor at closing: its first line, the detail box revealing
// what is taken step by step, its second line, and the end of the visit.
#include <cstdint>
#include <memory>

#include "data/MassComData.h"
#include "platform/display/event.h"
#include "common/Popup.h"

class CounterHost;
class Main;
namespace platform {
class Animation;
}

class Bossyu_pop : public Popup {
 public:
  static constexpr const char* SYMBOL = "Bossyu_pop";
  static constexpr double STEP_SEC = 1.0;
  static constexpr double SHOW_AFTER_SEC = 0.3;
  static constexpr int STEPS = 5;

  Bossyu_pop();

  void _init(CounterHost& gameScene, Main& main);
  void writeData(double beforeMoney, double afterMoney);
  bool isStart() const { return startFlg; }
  void _start();
  void _remove() override;

  bool isRevealing() const;

  // 0 first line, 1 the detail box revealing, 2 second line.
  int phase = 0;

 private:
  void _tapTalk_pop(const platform::Event& e);
  void _close_btn(const platform::Event& e);
  void setTalk(const std::string& line);

  CounterHost* gameScene = nullptr;
  std::shared_ptr<MassComData> mascomData;
  std::shared_ptr<platform::Animation> viewTween;
  bool startFlg = false;
  // The press that closed the detail box: the popup's own handler hears it
  // too (twice) and must leave it alone.
  std::uint64_t closeTapSerial = 0;
  platform::DisplayObject* closeBtn = nullptr;
};
