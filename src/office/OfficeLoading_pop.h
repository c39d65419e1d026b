#pragma once
// The building (or moving) progress over the office screen: counts a tick at
// a time to 100 %, then offers its close button.
#include <memory>
#include <vector>

#include "common/Popup.h"
#include "office/OfficeProgress.h"

class Main;
class OfficeHost;
class OfficeMastaType;

class OfficeLoading_pop : public Popup {
 public:
  static constexpr const char* SYMBOL = "OfficeLoading_pop";
  static constexpr double ADS_Y = 265;
  static constexpr double PLAIN_Y = 470;
  static std::vector<platform::ClipContract> contracts();

  OfficeLoading_pop();

  void _init(OfficeHost& host, Main& main);
  void Ad_standby();
  void _start(std::shared_ptr<OfficeMastaType> office, bool isNew);
  // Once per displayed frame, from the host's tick.
  void my_loop();
  void _close_btn();
  void _remove() override;

  const OfficeProgress& progress() const { return m_progress; }

 private:
  bool adsOpen() const;

  OfficeHost* m_host = nullptr;
  Main* m_main = nullptr;
  OfficeProgress m_progress;
  double barFullWidth = 0;
};
