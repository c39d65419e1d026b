#pragma once
// Asks whether to throw away one held kind with all its units; nothing is
// given back. Yes deletes it and saves the whole game state.
#include <memory>
#include <vector>

#include "common/Popup.h"

class BukkenData;
class CheckHost;
class Main;

class Check_pop : public Popup {
 public:
  static constexpr const char* SYMBOL = "Check_pop";
  static std::vector<platform::ClipContract> contracts();

  Check_pop() : Popup(contracts().front()) {}

  void _init(CheckHost& host, Main& main);
  void _start(const std::shared_ptr<BukkenData>& row);
  void _remove() override;

  void _yes_btn();
  void _no_btn();

 private:
  void _end();

  CheckHost* m_host = nullptr;
  Main* m_main = nullptr;
  std::shared_ptr<BukkenData> targetData;
};
