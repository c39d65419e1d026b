#pragma once
// The shell game's result: the reputation change and the money won, shown
// one line after another, then the close button that ends the game.
#include <memory>
#include <optional>
#include <vector>

#include "common/Popup.h"
#include "platform/clip/clip_contract.h"

class AnteData;
class GumbleScene;
class TextReplace;
namespace platform {
class TweenGroup;
}

class Gumble_pop : public Popup {
 public:
  static constexpr const char* SYMBOL = "Gumble_pop";
  static std::vector<platform::ClipContract> contracts();

  Gumble_pop();
  ~Gumble_pop() override;

  void _init(GumbleScene& p);
  void ad_standby();
  void _setData(std::shared_ptr<AnteData> anteData, bool judge, double bairitsu);
  void _start();
  void _chudan() { chudanFlg = true; }
  void _active() { chudanFlg = false; }
  void _remove() override;
  void _close_btn();

  bool revealPlaying() const;
  // The layout for an ad slot that shows (true) or stays closed.
  void layOutForSlot(bool slotOpen);

  bool chudanFlg = false;

 private:
  void se(const char* name);

  GumbleScene* scene = nullptr;
  std::shared_ptr<AnteData> myAnteData;
  bool _judge = false;
  std::unique_ptr<TextReplace> myRep;
  std::shared_ptr<platform::TweenGroup> animationTw;
  std::optional<double> closeTallY;
};
