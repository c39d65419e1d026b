#pragma once
// The own full-screen ad: one page in a fixed frame with a close button. Its
// page loads at start-up; a start shows it only when the page is good, and
// the ad closes itself when the page fails or has not come within 3 s.
#include <memory>

#include "ads/AdOverlayPage.h"
#include "ads/AdZengamen.h"
#include "platform/clip/clip_contract.h"
#include "platform/display/movie_clip.h"
#include "platform/time/timer_queue.h"

class AdManager;

class Zengamen final : public platform::MovieClip, public AdOverlayHost {
 public:
  static constexpr const char* SYMBOL = "Zengamen";
  static constexpr std::int64_t TIMEOUT_MS = 3000;
  enum Stat { NEW = 0, SHOWN = 2, FAILED = 9 };

  explicit Zengamen(AdManager& adManager);
  ~Zengamen() override;

  void _start();
  void call_zengamen_stop(bool flg);
  bool timeoutArmed() const { return timerFlg == 1; }

  static platform::ClipContract contract();

  std::unique_ptr<AdZengamen> adZengamen;
  int stat = NEW;

  void _complete() override;
  void _error() override;

 private:
  void park();
  void armTimeout();
  void disarmTimeout();
  void onTimeout();
  // The page failed or did not come: closed, and the slots come back.
  void giveUp();

  AdManager& m_adManager;
  platform::TimerId m_timer = 0;
  int timerFlg = 0;
  platform::ListenerId m_closeListener = 0;
};
