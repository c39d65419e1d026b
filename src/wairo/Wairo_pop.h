#pragma once
// The bribe screen: a fixer offers to restore the reputation for money. It is
// drawn like a popup but is a scene of its own, pushed from the hub. It also
// shows the press-visit chance the next day draws from.
#include <cstdint>
#include <memory>
#include <vector>

#include "app/Scene.h"
#include "platform/clip/clip_contract.h"
#include "wairo/HyoubanHost.h"
#include "wairo/WairoClose.h"

class Hyouban_pop;
class TextReplace;

class Wairo_pop : public Scene, public HyoubanHost {
 public:
  static constexpr const char* SYMBOL = "Wairo_pop";
  static constexpr const char* HEADER = "Wairo_header";
  static inline const std::string TALK_OFFER =
      "お困りですか？\r誠意さえ見せていただければ私の力で評判を良くしてあげますよ・・・・。";
  static inline const std::string TALK_THANKS = "ありがとうございました";
  static inline const std::string TALK_FAREWELL = "必要なときはいつでもお寄りください・・・\r\rフフフ・・・";
  static std::vector<platform::ClipContract> contracts();

  explicit Wairo_pop(Main& main);
  ~Wairo_pop() override;

  void _start() override;
  void _remove() override;

  void play_loop();
  void notify_hyouban_opened() override { hassei_reload(); }
  void notify_hyoubanEnd() override { notify_wairoEnd(); }
  void notify_wairoEnd() {}

  void _yes_btn();
  void _no_btn();
  void _close();

  std::int64_t cost = 0;
  bool useFlg = false;
  WairoClose closing;
  Hyouban_pop* newspaper() const { return hyouban_pop; }

 private:
  void _init();
  void header_reload();
  void hassei_reload();
  void _reload();
  void leave();

  Hyouban_pop* hyouban_pop = nullptr;
  std::unique_ptr<TextReplace> perText;
  double gaugeFullWidth = 0;
  bool leaving = false;
};
