#pragma once
// The hub between business days: the header, the remaining debt and the
// seven buttons. Its arrival runs a fixed sequence of checks (the ending,
// the review request, the tutorial, the shop stories, the newspaper), and
// its work button starts the day, through the weekly bonus when one waits.
//
// Seams for the popups later work places on the hub (each does the honest
// minimum until then, and is the one place to replace):
//  - startBonusBoxes(): the weekly bonus boxes (`bonus_pop`). Without them a
//    pending bonus cannot be picked: the day starts at ×1 and the bonus stays
//    pending.
//  - startStory(): the shop story call (`story_pop`); storyPlayLoop() is its
//    per-frame typewriter. Without it no story starts.
//  - newspaperStandby() / startNewspaper(): the reputation newspaper
//    (`hyouban_pop`), which calls notify_hyouban_opened() when the paper opens.
//  - the tutorial overlay (`tutorial_pop`): callTutorial(), tutorialTarget(),
//    tutorialNextStepOnly(), tutorialRefresh(). Without it no page shows and
//    no control is gated.
#include <memory>
#include <string>
#include <vector>

#include "app/Scene.h"
#include "platform/clip/clip_contract.h"

class HubHeader;
class Review_pop;
class Savedata;

class StandbyScene : public Scene {
 public:
  static constexpr const char* SYMBOL = "StandbyScene";
  static constexpr int CAUTION_BUTTONS_FRAME = 8;
  static constexpr int DIALOG_FRAME = 25;
  static std::vector<platform::ClipContract> contracts();

  explicit StandbyScene(Main& main);
  ~StandbyScene() override;

  void _start() override;
  void _remove() override;
  void _taiki() override;
  void _fukki() override;
  bool has(SceneOp) const override { return true; }
  void _delete() override;
  void _chudan() override {}
  void _active() override;

  // Popup callbacks.
  void notify_bonusBairitsu(int n);
  void notify_CloseStoryPop(bool highMode);
  void notify_tutorialEnd();
  void notify_hyouban_opened();
  void notify_hyoubanEnd() {}
  void close_setting_pop() {}
  // True when it started a story call.
  bool check_story();

  // Taps.
  void _work_btn();
  void _push(const char* control, const char* sceneClass);
  void _caution_yes();
  void _caution_no();
  void _dialog_tap();

  Main& getMain() const { return main; }
  Review_pop* reviewPop() const { return review_pop.get(); }

  Savedata& savedata;
  bool bonusFlg = false;
  bool nativeWidthFlg = false;
  int storyLv = 0;
  bool isHighStory = false;

 private:
  // Arrival steps shared by _start and _fukki; false when the ending took over.
  bool arrive();
  void _reload();
  void registerTaps();
  void showHeaderNative();
  void afterStories();
  void startDay(bool interAD);
  bool gated(const char* control) const;
  void se(const char* name);

  bool startBonusBoxes() { return false; }
  bool startStory(int /*area*/, bool /*high*/) { return false; }
  void storyPlayLoop() {}
  void newspaperStandby() {}
  void startNewspaper() {}
  bool callTutorial() { return false; }
  std::string tutorialTarget() const { return {}; }
  void tutorialNextStepOnly() {}
  void tutorialRefresh() {}

  std::unique_ptr<HubHeader> header;
  std::shared_ptr<Review_pop> review_pop;
};
