#pragma once
// What the day's counter, press and result popups ask of the day they belong
// to (the day flow answers). Their wiring (taps, layout, ad slots) comes
// from Main at _init; nothing else is reached through it.
#include <memory>
#include <string>

class MassComData;

class CounterHost {
 public:
  virtual ~CounterHost() = default;

  virtual void playSE(const std::string& name) = 0;
  // Sharing is not built yet: the share buttons only click.
  virtual void shareForMovie(const std::string& text) = 0;
  virtual void stop_IconAd() = 0;

  // The talk popup: the wish has faded out; the result board was closed.
  virtual void end_talk_pop() = 0;
  virtual void talk_after_end() = 0;
  virtual double getToDayBairitsu() const = 0;
  // The price popup: the chance of an offer, and the offer made (0: thrown out).
  virtual int getSeikouritsu(int btnNo, double hoseichi) const = 0;
  virtual void selectEnd(int btnNo) = 0;
  // The result: the reputation gauge, and the close that ends the day.
  virtual int getSinyou() const = 0;
  virtual void result_close() = 0;
  // The press visit: who comes, and its end.
  virtual std::shared_ptr<MassComData> getMassComData() const = 0;
  virtual void notify_bossyuEnd() = 0;
};
