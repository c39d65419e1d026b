#pragma once
// One office's details: its picture, description and price, and the button
// that buys it (not yet owned) or moves the agency there (owned).
#include <memory>
#include <vector>

#include "common/Popup.h"

class Main;
class OfficeHost;
class OfficeMastaType;
class TextReplace;

class Office_detail_pop : public Popup {
 public:
  static constexpr const char* SYMBOL = "Office_detail_pop";
  static std::vector<platform::ClipContract> contracts();

  Office_detail_pop();
  ~Office_detail_pop() override;

  void _init(OfficeHost& host, Main& main);
  void _start(std::shared_ptr<OfficeMastaType> office);
  void _remove() override;

  void _yes_btn();
  void _no_btn();

  const std::shared_ptr<OfficeMastaType>& targetOffice() const { return m_target; }

 private:
  void _reload();
  void close();

  OfficeHost* m_host = nullptr;
  Main* m_main = nullptr;
  std::shared_ptr<OfficeMastaType> m_target;
  std::unique_ptr<TextReplace> costText;
};
