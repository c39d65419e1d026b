/*
 * Shows the day's result as a timed animation and leads on to the log, to sharing and to the end
 * of the day. _init wires the timeline cues and buttons, _setData fills in the figures and passes
 * the logs to shousai_pop, and _start plays the animation, whose cues trigger the sounds, the ad
 * and finally the buttons. checkNg, set in _start, decides both the layout and whether the ad is
 * used. gameScene doubles as the sign that the popup is live: it is set and cleared together with
 * m_main, so testing it covers both.
 */
#include "day/Result_pop.h"

#include "ads/Ad.h"
#include "app/Main.h"
#include "common/MyClickManager.h"
#include "common/SoundMaster.h"
#include "day/DayEnd.h"
#include "day/CounterContracts.h"
#include "day/CounterHost.h"
#include "common/PopTools.h"
#include "day/Shousai_pop.h"
#include "platform/display/stage.h"

using platform::MovieClip;

Result_pop::Result_pop() : Popup(counterContract(SYMBOL)) {
  _animation = findAs<MovieClip>("_animation");
  shousai_pop = findAs<Shousai_pop>("shousai_pop");
  if (_animation) _animation->stop();
  for (auto* n : {"gaugeMC", "seikouritsuMask", "_seikouritsu", "totalMC", "_waku", "resBox"})
    if (auto* o = find(std::string("_animation.") + n)) o->mouseEnabled = o->mouseChildren = false;
  // The mask's full width has to be read before _setData narrows it, as it is the 100 percent mark
  // of the gauge.
  if (auto* m = find("_animation.gaugeMC._masker")) GAUGE_WIDTH = m->width();
}

void Result_pop::_init(CounterHost& gm, Main& main) {
  Popup::_init(main.myClickManager.get());
  gameScene = &gm;
  m_main = &main;
  bindings.offer("adRectangleSE", [this] { adRectangleSE(); });
  bindings.offer("view_rectangle", [this] { view_rectangle(); });
  bindings.offer("writeSE", [this] { writeSE(); });
  bindings.offer("cutSE", [this] { cutSE(); });
  bindings.offer("animationEnd", [this] { animationEnd(); });
  bindings.tap(find("_animation._box.tw_btn"), [this](platform::Event&) { _tw_btn(); });
  bindings.tap(find("close_btn"), [this](platform::Event&) { _close_btn(); });
  bindings.tap(find("log_btn"), [this](platform::Event&) { _log_btn(); });
  if (shousai_pop) shousai_pop->_init(*this, gm, main);
}

void Result_pop::ad_standby() {
  if (gameScene && m_main->ad_rectan_600) m_main->ad_rectan_600->_reload_sec_over();
  // The day's end plays before the board shows: its frame's panel and title are made meanwhile.
  auto* board = find("_animation.resBox");
  PopTools::readyAhead(stage(), board);
}

// Call it after _init: without a scene the gauge is drawn at zero, and the log's rows need the
// bitmaps that its own _init makes.
void Result_pop::_setData(const std::vector<std::shared_ptr<BukkenData>>& k, const std::vector<bool>& s,
                          const std::vector<std::shared_ptr<CharData>>& b, std::int64_t sell, std::int64_t coin,
                          const std::vector<int>& m, bool bossyu) {
  keiyakuLog = k;
  seikouLog = s;
  buyerLog = b;
  bairitsuLog = m;
  sell_value = sell;
  coin_value = coin;
  isBossyu = bossyu;
  if (shousai_pop) shousai_pop->setResultData(k, s, b, m, bossyu);
  total = sell_value + coin_value;
  success_per = DayEnd::successPercent(seikouLog);
  PopTools::setText(*this, "_animation.uriageMC.uriage_txt", PopTools::yen(static_cast<double>(sell_value)));
  PopTools::setText(*this, "_animation.shutokuMC.shutoku_txt", PopTools::yen(static_cast<double>(coin_value)));
  PopTools::setText(*this, "_animation.totalMC.total_txt", PopTools::yen(static_cast<double>(total)));
  PopTools::setText(*this, "_animation._seikouritsu.percent_txt", std::to_string(success_per) + "%");
  tweet_str = "本日の売上げ合計額は" + PopTools::yen(static_cast<double>(total)) + "でした！";
  // Scales from the stored full width, not the current one, so repeated calls do not shrink the
  // gauge further. With a width of 200 and a reputation of 45 the mask becomes 90 wide.
  if (auto* masker = find("_animation.gaugeMC._masker"))
    masker->setWidth(GAUGE_WIDTH * (gameScene ? gameScene->getSinyou() : 0) / 100.0);
}

void Result_pop::_start() {
  if (!gameScene) return;
  m_main->soundMaster->playBGM(SoundMaster::BGM_RESULT);
  show();
  // Both buttons stay hidden until animationEnd, so the day cannot be closed from here while the
  // board is still playing.
  PopTools::show(find("log_btn"), false);
  PopTools::show(find("close_btn"), false);
  bool open = m_main->sinsaCheck();
  // 0 means the gate is open and the ad may show, 1 that it is closed. The open layout puts the
  // board at -100 rather than 150, and animationEnd puts the buttons at 894.85 rather than 650.
  checkNg = open ? 0 : 1;
  if (_animation) {
    _animation->y = open ? Y_GATE_OPEN : Y_GATE_CLOSED;
    _animation->gotoAndPlay(1);
  }
  PopTools::show(find("_animation._waku"), open);
}

void Result_pop::adRectangleSE() {
  if (gameScene) m_main->sinsaCheck();
}

void Result_pop::view_rectangle() {
  // The gate is asked again here, since time has passed since _start; both answers have to be open
  // for the ad to start.
  if (gameScene && checkNg == 0 && m_main->sinsaCheck() && m_main->ad_rectan_600)
    m_main->ad_rectan_600->_start_no_reload(find("result_rect"));
}

void Result_pop::writeSE() {
  if (gameScene) gameScene->playSE(SoundMaster::SE_WRITE);
}

void Result_pop::cutSE() {
  if (gameScene) gameScene->playSE(SoundMaster::SE_SHUFFLE);
}

void Result_pop::animationEnd() {
  if (_animation) _animation->stop();
  if (gameScene) gameScene->playSE(SoundMaster::SE_COMPLETE);
  double y = checkNg == 0 ? BTN_Y_GATE_OPEN : BTN_Y_GATE_CLOSED;
  for (auto* n : {"log_btn", "close_btn"})
    if (auto* b = find(n)) {
      b->y = y;
      b->visible = true;
    }
}

void Result_pop::_tw_btn() {
  if (!gameScene) return;
  gameScene->playSE(SoundMaster::SE_CLICK);
  gameScene->shareForMovie(tweet_str);
}

void Result_pop::_log_btn() {
  if (!gameScene) return;
  gameScene->playSE(SoundMaster::SE_CLICK);
  if (shousai_pop) shousai_pop->run();
  // The ad stops while the log is up; log_closed, called by the log once it has shut, starts it
  // again.
  if (checkNg == 0 && m_main->ad_rectan_600) m_main->ad_rectan_600->_stop();
}

void Result_pop::log_closed() {
  if (gameScene && checkNg == 0 && m_main->ad_rectan_600) m_main->ad_rectan_600->_start();
}

void Result_pop::_close_btn() {
  if (!gameScene) return;
  gameScene->playSE(SoundMaster::SE_CLICK);
  PopTools::park(*this);
  if (shousai_pop) PopTools::park(*shousai_pop);
  if (checkNg == 0 && m_main->ad_rectan_600) m_main->ad_rectan_600->_stop();
  // The scene is told last, when the board and the log are parked and the ad has been stopped.
  gameScene->result_close();
}

// Clearing gameScene turns later cues and taps into no-ops, though _setData would still write its
// texts. Another _init is needed before the popup can be started again.
void Result_pop::_remove() {
  Popup::_remove();
  if (auto* panel = find("_animation._seikouritsu")) panel->setMask(nullptr);
  if (_animation) _animation->stop();
  if (shousai_pop) shousai_pop->_remove();
  gameScene = nullptr;
  m_main = nullptr;
}
