/*
 * Runs one match as a chain of phases. The constructor wires parts, taps and timeline cues; _start
 * fetches the match from the waiting scene and starts the frame loop. A talk tap plays the opening
 * banner, whose end cue starts the drop; the drop's completion opens the shuffle, which play_loop
 * steps frame by frame. A cup tap then starts the lifts, and the result banner's cue leads to the
 * closing line and the result popup. These steps hand over through toNextPhase and share
 * correctNo, answer and cupSpot. The popup's close button ends in finalize, which reports the
 * result.
 */
#include "day/GumbleScene.h"

#include <algorithm>
#include <cstdio>

#include "app/Main.h"
#include "app/SceneController.h"
#include "ads/Ad.h"
#include "ads/AdManager.h"
#include "common/BitMapMasta.h"
#include "common/MyClickManager.h"
#include "common/SoundMaster.h"
#include "common/Utility.h"
#include "data/CharData.h"
#include "data/Savedata.h"
#include "day/AnteData.h"
#include "day/ClaimHost.h"
#include "day/GumbleMotion.h"
#include "day/GumbleRules.h"
#include "day/Gumble_pop.h"
#include "common/ProgrammingError.h"
#include "platform/clip/clip_library.h"
#include "tutorial/Tutorial_pop.h"
#include "platform/display/bitmap.h"
#include "platform/display/stage.h"
#include "platform/text/text_field.h"
#include "platform/time/clock.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_group.h"

using platform::DisplayObject;
using platform::Prop;
using platform::Tween;
using platform::TweenGroup;

using GumbleMotion::owned;

GumbleScene::GumbleScene(Main& m) : Scene(m) {
  auto& lib = platform::ClipLibrary::instance();
  // Bound before buildInto, so that the popup inside this scene is made as a Gumble_pop and the
  // findAs further down can find it.
  lib.bindClass(Gumble_pop::SYMBOL, [] { return std::make_shared<Gumble_pop>(); });
  Tutorial_pop::bindClass();
  lib.buildInto(*this, SYMBOL);
  name = SYMBOL;
  // Built under the loading cover: its music decodes in the background until it opens.
  holdMusic(SoundMaster::BGM_GUMBLE);
  stop();

  // 1. Tall screens: the hint button down, the heading up.
  double d = main.displaynHeight - Main::stageHeight;
  // Each part takes half of the extra height: with d = 100 the button goes down 50 and the heading
  // up 50.
  if (auto* o = part("answer_parts.cheat_btn")) o->y += d / 2;
  if (auto* o = part("answer_parts.midashiMC")) o->y -= d / 2;

  // 2.
  b_time = static_cast<double>(main.savedata->getUsedMiyaburuTime());

  // 3. The three spots, and what waits hidden.
  for (int k = 0; k < 3; ++k) {
    cups[static_cast<std::size_t>(k)] = part(("cup" + std::to_string(k + 1)).c_str());
    // The home spots must be read here, before a tween moves a cup: drop and swap take their
    // targets from them.
    if (auto* c = cups[static_cast<std::size_t>(k)]) cup_pos[static_cast<std::size_t>(k)] = {c->x, c->y};
  }
  for (auto* n : {"cheatEffect", "winnerMC", "loserMC", "startMC"})
    if (auto* c = clip(n)) {
      c->stop();
      c->visible = false;
      c->mouseEnabled = c->mouseChildren = false;
    }
  for (auto* n : {"answer_parts.yajirushi1", "answer_parts.yajirushi2", "answer_parts.yajirushi3",
                  "answer_parts.midashiMC", "billMC", "imgContainer"})
    if (auto* o = part(n)) o->mouseEnabled = o->mouseChildren = false;
  portrait = std::make_shared<platform::Bitmap>();
  if (auto* holder = findAs<platform::Container>("imgContainer")) holder->addChild(portrait);
  enemyPortrait = std::make_shared<platform::Bitmap>();
  if (auto* holder = findAs<platform::Container>("startMC._enemy")) {
    holder->addChild(enemyPortrait);
    // A mask already set on the holder wins over the c_masker part. It is kept as shared because
    // standby takes it off and _talk_tap puts it back.
    enemyMask = holder->mask() ? holder->mask() : owned(part("startMC.c_masker"));
  }

  // 4. The tutorial, taps, the cups' numbers, the result popup, the first countdown.
  if (auto* t = tutorialPop()) t->_init(main);
  registerTalk(false);
  bindings.tap(part("tw_btn"), [this](platform::Event&) { _movie_tw_btn(); });
  if (bindings.tap(part("answer_parts.cheat_btn"), [this](platform::Event&) { _cheat(); }))
    bindings.taps()->setDefaultMeido(part("answer_parts.cheat_btn"), -0.5);
  for (auto* c : cups) bindings.tap(c, [this, c](platform::Event&) { _cup_tap(c); });
  for (int k = 0; k < 3; ++k)
    if (auto* c = cups[static_cast<std::size_t>(k)]) {
      // Ids run from 1 to 3, the same numbering as correctNo and answer, so a tapped cup can be
      // compared with them directly. The cups stay hidden until the drop shows them.
      c->id = k + 1;
      c->visible = false;
    }
  result_pop = findAs<Gumble_pop>("result_pop");
  if (result_pop) result_pop->_init(*this);
  // loop_c is still 0, so this call writes the text at once. It must follow the dimming of the
  // hint button above, which would otherwise undo the lighting when the wait is already over.
  countdown();

  // The names under which the clips' timelines call back; the three End cues are what carries the
  // match on after a banner.
  bindings.offer("battleSE", [this] { se(SoundMaster::SE_BATTLE); });
  bindings.offer("startMCEnd", [this] { startMCEnd(); });
  bindings.offer("stampSE", [this] { se(SoundMaster::SE_STAMP); });
  bindings.offer("winnerMCEnd", [this] { winnerMCEnd(); });
  bindings.offer("loserMCEnd", [this] { loserMCEnd(); });
}

void GumbleScene::se(const char* n) {
  main.soundMaster->playSE(n);
}
void GumbleScene::bgm(const char* n) {
  main.soundMaster->playBGM(n);
}
void GumbleScene::setText(const char* path, const std::string& text) {
  if (auto* t = findAs<platform::TextField>(path)) t->setText(text);
}

// The talk box serves two taps in turn: the challenge, then the closing line. Each handler unties
// its own tap, so the second registration does not stack on the first.
void GumbleScene::registerTalk(bool afterPhase) {
  auto* talk = part("talkBox");
  bool tapped = afterPhase ? bindings.tap(talk, [this](platform::Event&) { _after_tap(); })
                           : bindings.tap(talk, [this](platform::Event&) { _talk_tap(true); });
  if (tapped) bindings.taps()->setDownMeido(talk, 0);
}

void GumbleScene::_start() {
  main.ad_fotter->_start();
  bgm(SoundMaster::BGM_GUMBLE);
  Scene* waiting = main.sceneController ? main.sceneController->taikiScene() : nullptr;
  if (auto* host = dynamic_cast<ClaimHost*>(waiting)) {
    gameScene = host;
    challengerData = host->getChallenger();
    anteData = host->getBattleAnte();
    bairitsu = host->getToDayBairitsu();
  }
  // Without a match there is nothing to play, so the scene leaves before the frame loop is bound.
  // A host that was found still gets a result, with success at its initial false.
  if (!anteData || !challengerData) {
    finalize();
    return;
  }
  if (auto* bill = part("billMC")) bill->visible = false;
  bindings.frame([this] { play_loop(); });
  m_started = true;
  phase = STANDBY_PHASE;
  standby();
}

void GumbleScene::showPortrait(std::shared_ptr<const platform::BitmapData> img) {
  portrait->setBitmapData(img);
  // Shifts the bitmap by half its size so that its centre sits on the container's origin: an image
  // 200 wide gets x = -100.
  portrait->x = img ? -img->width() / 2.0 : 0;
  portrait->y = img ? -img->height() / 2.0 : 0;
}

// Shows the challenger and waits. The portrait in the banner is unmasked here and masked again
// when the challenge is taken up. The phase stays at STANDBY_PHASE until the banner has ended.
void GumbleScene::standby() {
  if (result_pop) result_pop->ad_standby();
  auto img = BitMapMasta::getInstance().getRealNormalImg(challengerData->getSkinNo());
  showPortrait(img);
  for (auto* n : {"talkBox", "tw_btn"})
    if (auto* o = part(n)) o->visible = true;
  setText("talkBox.job_txt", challengerData->getJob());
  setText("talkBox.name_txt", challengerData->getCharName());
  const std::string& line = challengerData->getBattleStandbySerifu();
  setText("talkBox.naiyou_txt", line);
  tweet_str = challengerData->getCharName() + "｢" + line + "｣";
  if (auto* enemy = part("startMC._enemy")) enemy->setMask(nullptr);
  if (enemyMask) enemyMask->visible = false;
  enemyPortrait->setBitmapData(img);
  enemyPortrait->x = enemyPortrait->y = 0;
  if (auto* t = tutorialPop(); t && t->callTutorial(*this)) tutorialFlg = true;
}

void GumbleScene::_talk_tap(bool fromTap) {
  // The phase alone can't stop a second call, as it does not change while the banner plays;
  // m_challenged closes that gap between a tap and the end of the tutorial.
  if (phase != STANDBY_PHASE || m_challenged) return;
  m_challenged = true;
  bindings.untap(part("talkBox"));
  if (fromTap) se(SoundMaster::SE_CLICK);
  for (auto* n : {"talkBox", "tw_btn"})
    if (auto* o = part(n)) o->visible = false;
  if (auto* enemy = part("startMC._enemy"); enemy && enemyMask) {
    enemyMask->visible = true;
    enemy->setMask(enemyMask);
  }
  if (auto* banner = clip("startMC")) {
    banner->visible = true;
    banner->gotoAndPlay(1);
  }
}

void GumbleScene::startMCEnd() {
  if (auto* banner = clip("startMC")) {
    banner->stop();
    banner->visible = false;
  }
  toNextPhase(STANDBY_PHASE);
}

void GumbleScene::toNextPhase(int from) {
  // advanceFrom has already raised the phase, so the switch below sees the new one. A late or
  // repeated callback names a phase that has passed and ends here, which keeps an entry from
  // running twice.
  if (!advanceFrom(from)) return;
  switch (phase) {
    case BLIND_PHASE: blind(); break;
    case SHUFFLE_PHASE:
      // Entering the shuffle needs no more than this: play_loop starts calling shuffleStep once it
      // sees the phase.
      if (auto* bill = part("billMC")) bill->visible = false;
      break;
    case ANSWER_PHASE: answerPhase(); break;
    case JUDGEMENT_PHASE: judgement(); break;
    case AFTER_PHASE: after(); break;
    case END_PHASE:
      if (result_pop) {
        result_pop->_setData(anteData, success, bairitsu);
        result_pop->_start();
      }
      break;
    default: break;
  }
}

void GumbleScene::blind() {
  // Chosen before the cups fall, and fixed from then on: the swaps move the cups, while correctNo
  // keeps naming the same cup rather than a spot.
  correctNo = static_cast<int>(Utility::xGetRandom(1, 3));
  if (auto* bill = part("billMC")) {
    bill->visible = true;
    bill->x = cup(correctNo)->x;
  }
  auto drop = GumbleMotion::drop(cups, cup_pos);
  // Set before play, so the completion that opens the shuffle can't be missed.
  drop->setOnComplete([this] { toNextPhase(BLIND_PHASE); });
  blindTween = bindings.own(drop);
  drop->play();
}

bool GumbleScene::swapPlaying() const { return shuffleTween && shuffleTween->isPlaying(); }

void GumbleScene::shuffleStep() {
  // Frames during a running swap are not counted, so countShuffle counts swaps first and idle
  // frames after them.
  if (swapPlaying()) return;
  switch (countShuffle()) {
    case ShuffleStep::Wait: return;
    case ShuffleStep::Done: toNextPhase(SHUFFLE_PHASE); return;
    case ShuffleStep::Swap: break;
  }
  se(SoundMaster::SE_SHUFFLE);
  auto next = GumbleRules::drawArrangement(cupSpot);
  // shuffle_loopCnt was just raised by countShuffle, so it is the 1-based number of this swap: 15
  // gives 7/24 s, 16 gives 6/24 s, and 24 and 25 give 4/24 s.
  auto swap = GumbleMotion::swap(cups, cup_pos, cupSpot, next, GumbleRules::swapSeconds(shuffle_loopCnt));
  // Updated as the swap begins, not when it lands: during the tween cupSpot already holds the
  // destinations, and the next draw starts from them.
  cupSpot = next;
  shuffleTween = bindings.own(swap);
  swap->play();
}

void GumbleScene::chase() {
  // Before blind has run correctNo is 0, and cup(0) would index outside the array.
  if (correctNo == 0) return;
  auto* right = cup(correctNo);
  if (auto* fx = part("cheatEffect")) {
    fx->x = right->x;
    fx->y = right->y;
  }
  if (auto* bill = part("billMC")) bill->x = right->x;
}

void GumbleScene::play_loop() {
  // While the scene is suspended no swap is started, no wait is counted and the countdown text
  // stands still.
  if (chudanFlg) return;
  countdown();
  if (phase == SHUFFLE_PHASE) {
    // An interstitial on display holds back the next swap, so the shuffle does not go on counting
    // behind it.
    if (main.adManager && main.adManager->_is_disp_interAdMC()) return;
    shuffleStep();
    // Repeated each frame because the cups' heights, and with them their order in depth, change
    // along the arcs.
    GumbleMotion::sortByDepth(*this, cups);
    if (auto* bill = part("billMC"); bill && correctNo) bill->x = cup(correctNo)->x;
  }
  chase();
}

void GumbleScene::answerPhase() {
  if (auto* layer = part("answer_parts")) {
    layer->x = 0;
    layer->y = 0;
    layer->visible = true;
  }
}

void GumbleScene::_cup_tap(DisplayObject* c) {
  if (phase != ANSWER_PHASE || !c) return;
  auto* tutorial = tutorialPop();
  // In the tutorial a wrong cup is refused: the hint effect points to the right one, the phase
  // stays and answer is not set, so the player can tap again.
  if (tutorialFlg && c->id != correctNo) {
    if (tutorial) tutorial->call_support();
    if (auto* fx = clip("cheatEffect")) {
      fx->visible = true;
      fx->gotoAndPlay(1);
    }
    se(SoundMaster::SE_FAILED);
    return;
  }
  // Moves the tutorial on only if its arrow pointed at this cup.
  if (tutorial && tutorial->yajirushiTarget() == c) tutorial->_nextStepOnly();
  // Must be set before toNextPhase, since judgement lifts this cup first.
  answer = c->id;
  // Its music decodes while the cups rise.
  main.soundMaster->preloadBGM(answer == correctNo ? SoundMaster::BGM_WIN : SoundMaster::BGM_LOSE);
  se(SoundMaster::SE_CLICK);
  toNextPhase(ANSWER_PHASE);
}

void GumbleScene::judgement() {
  if (auto* t = tutorialPop()) t->battleExperienced();
  if (auto* bill = part("billMC")) bill->visible = true;
  // Parks the answer layer to the side instead of hiding it; answerPhase puts it back at 0.
  if (auto* layer = part("answer_parts")) layer->x = 3000;
  auto chosen = owned(cup(answer));
  // The chosen cup rises by its own height: one 120 high moves by -120 in 0.7 s. The other two
  // wait for it to finish.
  answerTw = bindings.own(Tween::by(chosen, 0.7, {{Prop::Y, chosen ? -chosen->height() : 0}}));
  auto others = TweenGroup::parallel();
  for (auto* c : cups)
    if (c && c->id != answer) others->add(Tween::by(owned(c), 0.7, {{Prop::Y, -c->height()}}));
  openTween = bindings.own(others);
  others->setOnComplete([this] { liftsEnd(); });
  // openTween and its completion are in place before answerTw plays, since this callback starts
  // the second lift and liftsEnd follows from that one.
  answerTw->setOnComplete([this] {
    if (openTween) openTween->play();
  });
  answerTw->play();
}

void GumbleScene::liftsEnd() {
  if (phase != JUDGEMENT_PHASE) {
    programmingError("error not judgement phase");
    return;
  }
  // The match is decided here, once both lifts are over. The banner, the music, the closing line,
  // the popup and finalize all go by this flag.
  success = answer == correctNo;
  auto* banner = clip(success ? "winnerMC" : "loserMC");
  if (banner) {
    banner->visible = true;
    banner->gotoAndPlay(1);
  }
  bgm(success ? SoundMaster::BGM_WIN : SoundMaster::BGM_LOSE);
}

void GumbleScene::bannerEnd(const char* n) {
  if (auto* banner = clip(n)) {
    banner->stop();
    banner->visible = false;
  }
  // The table is cleared under the banner's last frame, so the challenger's closing line appears
  // without cups or bill.
  for (auto* c : cups)
    if (c) c->visible = false;
  for (auto* o : {"cheatEffect", "billMC"})
    if (auto* p = part(o)) p->visible = false;
  toNextPhase(JUDGEMENT_PHASE);
}

// Brings the talk box back with the line and portrait for the result, seen from the player's side:
// success picks the YouWin set. The next tap on the box opens the popup.
void GumbleScene::after() {
  for (auto* n : {"talkBox", "tw_btn"})
    if (auto* o = part(n)) o->visible = true;
  setText("talkBox.name_txt", challengerData->getCharName());
  auto& bm = BitMapMasta::getInstance();
  int skin = challengerData->getSkinNo();
  showPortrait(success ? bm.getRealYouWinImg(skin) : bm.getRealYouLoseImg(skin));
  const std::string& line = success ? challengerData->getYouWinSerifu() : challengerData->getYouLoseSerifu();
  setText("talkBox.naiyou_txt", line);
  tweet_str = challengerData->getCharName() + "｢" + line + "｣";
  registerTalk(true);
  if (tutorialFlg) {
    // Cleared before the tutorial is called, so the guidance for the closing line is given once.
    tutorialFlg = false;
    if (auto* t = tutorialPop()) t->call_gumbleAfter();
  }
}

void GumbleScene::_after_tap() {
  if (phase != AFTER_PHASE) return;
  se(SoundMaster::SE_CLICK);
  bindings.untap(part("talkBox"));
  toNextPhase(AFTER_PHASE);
}

// Refreshes the hint's text on one call in 25, and stops working once the hint is ready. As the
// flag is set in the same step, the button may become usable up to 24 frames after the wait has
// run out.
void GumbleScene::countdown() {
  if (canMiyaburuFlg) return;
  if (countdownDue()) {
    auto elapsed = platform::currentClock().wallMs() - static_cast<std::int64_t>(b_time);
    setText("answer_parts.cheat_btn.ct_txt", GumbleRules::countdownText(elapsed));
    if (elapsed >= Savedata::MIYABURU_CT_MS) {
      canMiyaburuFlg = true;
      if (auto* o = part("answer_parts.cheat_btn"); o && main.myClickManager)
        main.myClickManager->setDefaultMeido(o, 0);
    }
  }
}

void GumbleScene::_cheat() {
  if (!canMiyaburuFlg) {
    se(SoundMaster::SE_FAILED);
    return;
  }
  canMiyaburuFlg = false;
  // Makes the next countdown call due at once, so the new wait shows without a delay of up to 24
  // frames.
  loop_c = 0;
  main.savedata->useMiyaburu();
  // Read back after useMiyaburu so that the countdown runs from the use just recorded.
  b_time = static_cast<double>(main.savedata->getUsedMiyaburuTime());
  se(SoundMaster::SE_CLICK);
  if (auto* o = part("answer_parts.cheat_btn"); o && main.myClickManager) main.myClickManager->setDefaultMeido(o, -0.5);
  if (auto* fx = clip("cheatEffect")) {
    fx->visible = true;
    fx->gotoAndPlay(1);
  }
  // Places the effect on the right cup now rather than on the next frame.
  chase();
}

// Gives the tutorial the cup to point at and plays the hint effect on it, without spending the
// hint or restarting its wait. Returns null until blind has chosen a cup.
DisplayObject* GumbleScene::getAnswerCup() {
  if (correctNo == 0) {
    programmingError("getAnswerCup: no cup holds the bill yet");
    return nullptr;
  }
  if (auto* fx = clip("cheatEffect")) {
    fx->visible = true;
    fx->gotoAndPlay(1);
  }
  chase();
  return cup(correctNo);
}

void GumbleScene::_movie_tw_btn() {
  se(SoundMaster::SE_CLICK);
  main.shareForMovie(tweet_str);
}

void GumbleScene::finalize() {
  // Reached from the popup's close button and from a failed _start; the flag keeps the result from
  // being reported twice.
  if (m_finalized) return;
  m_finalized = true;
  auto* sc = main.sceneController.get();
  if (!sc) return;
  if (!sc->getTaikiClass().empty()) {
    // The result goes to the host before the return to its scene is requested. With no scene
    // waiting, the game goes to StandbyScene and reports nothing.
    if (gameScene) gameScene->gumbleResult(success);
    sc->toTaikiFukki();
  } else {
    sc->toScene("StandbyScene");
  }
}

void GumbleScene::_chudan() {
  chudanFlg = true;
  if (result_pop) result_pop->_chudan();
}

void GumbleScene::_active() {
  chudanFlg = false;
  if (result_pop) result_pop->_active();
}

Tutorial_pop* GumbleScene::tutorialPop() const { return findAs<Tutorial_pop>("tutorial_pop"); }

void GumbleScene::_remove() {
  main.ad_fotter->_stop();
  if (auto* t = tutorialPop()) t->_remove();
  bindings.clear();
  m_started = false;
}

// Lets go of the bitmaps' image data and has the popup drop its pointer back to this scene.
void GumbleScene::_delete() {
  if (portrait) portrait->setBitmapData(nullptr);
  if (enemyPortrait) enemyPortrait->setBitmapData(nullptr);
  if (result_pop) result_pop->_remove();
}
