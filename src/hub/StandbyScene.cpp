/*
 * Runs the hub screen: it prepares its popups under the loading cover, decides on arrival what the
 * player sees first, and turns button taps into pushed screens or the start of a day. _start and
 * _fukki both go through arrive, which binds the taps that _taiki clears. Stories form a chain:
 * check_story opens one, notify_CloseStoryPop logs it and checks again, and afterStories follows
 * when none is left. storyLv and isHighStory hold the open story between those calls.
 */
#include "hub/StandbyScene.h"

#include <initializer_list>
#include <string>

#include "ads/Ad.h"
#include "ads/AdManager.h"
#include "ads/InterAdMC.h"
#include "app/Main.h"
#include "app/SceneController.h"
#include "bonus/Bonus_pop.h"
#include "bonus/Story_pop.h"
#include "common/BitMapMasta.h"
#include "common/MyClickManager.h"
#include "common/SoundMaster.h"
#include "data/Savedata.h"
#include "common/PopTools.h"
#include "hub/HubHeader.h"
#include "hub/Review_pop.h"
#include "platform/clip/clip_library.h"
#include "platform/core/log.h"
#include "platform/display/stage.h"
#include "platform/store/store.h"
#include "tutorial/Tutorial_pop.h"
#include "wairo/Hyouban_pop.h"

using platform::MovieClip;

namespace {
// The buttons that push a screen, with the scene each pushes.
struct Push {
  const char* control;
  const char* scene;
};
// The control name serves both as the path to find and as the key for gated. The scene name must
// be registered with the controller, or _push refuses the tap.
constexpr Push kPushes[] = {{"kounyu_btn", "SearchScene"}, {"bukken_btn", "ListScene"},
                            {"zukan_btn", "ZukanScene"},   {"powerup_btn", "PowerUpScene"},
                            {"hensai_btn", "HensaiScene"}, {"senden_btn", "Wairo_pop"}};
}  // namespace

// These paths must agree with the lookups in this class. The two frame constants each appear as a
// required frame and as the last value of their entry.
std::vector<platform::ClipContract> StandbyScene::contracts() {
  return {{SYMBOL,
           {"_header", "_header.money_txt", "_header.day_txt", "_header.youbi_txt", "_header.sinyouMC._masker",
            "_header.setting_btn", "_header.jisha_btn", "_header.nativeMC", "_header._native", "hensaigakuMC",
            "hensaigakuMC.debt_txt", "work_btn", "kounyu_btn", "bukken_btn", "zukan_btn", "zukan_btn.noticeIcon",
            "powerup_btn", "hensai_btn", "senden_btn", "_desk", "caution_pop", "caution_pop._animation",
            "caution_pop._animation.yes_btn", "caution_pop._animation.no_btn", "caution_dialog",
            "caution_dialog._dialog", "miniBill"},
           {},
           {},
           {},
           1},
          {"Caution_animation", {"yes_btn", "no_btn"}, {}, {CAUTION_BUTTONS_FRAME}, {}, CAUTION_BUTTONS_FRAME},
          {"Caution_dialog", {"_dialog"}, {}, {DIALOG_FRAME}, {}, DIALOG_FRAME},
          {"Caution_pages", {}, {}, {}, {}, 2}};
}

StandbyScene::StandbyScene(Main& m) : Scene(m), savedata(*m.savedata) {
  platform::ClipLibrary::instance().buildInto(*this, SYMBOL);
  name = SYMBOL;
  // 1.
  nativeWidthFlg = main.ExtraNativeWidthViewFlg();
  header = std::make_unique<HubHeader>(main, findAs<platform::Container>("_header"));
  if (auto* d = findAs<MovieClip>("caution_dialog")) {
    d->visible = false;
    d->stop();
  }
  // 2.
  placePopups();
  // The bad news comes down as the cover opens: its banner is made under the cover instead.
  if (savedata.newsFlg && hyouban_pop) hyouban_pop->prepareBanner();
  // 3.
  if (auto* c = findAs<MovieClip>("caution_pop")) {
    c->visible = false;
    for (auto* n : {"_animation.yes_btn", "_animation.no_btn"})
      if (auto* o = c->find(n)) o->visible = false;
    if (auto* a = c->findAs<MovieClip>("_animation")) a->stop();
  }
  // 4.
  double d = main.layoutOffset();
  // Spreads the layout over a taller screen: with an offset of 40 the header and the bill go up
  // 40, while the desk and the two buttons go down 40.
  for (auto* n : {"_header", "miniBill"})
    if (auto* o = find(n)) o->y -= d;
  for (auto* n : {"_desk", "zukan_btn", "work_btn"})
    if (auto* o = find(n)) o->y += d;
  // 5.
  if (auto* bill = findAs<MovieClip>("miniBill")) {
    bill->visible = false;
    bill->stop();
    bill->mouseEnabled = bill->mouseChildren = false;
  }
  // Hidden first, then shown only if the wide layout is on, the wide ad exists and sinsaCheck
  // agrees.
  PopTools::show(find("_header.nativeMC"), false);
  if (nativeWidthFlg && main.ad_wide) {
    main.ad_wide->_reload_sec_over();
    if (main.sinsaCheck()) PopTools::show(find("_header.nativeMC"), true);
  }
  // 6.
  main.askMovieUrl();
  preload(main);
  // The hub comes back to its music after a screen pushed over it.
  holdMusic(SoundMaster::BGM_STANDBY);
}

void StandbyScene::preload(Main& main) {
  main.soundMaster->preloadBGM(SoundMaster::BGM_STANDBY);
  if (main.savedata->newsFlg) BitMapMasta::getInstance().preloadNews(Hyouban_pop::BAD_NEWS);
}

StandbyScene::~StandbyScene() {
  // A hub left before its paper opened (the ending) lets the decoded paper go.
  BitMapMasta::getInstance().dropNewsPreload(Hyouban_pop::BAD_NEWS);
}

void StandbyScene::placePopups() {
  story_pop = std::make_shared<Story_pop>();
  hyouban_pop = std::make_shared<Hyouban_pop>();
  bonus_pop = std::make_shared<Bonus_pop>();
  // Under the reputation caution dialog, which opens over the paper.
  auto* dialog = find("caution_dialog");
  // Each insertion pushes the dialog up by one: if it was at 7, the bonus, story and newspaper
  // popups take 7, 8 and 9 and the dialog ends at 10. Without a dialog they go on top.
  int at = dialog ? getChildIndex(dialog) : numChildren();
  for (const std::shared_ptr<platform::DisplayObject>& p :
       std::initializer_list<std::shared_ptr<platform::DisplayObject>>{bonus_pop, story_pop, hyouban_pop})
    addChildAt(p, at++);
  // Initialised only after all three are in the display list and their members are set.
  story_pop->_init(*this, main);
  hyouban_pop->_init(*this, main);
  bonus_pop->_init(*this, main);
  // Over everything, the caution dialog included.
  tutorial_pop = std::make_shared<Tutorial_pop>();
  addChild(tutorial_pop);
  tutorial_pop->_init(main);
}

// True means the boxes have taken over and the day starts later, from notify_bonusBairitsu. False
// leaves the start to the caller.
bool StandbyScene::startBonusBoxes() {
  if (!bonus_pop) return false;
  bonus_pop->_start();
  return true;
}

// Returns whether a story is on screen, which check_story uses to decide if it may stop looking.
bool StandbyScene::startStory(int area, bool high) {
  if (!story_pop) return false;
  // The call already under way is the pending story: it is not rung again.
  if (story_pop->isOpen()) return true;
  const auto& shops = main.pro->getShopMasta();
  // The area is used directly as the index, so area 3 needs at least four rows. Index 0 is
  // refused, and so is an empty row.
  if (area < 1 || static_cast<std::size_t>(area) >= shops.size() || !shops[static_cast<std::size_t>(area)]) {
    platform::logWarn("no shop row for the story of area " + std::to_string(area));
    return false;
  }
  const auto& shop = shops[static_cast<std::size_t>(area)];
  return high ? story_pop->_startHigh(shop) : story_pop->_startLow(shop);
}

void StandbyScene::storyPlayLoop() {
  if (story_pop) story_pop->play_loop();
}

void StandbyScene::newspaperStandby() {
  if (hyouban_pop) hyouban_pop->ad_standby();
}

void StandbyScene::startNewspaper() {
  if (hyouban_pop) hyouban_pop->_start(Hyouban_pop::BAD_NEWS);
}

void StandbyScene::se(const char* n) { main.soundMaster->playSE(n); }

// True while the tutorial arrow points at some other control. With the arrow on kounyu_btn a tap
// on work_btn is ignored; without an arrow nothing is blocked.
bool StandbyScene::gated(const char* control) const {
  auto* target = tutorial_pop ? tutorial_pop->yajirushiTarget() : nullptr;
  return target && target != find(control);
}

bool StandbyScene::callTutorial() {
  if (!tutorial_pop) return false;
  return tutorial_pop->callTutorial(*this);
}

bool StandbyScene::tutorialTargetSet() const { return tutorial_pop && tutorial_pop->yajirushiTarget(); }

void StandbyScene::tutorialNextStepOnly() {
  if (tutorial_pop) tutorial_pop->_nextStepOnly();
}

void StandbyScene::tutorialRefresh() {
  if (tutorial_pop) tutorial_pop->refresh();
}

void StandbyScene::_start() {
  // 1. From day 2 on the hub lets the interstitials run.
  if (savedata.days > 1 && main.adManager && main.adManager->interAdMC) {
    auto& inter = *main.adManager->interAdMC;
    inter.setSceneChangeOn(true);
    inter.setHouchiOn(true);
    inter.setChudanFukkiOn(true);
  }
  // 2., 3.
  if (savedata.newsFlg) newspaperStandby();
  // Copied once per start. _work_btn reads this copy, so a change to the saved flag during the
  // visit does not affect it.
  bonusFlg = savedata.bonusFlg != 0;
  // 4.-6.
  if (!arrive()) return;
  // 7.
  if (savedata.willReviewYudo()) {
    review_pop = std::make_shared<Review_pop>();
    addChild(review_pop);
    review_pop->_init(main);
    review_pop->_start();
  }
  // 8. Its result does not gate the stories.
  callTutorial();
  // 9.
  if (!check_story()) afterStories();
}

// The part shared by a first start and a return. False means the ending has been requested, and
// the caller must stop there instead of opening popups on a hub that is being left.
bool StandbyScene::arrive() {
  if (main.ad_fotter) main.ad_fotter->_start();
  main.soundMaster->playBGM(SoundMaster::BGM_STANDBY);
  registerTaps();
  bindings.frame([this] { storyPlayLoop(); });
  _reload();
  // An amount below 1 means no installment remains; the cleared flag keeps a finished game from
  // being sent to the ending again.
  if (savedata.getNextHensaigaku() < 1 && !savedata.isGameCleared()) {
    // Without the ending screen in this build the hub simply stays.
    if (main.sceneController->isRegistered("EdScene")) {
      main.sceneController->toScene("EdScene", false);
      return false;
    }
    platform::logWarn("the debt is repaid but this build has no ending screen");
  }
  return true;
}

// Coming back from a pushed screen, a tutorial that opens holds back the stories;
// notify_tutorialEnd takes up the check afterwards. _start differs in that it goes on to the
// stories whatever the tutorial answered.
void StandbyScene::_fukki() {
  if (!arrive()) return;
  tutorialRefresh();
  if (callTutorial()) {
    showHeaderNative();
    return;
  }
  if (!check_story()) showHeaderNative();
}

void StandbyScene::_reload() {
  header->reload();
  PopTools::setText(*this, "hensaigakuMC.debt_txt", PopTools::yen(savedata.getDebt()));
  if (auto* icon = findAs<MovieClip>("zukan_btn.noticeIcon")) {
    // The icon's animation runs only while it is visible.
    bool fresh = savedata.getNewGetFlg();
    icon->visible = fresh;
    if (fresh) icon->play();
    else icon->stop();
  }
}

// Changes nothing when sinsaCheck is false. The ad is started in `_native` before its frame is
// shown, and the narrow layout hides the frame.
void StandbyScene::showHeaderNative() {
  if (!main.sinsaCheck()) return;
  if (nativeWidthFlg) {
    if (main.ad_wide) main.ad_wide->_start(find("_header._native"));
    PopTools::show(find("_header.nativeMC"), true);
  } else {
    PopTools::show(find("_header.nativeMC"), false);
  }
}

// The newspaper and the header ad exclude each other here: pending news goes first.
void StandbyScene::afterStories() {
  if (savedata.newsFlg) startNewspaper();
  else showHeaderNative();
}

// Runs on every arrival and relies on _taiki having cleared the previous bindings; otherwise one
// tap could be handled twice.
void StandbyScene::registerTaps() {
  auto reg = [&](const char* path, MyClick::Handler h) { bindings.tap(find(path), std::move(h)); };
  reg("work_btn", [this](platform::Event&) {
    if (!gated("work_btn")) _work_btn();
  });
  for (const auto& p : kPushes)
    reg(p.control, [this, p](platform::Event&) {
      if (!gated(p.control)) _push(p.control, p.scene);
    });
  // No gate is passed, so the settings and own-apps buttons keep working while the tutorial points
  // elsewhere.
  header->registerButtons(bindings, *this, nullptr, [this] { close_setting_pop(); });
  reg("caution_pop._animation.yes_btn", [this](platform::Event&) { _caution_yes(); });
  reg("caution_pop._animation.no_btn", [this](platform::Event&) { _caution_no(); });
  reg("caution_dialog._dialog", [this](platform::Event&) { _dialog_tap(); });
  if (auto* o = find("caution_dialog._dialog"); o && main.myClickManager) main.myClickManager->setDownMeido(o, 0);
}

void StandbyScene::_work_btn() {
  // Without any property the day does not start yet: the caution asks first, and the tutorial step
  // stays where it is.
  if (savedata.getHaveBukkenData().empty()) {
    auto* c = findAs<MovieClip>("caution_pop");
    if (!c) return;
    c->x = 0;
    c->y = 0;
    c->visible = true;
    // Hidden again before the animation restarts, so that buttons left visible by an earlier
    // showing do not appear at its first frame.
    for (auto* n : {"_animation.yes_btn", "_animation.no_btn"}) PopTools::show(c->find(n), false);
    if (auto* a = c->findAs<MovieClip>("_animation")) a->gotoAndPlay(1);
    se(SoundMaster::SE_NOTICE);
    return;
  }
  se(SoundMaster::SE_CLICK);
  // Remembered before the boxes or the scene change run, so the step is advanced according to the
  // tutorial as it stood at the tap.
  bool hadTarget = tutorialTargetSet();
  // The plain start uses multiplier 1. If the boxes open, the multiplier and the start are left to
  // notify_bonusBairitsu.
  if (!(bonusFlg && startBonusBoxes())) {
    savedata.todayBairitsu = 1;
    startDay(false);
  }
  if (hadTarget) tutorialNextStepOnly();
}

void StandbyScene::startDay(bool interAD) {
  // Dropping the taps first keeps a second tap from starting the day again during the scene
  // change.
  bindings.clear();
  // The popups on the hub hear no more taps either.
  if (main.myClickManager) main.myClickManager->removeEventListenerAll(this);
  main.sceneController->toScene("GameScene", interAD);
}

void StandbyScene::_push(const char* control, const char* sceneClass) {
  auto& controller = *main.sceneController;
  // A screen not built into this game refuses like a greyed control.
  if (!controller.isRegistered(sceneClass)) {
    se(SoundMaster::SE_FAILED);
    return;
  }
  se(SoundMaster::SE_CLICK);
  // Taken before the push, for the same reason as in _work_btn.
  bool hadTarget = tutorialTargetSet();
  controller.addScene(sceneClass);
  // Converted to a string so that the text is compared and not the pointers. Among the pushing
  // buttons only this one advances the tutorial.
  if (std::string(control) == "kounyu_btn" && hadTarget) tutorialNextStepOnly();
}

// Starts the day without property. The bonus boxes are passed over even when bonusFlg is set, and
// this is the start that passes true for interAD.
void StandbyScene::_caution_yes() {
  se(SoundMaster::SE_CLICK);
  savedata.todayBairitsu = 1;
  startDay(true);
}

void StandbyScene::_caution_no() {
  se(SoundMaster::SE_CLICK);
  if (auto* c = find("caution_pop")) PopTools::park(*c);
}

// The multiplier has to be stored before the day starts: a result of 2 makes todayBairitsu 2 for
// that day.
void StandbyScene::notify_bonusBairitsu(double n) {
  savedata.todayBairitsu = n;
  startDay(false);
}

// Low stories come before high ones. If low 2 and high 1 are both waiting, low 2 opens now and the
// high one is considered when it closes. A low story that cannot open does not block the high
// check, and with neither open storyLv ends at 0.
bool StandbyScene::check_story() {
  isHighStory = false;
  storyLv = savedata.checkStoreStoryLow();
  if (storyLv != 0 && startStory(storyLv, false)) return true;
  storyLv = savedata.checkStoreStoryHigh();
  if (storyLv != 0 && startStory(storyLv, true)) {
    isHighStory = true;
    return true;
  }
  storyLv = 0;
  return false;
}

void StandbyScene::notify_CloseStoryPop(bool highMode) {
  // Logged before the two fields are reset, as it needs both, and before the next check_story,
  // which would otherwise still find this story unrecorded.
  savedata.saveStoryLog(isHighStory, storyLv);
  storyLv = 0;
  isHighStory = false;
  // Cleared before the next check, so that check sees the shop data as the high story left it.
  if (highMode) savedata.shopdata_clear();
  if (!check_story()) afterStories();
}

void StandbyScene::notify_tutorialEnd() {
  if (!check_story()) showHeaderNative();
}

// Opens the reputation caution over the newspaper. The pages are hidden and set back to the first
// one before the dialog plays, so an earlier reading does not leave the last page showing.
void StandbyScene::notify_hyouban_opened() {
  auto* d = findAs<MovieClip>("caution_dialog");
  if (!d) return;
  d->x = 0;
  d->y = 0;
  d->visible = true;
  if (auto* pages = d->findAs<MovieClip>("_dialog")) {
    pages->visible = false;
    pages->gotoAndStop(1);
  }
  d->gotoAndPlay(1);
  // The stamp shows once the shade is in: its pictures are made meanwhile.
  PopTools::readyAhead(stage(), d->find("stamp"));
}

void StandbyScene::_dialog_tap() {
  auto* d = findAs<MovieClip>("caution_dialog");
  auto* pages = d ? d->findAs<MovieClip>("_dialog") : nullptr;
  if (!pages) return;
  se(SoundMaster::SE_CLICK);
  // Each tap turns one page and a tap on the last closes the dialog: with two pages the first tap
  // shows page 2 and the second parks it.
  if (pages->currentFrame() < pages->totalFrames()) {
    pages->gotoAndStop(pages->currentFrame() + 1);
    return;
  }
  PopTools::park(*d);
}

// Lets go of taps and the frame callback while the hub is covered; arrive binds them again. The
// wide ad is stopped under the same conditions that showHeaderNative needs to start it.
void StandbyScene::_taiki() {
  bindings.clear();
  if (nativeWidthFlg && main.sinsaCheck() && main.ad_wide) main.ad_wide->_stop();
}

// Leaving for good does everything covering does, and also stops the footer ad.
void StandbyScene::_remove() {
  _taiki();
  if (main.ad_fotter) main.ad_fotter->_stop();
}

void StandbyScene::_delete() {
  if (review_pop) {
    review_pop->_remove();
    review_pop->removeFromParent();
    review_pop.reset();
  }
  // The members still own the popups during this loop, so the raw pointers stay valid; the resets
  // must come after it.
  for (auto* p :
       std::initializer_list<Popup*>{story_pop.get(), tutorial_pop.get(), hyouban_pop.get(), bonus_pop.get()})
    if (p) {
      p->_remove();
      p->removeFromParent();
    }
  story_pop.reset();
  tutorial_pop.reset();
  hyouban_pop.reset();
  bonus_pop.reset();
  // The inner animation is stopped by its path, so this has to precede the detaching of
  // caution_pop below.
  for (auto* n : {"caution_pop._animation", "caution_pop", "caution_dialog", "miniBill"})
    if (auto* c = findAs<MovieClip>(n)) c->stop();
  for (auto* n : {"caution_pop", "_header", "miniBill", "_desk"})
    if (auto* o = find(n)) o->removeFromParent();
}

void StandbyScene::_active() { main.askMovieUrl(); }
