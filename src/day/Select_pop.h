#pragma once
// The price popup: the wanted property with its stock, three offers at 1x,
// 2x and 3x its price with their chances, and the throw-out.
#include <memory>

#include "data/BukkenData.h"
#include "data/CharData.h"
#include "data/Savedata.h"
#include "common/Popup.h"

class CounterHost;
class Main;
namespace platform {
class Animation;
}

class Select_pop : public Popup {
 public:
  static constexpr const char* SYMBOL = "Select_pop";

  Select_pop();

  void _init(CounterHost& gameScene, Main& main);
  void setBukkenList(Savedata::BukkenList* list, Savedata::StockList* stockData);
  void setWantBukkenData(std::shared_ptr<BukkenData> wantData);
  void setCharactor(std::shared_ptr<CharData> charData);
  void _start();
  // Fills the offer while it still waits off screen (the customer is talking) and has its pictures made
  // ahead; _start then shows what is already made.
  void prepare();
  void _end(int pattern);
  void _remove() override;

  bool isFading() const;
  // The stock of the wanted kind (0 when it is not held).
  int wantStock() const;

 private:
  void fill();
  void _tap_btn(int id);
  void _dust_btn();

  CounterHost* gameScene = nullptr;
  Savedata::BukkenList* bukkenList = nullptr;
  Savedata::StockList* stockList = nullptr;
  std::shared_ptr<BukkenData> wantData;
  std::shared_ptr<CharData> charData;
  std::shared_ptr<platform::Animation> fadeTween;
};
