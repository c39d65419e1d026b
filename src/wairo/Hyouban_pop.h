#pragma once
// The newspaper: the good-news paper after a bribe, or the falling-reputation
// banner followed by the bad-news paper on the hub. Its in-feed ad shows while
// the paper lies open.
#include <memory>
#include <vector>

#include "common/Popup.h"

class Ad;
class HyoubanHost;
class Main;

class Hyouban_pop : public Popup {
 public:
  static constexpr const char* SYMBOL = "Hyouban_pop";
  static constexpr const char* PAPER = "Hyouban_paper";
  static constexpr const char* BANNER = "Hyouban_down";
  static constexpr int GOOD_NEWS = 1;
  static constexpr int BAD_NEWS = 2;
  static constexpr int PAPER_SE_FRAME = 9;
  static constexpr int PAPER_OPEN_FRAME = 16;
  static constexpr int PAPER_END_FRAME = 24;
  static constexpr int BANNER_PAPER_FRAME = 11;
  static constexpr int BANNER_END_FRAME = 56;
  static std::vector<platform::ClipContract> contracts();

  Hyouban_pop();
  ~Hyouban_pop() override;

  void _init(HyoubanHost& host, Main& main);
  // Loads the in-feed slot ahead of the bad news.
  void ad_standby();
  // The banner the bad news comes down with is made while the popup still waits hidden.
  void prepareBanner() { readyAhead("downMC"); }
  void _start(int warnLv);
  void _remove() override;

  int warnLv = GOOD_NEWS;
  bool feedShown() const { return m_feedShown; }

 private:
  void readyAhead(const char* path);
  void downMCend();
  void paperSE();
  void paperOpened();
  void animationEnd();
  void _tap();
  void stopFeed();
  void se(const char* name) const;

  HyoubanHost* m_host = nullptr;
  Main* m_main = nullptr;
  std::shared_ptr<Ad> m_feed;
  bool m_feedShown = false;
};
