#pragma once
// The day scene's header and notices: the clock, money, day and weekday,
// the day's multiplier, the reputation gauge, the gain numbers below the
// money, the reputation banner, the stock notice and the contracts left.
// It draws from the day's ledger and the game state; it decides nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Bindings;
class Main;
struct DayLedger;
namespace platform {
class Animation;
class Container;
class MovieClip;
class TextField;
}  // namespace platform

class DayHeader {
 public:
  static constexpr int GAINS = 4;
  static constexpr double GAIN_LANE = 53;

  // Bound to the scene's `_header` and banners; tweens go through `bindings`.
  DayHeader(platform::Container& view, DayLedger& ledger, Main& main, Bindings& bindings);

  void header_reload();
  void gauge_reload(bool animationFlg);
  void hyoubanMC_start(int henka);
  // After the result board that covered it: the banner comes in again and
  // then stays its full count.
  void hyoubanMC_replay();
  void hyouban_loop();
  void notice_reload();
  void notify_noticeMCend();
  void normaMC_reload();
  // The gain number of the turn, "+N円" at the money.
  void showGain(int turn, std::int64_t amount);
  void clearGains();

 private:
  void layOutForScreen();
  platform::MovieClip* clipAt(const char* path) const;
  platform::TextField* textAt(const char* path) const;
  void se(const char* name) const;

  platform::Container& m_view;
  DayLedger& m_ledger;
  Main& m_main;
  Bindings& m_bindings;
  double gaugeFullWidth = 0;
  std::string bairitsuTemplate;
  std::string hyoubanTemplate;
  int h_auto_cnt = 0;
  std::shared_ptr<platform::Animation> gaugeTween;
  std::vector<std::shared_ptr<platform::MovieClip>> nums;
};
