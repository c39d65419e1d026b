#pragma once
// After an office purchase: an area's shop opened ("店舗") or its
// high-rank properties were added ("追加").
#include <memory>
#include <vector>

#include "common/Popup.h"

class Main;
class OfficeHost;
class ShopMastaType;
class TextReplace;

class Kaihou_dialog : public Popup {
 public:
  static constexpr const char* SYMBOL = "Kaihou_dialog";
  static std::vector<platform::ClipContract> contracts();

  Kaihou_dialog();
  ~Kaihou_dialog() override;

  void _init(OfficeHost& host, Main& main);
  void _startLow(const ShopMastaType& shop) { open(shop, false); }
  void _startHigh(const ShopMastaType& shop) { open(shop, true); }
  void _tap();
  void _remove() override;

  bool isHighMode = false;

 private:
  void open(const ShopMastaType& shop, bool high);
  void closed();

  OfficeHost* m_host = nullptr;
  Main* m_main = nullptr;
  std::unique_ptr<TextReplace> naiyouText;
};
