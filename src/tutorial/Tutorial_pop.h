#pragma once
// The tutorial overlay: a dialog of pages over a backdrop, placed on each
// scene that has a scenario (title, hub, market, day, shell game). A page
// may point the blinking arrow at one of the host's controls; while it does,
// the backdrop is off, dialog taps are ignored and the host lets only that
// control work. Progress lives in the store's flags (TutorialFlags).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/Popup.h"
#include "platform/clip/clip_contract.h"
#include "tutorial/TutorialFlags.h"
#include "tutorial/TutorialHost.h"
#include "tutorial/TutorialWalk.h"

class Main;
class Savedata;

class Tutorial_pop : public Popup {
 public:
  static constexpr const char* SYMBOL = "Tutorial_pop";
  // Labels of the page clips.
  static constexpr const char* STANDBY_AFTER_PURCHASE = "afterPurchase";
  static constexpr const char* STANDBY_NEXT_DAY = "nextDay";
  static constexpr const char* GAME_SELL = "sell";
  static constexpr const char* GAME_CLAIM = "claim";
  static constexpr const char* GUMBLE_SUPPORT = "supportFrame";
  // The dialog's heights (y in the overlay).
  static constexpr double MIDDLE_TOP_Y = 300;
  static constexpr double CENTER_Y = 470;
  static constexpr double MIDDLE_BOTTOM_Y = 590;
  static constexpr double BOTTOM_Y = 690;
  // How far the arrow's bob carries it from its place.
  static constexpr double ARROW_BOB = 8;
  static std::vector<platform::ClipContract> contracts();
  // Lets the clip library build this class for every placed overlay.
  static void bindClass();

  Tutorial_pop();

  void _init(Main& main);
  void _remove() override;

  // Each returns true when a page now shows.
  bool callTutorial(TutorialHost& host);
  bool callTutorialSekkyaku(TutorialHost& host);
  bool callTutorialClaim(TutorialHost& host);
  void call_support();
  void call_gumbleAfter();
  void battleExperienced();
  void bukkenBoughtComplete();
  void refresh();

  void _next();
  void _nextStepOnly();

  // Cue operations of the page clips.
  void gotoMiddleTop() { dialogTo(MIDDLE_TOP_Y); }
  void gotoCenter() { dialogTo(CENTER_Y); }
  void gotoMiddleBottom() { dialogTo(MIDDLE_BOTTOM_Y); }
  void gotoBottom() { dialogTo(BOTTOM_Y); }
  void yajirushiTitleStart();
  void yajirushiBukkenKounyu();
  void yajirushiStart();
  void yajirushiShop();
  void yajirushiBukkenItem();
  void yajirushiBuy();
  void gumbleAnswerCup();

  // The control the arrow points at, or null.
  platform::DisplayObject* yajirushiTarget() const { return m_target.lock().get(); }
  // The scenario on show (also while hidden in its middle), or none.
  std::optional<TutorialScenario> scenario() const { return m_scenario; }
  // The current page of the scenario's clip; 0 without one.
  int page() const;
  bool showing() const { return visible; }

  int search_compFlg = 0;

 private:
  // A section of the day (selling, the claim) from its page, once, while the day is not done.
  bool startDaySection(TutorialHost& host, const char* sectionFlag, int page);
  void _start(TutorialScenario s, int moveTo = 0);
  void moveTo(int page);
  void finalize();
  void dialogTap();
  void dialogTo(double y);
  // The cue's height, or else the nearest of the four at which the dialog
  // covers none of the rects (overlay space): our screens' controls do not
  // all sit where the cue's height leaves them in view.
  void dialogClearOf(double wanted, std::initializer_list<platform::Rect> keepClear);
  void setTarget(platform::DisplayObject* target);
  void hideArrow();
  void playArrow();
  // The arrow cues: they act only on the host named.
  void pointAt(TutorialHost::Kind kind, double dialogY, const char* path, bool below);
  TutorialHost* hostOfKind(TutorialHost::Kind kind) const;
  platform::MovieClip* pageClip(TutorialScenario s) const;
  TutorialPages pagesOf(TutorialScenario s) const;
  void show(const char* path, bool on) const;

  Main* m_main = nullptr;
  Savedata* m_savedata = nullptr;
  std::shared_ptr<platform::Store> m_so;
  std::optional<TutorialFlags> m_flags;
  TutorialHost* m_host = nullptr;
  std::optional<TutorialScenario> m_scenario;
  platform::MovieClip* m_page = nullptr;
  std::weak_ptr<platform::DisplayObject> m_target;
};
