#pragma once
// The hub between business days: the header, the remaining debt and the
// seven buttons. Its arrival runs a fixed sequence of checks (the ending,
// the review request, the tutorial, the shop stories, the newspaper), and
// its work button starts the day, through the weekly bonus when one waits.
//
// It hosts the weekly bonus boxes (`bonus_pop`), the shop story call
// (`story_pop`) and the reputation newspaper (`hyouban_pop`).
//
// It also hosts the tutorial overlay (`tutorial_pop`), which gates the seven
// buttons while its arrow points at one of them.
#include <memory>
#include <string>
#include <vector>

#include "app/Scene.h"
#include "bonus/BonusHost.h"
#include "bonus/StoryHost.h"
#include "platform/clip/clip_contract.h"
#include "tutorial/TutorialHost.h"
#include "wairo/HyoubanHost.h"

class Bonus_pop;
class HubHeader;
class Hyouban_pop;
class Story_pop;
class Tutorial_pop;
class Review_pop;
class Savedata;

class StandbyScene : public Scene, public BonusHost, public StoryHost, public HyoubanHost,
                     public TutorialHost {
 public:
  static constexpr const char* SYMBOL = "StandbyScene";
  static constexpr int CAUTION_BUTTONS_FRAME = 8;
  static constexpr int DIALOG_FRAME = 25;
  static std::vector<platform::ClipContract> contracts();
  // The hub's music, and the newspaper it opens with when one is due.
  static void preload(Main& main);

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
  void notify_bonusBairitsu(double n) override;
  void notify_CloseStoryPop(bool highMode) override;
  Kind tutorialKind() const override { return Kind::Standby; }
  void notify_tutorialEnd() override;
  void notify_hyouban_opened() override;
  void notify_hyoubanEnd() override {}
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
  Bonus_pop* bonusPop() const { return bonus_pop.get(); }
  Story_pop* storyPop() const { return story_pop.get(); }
  Hyouban_pop* hyoubanPop() const { return hyouban_pop.get(); }
  Tutorial_pop* tutorialPop() const { return tutorial_pop.get(); }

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

  void placePopups();
  bool startBonusBoxes();
  bool startStory(int area, bool high);
  void storyPlayLoop();
  void newspaperStandby();
  void startNewspaper();
  bool callTutorial();
  bool tutorialTargetSet() const;
  void tutorialNextStepOnly();
  void tutorialRefresh();

  std::unique_ptr<HubHeader> header;
  std::shared_ptr<Review_pop> review_pop;
  std::shared_ptr<Bonus_pop> bonus_pop;
  std::shared_ptr<Story_pop> story_pop;
  std::shared_ptr<Hyouban_pop> hyouban_pop;
  std::shared_ptr<Tutorial_pop> tutorial_pop;
};
