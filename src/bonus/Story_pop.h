#pragma once
// A shop's story call: the telephone rings until answered, then the message
// box types the shop's story beside three sample properties of the tier.
//
// Seam: the samples' enlarged card (`closeup_pop`) belongs to the held-stock
// screen's close-up; until it exists a sample tap only clicks.
#include <array>
#include <memory>
#include <vector>

#include "common/Popup.h"

class BukkenData;
class Main;
class MsgPop;
class ShopMastaType;
class StoryHost;

class Story_pop : public Popup {
 public:
  static constexpr const char* SYMBOL = "Story_pop";
  static constexpr const char* TELEPHONE = "Story_telephone";
  static std::vector<platform::ClipContract> contracts();

  Story_pop();
  ~Story_pop() override;

  void _init(StoryHost& host, Main& main);
  // False when a call is already under way: it is never started twice.
  bool _startLow(std::shared_ptr<ShopMastaType> shop) { return open(std::move(shop), false); }
  bool _startHigh(std::shared_ptr<ShopMastaType> shop) { return open(std::move(shop), true); }
  void play_loop();
  void notify_msgEnd();
  void notify_closeupEnd() {}
  void _remove() override;

  bool isOpen() const { return startFlg; }
  bool ringing() const { return m_ringing; }
  MsgPop* dialog() const { return m_dialog.get(); }
  const std::array<std::shared_ptr<BukkenData>, 3>& samples() const { return m_samples; }

  bool startFlg = false;
  bool highMode = false;

 private:
  bool open(std::shared_ptr<ShopMastaType> shop, bool high);
  void fillSamples();
  void _telephone();
  void tap_sample(int no);
  void _close_btn();
  void stopRing();
  void se(const char* name) const;

  StoryHost* m_host = nullptr;
  Main* m_main = nullptr;
  std::shared_ptr<MsgPop> m_dialog;
  std::shared_ptr<ShopMastaType> targetShop;
  std::array<std::shared_ptr<BukkenData>, 3> m_samples;
  bool m_ringing = false;
};
