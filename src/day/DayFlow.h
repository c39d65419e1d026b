#pragma once
// The day's counter and closing work: serving the customer at the counter
// through the talk and price popups, judging the offer, and at 17:00 the
// closing pass with the press visit, the one save and the result. It works
// on the day's ledger and draws through the office floor and the header;
// the popups report back to it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "day/CounterHost.h"
#include "day/DayEnd.h"

namespace platform {
class Animation;
class Container;
}  // namespace platform
class Bindings;
class Bossyu_pop;
class BukkenData;
class CharData;
class Charactor;
class DayHeader;
class Main;
class OfficeFloor;
class Result_pop;
class Savedata;
class Select_pop;
class Talk_pop;
struct DayLedger;

class DayFlow : public CounterHost {
 public:
  // What an offer at the counter comes to.
  struct Sale {
    int pattern = 0;
    int henka = 0;
    bool ok = false;
  };

  // `view` is the day scene's display, which holds the popups and banners.
  DayFlow(platform::Container& view, DayLedger& ledger, OfficeFloor& floor, DayHeader& header, Main& main,
          Bindings& bindings);
  ~DayFlow() override;
  DayFlow(const DayFlow&) = delete;
  DayFlow& operator=(const DayFlow&) = delete;

  // Binds the popup classes to their symbols; call before the scene is built.
  static void bindClasses();

  // From the scene's _start (the popups are prepared) and its teardown.
  void _init();
  void _remove();

  // Counter.
  // A customer nearly at the counter: unless it comes to claim, its talk is filled and made ahead
  // in the frames it still walks.
  void nearsFront(Charactor& charactor);
  void call_talk_pop();
  // The offer popup given the customer at the counter and the property it wants; null without one.
  Select_pop* fillSelect();
  void end_talk_pop() override;
  void selectEnd(int btnNo) override;
  void talk_after_end() override;
  int getSeikouritsu(int btnNo, double hoseichi) const override;
  // The rule of a judged offer (not a throw-out): reputation, sales, money,
  // the logs, and for a contract the stock and the game state's contract log.
  static Sale applyOffer(DayLedger& ledger, Savedata& savedata, const std::shared_ptr<BukkenData>& bukken,
                         const std::shared_ptr<CharData>& buyer, int btnNo, int pattern);

  // One tick of the open office's clock: a game minute every minuteTicks
  // ticks, and at 17:00 the close.
  void clock_step(int minuteTicks);

  // Day end.
  void call_dayEnd();
  void _dayEndSave();
  void toBlackout(std::function<void()> fadeFunc, std::function<void()> compFunc);
  void mascom_start();
  void masscom_loop();
  void toArriveMassCom();
  void notify_bossyuEnd() override;
  void call_result();
  void result_close() override;

  // What the popups read and ask.
  void playSE(const std::string& name) override;
  void shareForMovie(const std::string& text) override;
  std::shared_ptr<MassComData> getMassComData() const override;
  int getSinyou() const override;
  double getToDayBairitsu() const override;
  void stop_IconAd() override;
  void start_IconAd();

  // nullptr once the scene has taken its popups off.
  Talk_pop* talk_pop() const { return m_talk.lock().get(); }
  Select_pop* select_pop() const { return m_select.lock().get(); }
  Result_pop* result_pop() const { return m_result.lock().get(); }
  Bossyu_pop* bossyu_pop() const { return m_bossyu.lock().get(); }
  Main& main() const { return m_main; }
  bool isBlackoutPlaying() const;

  // The press visitor, made at its first use.
  std::shared_ptr<Charactor> mascomChar;

 private:
  void throwOut(Charactor& c);

  platform::Container& m_view;
  DayLedger& m_ledger;
  OfficeFloor& m_floor;
  DayHeader& m_header;
  Main& m_main;
  Bindings& m_bindings;
  std::weak_ptr<Talk_pop> m_talk;
  std::weak_ptr<Select_pop> m_select;
  std::weak_ptr<Result_pop> m_result;
  std::weak_ptr<Bossyu_pop> m_bossyu;
  std::shared_ptr<platform::Animation> m_blackout;
};
