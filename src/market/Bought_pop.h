#pragma once
// The card of a property just bought: its picture, numbers and the stock
// now held, with the rectangle ad below it when the review gate is open.
#include <memory>
#include <vector>

#include "common/Popup.h"

class BoughtHost;
class BukkenData;
class Main;

class Bought_pop : public Popup {
 public:
  static constexpr const char* SYMBOL = "Bought_pop";
  // Where the property block sits with and without the ad below it.
  static constexpr double BUKKEN_Y_WITH_AD = -241;
  static constexpr double BUKKEN_Y_ALONE = -70;
  static std::vector<platform::ClipContract> contracts();

  Bought_pop() : Popup(contracts().front()) {}

  void _init(BoughtHost& host, Main& main);
  void ad_standby();
  void _start(const std::shared_ptr<BukkenData>& row);
  void _remove() override;

  void _close_btn();

 private:
  BoughtHost* m_host = nullptr;
  Main* m_main = nullptr;
};
