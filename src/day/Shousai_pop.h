#pragma once
// The day's negotiation log: five offers a page with the property, the
// price offered, the multiplier, the stamp and the buyer's photo.
#include <memory>
#include <vector>

#include "data/BukkenData.h"
#include "data/CharData.h"
#include "common/Popup.h"
#include "platform/display/bitmap.h"

class CounterHost;
class Main;
class Result_pop;

class Shousai_pop : public Popup {
 public:
  static constexpr const char* SYMBOL = "Shousai_pop";
  static constexpr int ROWS = 5;

  Shousai_pop();

  void _init(Result_pop& parent, CounterHost& gameScene, Main& main);
  void setResultData(std::vector<std::shared_ptr<BukkenData>> keiyakuLog, std::vector<bool> seikouData,
                     std::vector<std::shared_ptr<CharData>> buyerLog, std::vector<int> bairitsuLog, bool isBossyu);
  void run();
  // Timeline cues of the frame.
  void _opened();
  void _closed();
  void _remove() override;

  int page_no = 1;
  int page_limit = 0;

 private:
  void fill();
  void _back_btn();
  void _prev_btn();
  void _next_btn();
  void turn(int by);

  Result_pop* parentMC = nullptr;
  CounterHost* gameScene = nullptr;
  platform::MovieClip* _dialog = nullptr;
  std::vector<std::shared_ptr<BukkenData>> keiyakuLog;
  std::vector<bool> seikouLog;
  std::vector<std::shared_ptr<CharData>> buyerLog;
  std::vector<int> bairitsuLog;
  bool bossyuFlg = false;
  std::vector<std::shared_ptr<platform::Bitmap>> photos;
};
