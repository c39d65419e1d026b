/*
 * Drives the newspaper by the cues of its clips. _start plays the paper at once for good news;
 * otherwise the banner plays first, and its cue downMCend starts the paper. The paper's own cues
 * then make the sound and tell the host, reveal the close button and the ad, and at the end park
 * the popup and tell the host again. _init must run before _start, because it binds those cues and
 * sets the host and the ad slot.
 */
#include "wairo/Hyouban_pop.h"

#include "ads/Ad.h"
#include "app/Main.h"
#include "common/BitMapMasta.h"
#include "common/PopTools.h"
#include "common/SoundMaster.h"
#include "wairo/HyoubanHost.h"

std::vector<platform::ClipContract> Hyouban_pop::contracts() {
  return {{SYMBOL, {"_bg", "newspaper", "newspaper._in", "newspaper.close_btn", "newspaper.feed_dummy", "downMC"}, {}, {}, {}, 1},
          {PAPER,
           {"_in", "close_btn", "feed_dummy"},
           {"closeFrame"},
           {PAPER_SE_FRAME, PAPER_OPEN_FRAME, PAPER_END_FRAME},
           {"paperSE", "paperOpened", "animationEnd"},
           PAPER_END_FRAME},
          {BANNER, {}, {}, {BANNER_PAPER_FRAME, BANNER_END_FRAME}, {"downMCend"}, BANNER_END_FRAME}};
}

Hyouban_pop::Hyouban_pop() : Popup(contracts().front()) {
  name = "hyouban_pop";
  if (auto* paper = partAs<platform::MovieClip>("newspaper")) paper->stop();
  if (auto* down = partAs<platform::MovieClip>("downMC")) {
    down->stop();
    down->visible = false;
    down->mouseEnabled = down->mouseChildren = false;
  }
}

// Main holds the slot too, so letting go of m_feed would not by itself end an ad still on show.
Hyouban_pop::~Hyouban_pop() { stopFeed(); }

void Hyouban_pop::se(const char* n) const {
  if (m_main && m_main->soundMaster) m_main->soundMaster->playSE(n);
}

void Hyouban_pop::_init(HyoubanHost& host, Main& main) {
  Popup::_init(main.myClickManager.get());
  m_host = &host;
  m_main = &main;
  m_feed = main.ad_feed2;
  bindings.tap(part("newspaper.close_btn"), [this](platform::Event&) { _tap(); });
  bindings.offer("downMCend", [this] { downMCend(); });
  bindings.offer("paperSE", [this] { paperSE(); });
  bindings.offer("paperOpened", [this] { paperOpened(); });
  bindings.offer("animationEnd", [this] { animationEnd(); });
  PopTools::clearPicture(part("newspaper._in"));
}

void Hyouban_pop::ad_standby() {
  if (m_feed) m_feed->_reload_sec_over();
}

void Hyouban_pop::readyAhead(const char* path) {
  // Asked while the hub is built, before it is on the stage.
  PopTools::readyAhead(m_main ? m_main->stage() : nullptr, part(path));
}

void Hyouban_pop::_start(int lv) {
  warnLv = lv;
  PopTools::setPicture(part("newspaper._in"), BitMapMasta::getInstance().getNewsImg(lv));
  show();
  PopTools::show(part("newspaper.close_btn"), false);
  auto* paper = partAs<platform::MovieClip>("newspaper");
  if (lv == GOOD_NEWS) {
    PopTools::playFromStart(paper);
    return;
  }
  // Rewound and hidden so that the banner comes down without the paper behind it.
  if (paper) {
    paper->visible = false;
    paper->gotoAndStop(1);
  }
  readyAhead("newspaper");  // it opens when the banner has come down
  PopTools::playFromStart(partAs<platform::MovieClip>("downMC"));
  se(SoundMaster::SE_DECIDE);
}

void Hyouban_pop::downMCend() {
  PopTools::show(part("newspaper.close_btn"), false);
  PopTools::playFromStart(partAs<platform::MovieClip>("newspaper"));
}

void Hyouban_pop::paperSE() {
  se(SoundMaster::SE_TRUSH);
  // On the bribe screen this redraws the press chance, so the figure changes as the paper opens
  // and not at the payment.
  if (m_host) m_host->notify_hyouban_opened();
}

void Hyouban_pop::paperOpened() {
  PopTools::show(part("newspaper.close_btn"), true);
  if (m_feed) {
    m_feed->_start(part("newspaper.feed_dummy"));
    // Noted so that stopFeed leaves alone a slot this popup has not started.
    m_feedShown = true;
  }
}

void Hyouban_pop::_tap() {
  auto* paper = partAs<platform::MovieClip>("newspaper");
  // A tap counts only while the paper rests; during the opening or closing it would jump to
  // closeFrame midway.
  if (!paper || paper->isPlaying()) return;
  se(SoundMaster::SE_CLICK);
  paper->gotoAndPlay("closeFrame");
  PopTools::show(part("newspaper.close_btn"), false);
  stopFeed();
}

void Hyouban_pop::animationEnd() {
  park();
  if (m_host) m_host->notify_hyoubanEnd();
}

void Hyouban_pop::stopFeed() {
  if (m_feedShown && m_feed) m_feed->_stop();
  m_feedShown = false;
}

void Hyouban_pop::_remove() {
  Popup::_remove();
  // Must come before m_feed.reset(), or the ad could no longer be stopped from here.
  stopFeed();
  PopTools::clearPicture(find("newspaper._in"));
  m_host = nullptr;
  m_main = nullptr;
  m_feed.reset();
}
