#pragma once
// The office's cash machine: a tap pays the level's value into the money,
// flies a bill from the finger and shows the gain at the header; enough taps
// raise the level. Between taps it shakes every fifteen seconds.
#include <cstdint>
#include <memory>
#include <vector>

class Bindings;
class DayHeader;
class Main;
struct DayLedger;
namespace platform {
class Animation;
class Container;
class MovieClip;
}  // namespace platform

class CashMachine {
 public:
  static constexpr int vib_span = 360;

  // Lays the bills over everything in the view; tweens go through `bindings`.
  CashMachine(platform::Container& view, DayLedger& ledger, DayHeader& header, Main& main, Bindings& bindings);

  // The stored level and taps at the day's start.
  void begin(std::int64_t tapCnt, int level);
  // Once per tick of the open office.
  void tick();
  void vibration_loop();
  void _tapATM(double stageX, double stageY);
  // The level-up clip and the shake go with the day; the bills with the scene.
  void _remove();
  void _delete();

  int mustAtmExp = 0;
  std::int64_t atmValue = 0;
  int tapATM_invalidCnt = 0;
  // The turn of the bill and gain number the next tap uses.
  int bill_itr = 0;
  int vib_cnt = 100;

 private:
  void readAtmRow();
  void showLevelUp(platform::MovieClip* atm);

  platform::Container& m_view;
  DayLedger& m_ledger;
  DayHeader& m_header;
  Main& m_main;
  Bindings& m_bindings;
  double atmBaseX = 0;
  std::shared_ptr<platform::Container> billLayer;
  std::vector<std::shared_ptr<platform::MovieClip>> bills;
  std::shared_ptr<platform::MovieClip> atmLvUp;
  std::shared_ptr<platform::Animation> vibTween;
};
