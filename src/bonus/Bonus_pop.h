#pragma once
// The weekly bonus: three present boxes, one pick, and the business day's
// multiplier it wins. The pick is saved at once; the multiplier lives only
// until the closing tap hands it to the hub.
#include <array>
#include <memory>
#include <vector>

#include "common/Popup.h"

class BonusHost;
class Main;
namespace platform {
class Animation;
}

class Bonus_pop : public Popup {
 public:
  static constexpr const char* SYMBOL = "Bonus_pop";
  static constexpr const char* LOGO = "Bonus_logo";
  static constexpr const char* BOX_SMALL = "Bonus_box_s";
  static constexpr const char* BOX_MEDIUM = "Bonus_box_m";
  static constexpr const char* BOX_PLAIN = "Bonus_box";
  static constexpr const char* PRESENT = "PresentMC";
  static constexpr int LOGO_END_FRAME = 15;
  static constexpr int BOX_STANDBY_FRAME = 9;
  static constexpr int BOX_OPENED_FRAME = 21;
  static constexpr int BOXES = 3;
  static std::vector<platform::ClipContract> contracts();

  Bonus_pop();

  void _init(BonusHost& host, Main& main);
  void _start();
  void _remove() override;

  void _boxTap(int boxNo);

  int tapNo = 0;
  std::vector<int> table;
  double bonus_bairitsu = 1;
  platform::MovieClip* present(int i) const { return presents[static_cast<std::size_t>(i - 1)].get(); }
  bool closable() const { return m_closable; }

 private:
  void logoEnd();
  void boxStandby();
  void boxOpened();
  void _close();
  platform::MovieClip* box(int i) const;
  platform::MovieClip* arrow(int i) const;
  void se(const char* name) const;

  BonusHost* m_host = nullptr;
  Main* m_main = nullptr;
  std::array<std::shared_ptr<platform::MovieClip>, BOXES> presents;
  bool m_closable = false;
};
