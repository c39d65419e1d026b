#pragma once
// The customer at the counter: first its wish, then, after the offer, the
// result board with its stamp and the customer's answer.
#include <memory>
#include <string>

#include "data/BukkenData.h"
#include "data/CharData.h"
#include "common/Popup.h"

class Charactor;
class CounterHost;
class Main;
namespace platform {
class Animation;
class Bitmap;
}  // namespace platform

class Talk_pop : public Popup {
 public:
  static constexpr const char* SYMBOL = "Talk_pop";
  static constexpr int FADEOUT_FRAME = 16;
  static constexpr int END_FRAME = 23;

  Talk_pop();

  void _init(CounterHost& gameScene, Main& main);
  void _start(const Charactor& charactor);
  void _start(std::shared_ptr<CharData> charData);
  void after_start(int pattern, const BukkenData& bukkenData);
  // The wish of a customer on its way to the counter filled while the popup waits hidden, its pictures
  // made ahead; _start then finds them as they are. Nothing while the popup shows.
  void prepareTalk(const CharData& charData);
  // The result board told of the property on offer while it still waits hidden (the customer is
  // choosing), its pictures made ahead, and the portrait a contract shows; after_start adds the price
  // the choice gave.
  void prepareResult(const BukkenData& bukkenData);
  // Timeline cues.
  void compFadeout();
  void stamp_start();
  void stampSE();
  void _remove() override;

  bool isMotionPlaying() const;
  // Whether a tap on the backdrop would be taken now.
  bool takesTap() const;

  int mystatus = 0;
  std::string tweet_str;
  bool success = false;

 private:
  void _tap_bg();
  void _tw_btn();
  void placeAtStart();
  // The wish's texts and portrait, on the first frame with the board hidden.
  void fillWish(const CharData* data);
  void fillLine(const CharData* data, const std::string& line);
  void showLine(const std::string& line);
  void shareLine(const std::string& line);
  void fillBoard(const BukkenData& bukkenData);

  CounterHost* gameScene = nullptr;
  std::shared_ptr<CharData> charData;
  platform::DisplayObject* _char = nullptr;
  platform::DisplayObject* talkBox = nullptr;
  platform::MovieClip* _result = nullptr;
  platform::MovieClip* _success = nullptr;
  platform::MovieClip* _failure = nullptr;
  platform::DisplayObject* tw_btn = nullptr;
  double charStartX = 170.3, charStartY = 471.7, charGoalX = 519.25, charGoalY = 108;
  double boxStartX = 321.6, boxStartY = 671.65, boxGoalX = 233.95, boxGoalY = 131.65;
  std::shared_ptr<platform::Animation> motion;
  // The portrait a contract would show, off the tree, made ahead while the customer chooses.
  std::shared_ptr<platform::Bitmap> m_contractPortrait;
};
