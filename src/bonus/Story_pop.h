#pragma once
// A shop's story call: the telephone rings until answered, then the message
// box types the shop's story beside three sample properties of the tier.
#include <array>
#include <memory>
#include <vector>

#include "common/Popup.h"
#include "stock/CloseUpHost.h"

class BukkenData;
class CloseUp_pop;
class Main;
class MsgPop;
class ShopMastaType;
class StoryHost;

class Story_pop : public Popup, public CloseUpHost {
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
  Count closeupCount() const override { return Count::None; }
  void notify_closeupEnd() override {}
  CloseUp_pop* closeUp() const { return closeup_pop; }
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
  CloseUp_pop* closeup_pop = nullptr;
  std::shared_ptr<ShopMastaType> targetShop;
  std::array<std::shared_ptr<BukkenData>, 3> m_samples;
  bool m_ringing = false;
};
