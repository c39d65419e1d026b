#pragma once
// The day's result: sales, collected money, their total, the share of
// offers that became contracts and the reputation gauge; the log, sharing
// and the close that ends the day.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/BukkenData.h"
#include "data/CharData.h"
#include "common/Popup.h"

class CounterHost;
class Main;
class Shousai_pop;

class Result_pop : public Popup {
 public:
  static constexpr const char* SYMBOL = "Result_pop";
  static constexpr int END_FRAME = 73;
  static constexpr double Y_GATE_OPEN = -100;
  static constexpr double Y_GATE_CLOSED = 150;
  static constexpr double BTN_Y_GATE_OPEN = 894.85;
  static constexpr double BTN_Y_GATE_CLOSED = 650;

  Result_pop();

  void _init(CounterHost& gm, Main& main);
  void ad_standby();
  void _setData(const std::vector<std::shared_ptr<BukkenData>>& keiyakuLog, const std::vector<bool>& seikouData,
                const std::vector<std::shared_ptr<CharData>>& buyerLog, std::int64_t sell_value,
                std::int64_t coin_value, const std::vector<int>& bairitsuLog, bool isBossyu);
  void _start();
  void log_closed();
  void _remove() override;
  // Timeline cues of the animation.
  void adRectangleSE();
  void view_rectangle();
  void writeSE();
  void cutSE();
  void animationEnd();

  Shousai_pop* shousai() const { return shousai_pop; }

  std::int64_t sell_value = 0;
  std::int64_t coin_value = 0;
  std::int64_t total = 0;
  int success_per = 0;
  bool isBossyu = false;
  int checkNg = 1;
  double GAUGE_WIDTH = 0;
  std::string tweet_str;

 private:
  void _tw_btn();
  void _close_btn();
  void _log_btn();

  CounterHost* gameScene = nullptr;
  // For the rectangle ad slot and the review check.
  Main* m_main = nullptr;
  platform::MovieClip* _animation = nullptr;
  Shousai_pop* shousai_pop = nullptr;
  std::vector<std::shared_ptr<BukkenData>> keiyakuLog;
  std::vector<bool> seikouLog;
  std::vector<std::shared_ptr<CharData>> buyerLog;
  std::vector<int> bairitsuLog;
};
