/*
 * Carries one customer through two rounds, told apart by mystatus. In round 0 the wish shows, and
 * a backdrop tap plays the popup's timeline and the leaving motion together; the compFadeout cue
 * then hands over to the host. after_start opens round 1: it puts everything back in place and
 * plays the board, the stamp_start cue plays the stamp chosen by success, and the next tap parks
 * the popup and tells the host. _init has to come first, as it supplies the host, the positions
 * and the motion. The two prepare calls only do early what _start and after_start do again.
 */
#include "day/Talk_pop.h"

#include "app/Main.h"
#include "common/BitMapMasta.h"
#include "common/MyClickManager.h"
#include "common/SoundMaster.h"
#include "day/Charactor.h"
#include "day/CounterContracts.h"
#include "day/CounterHost.h"
#include "day/Judgement.h"
#include "common/PopTools.h"
#include "platform/display/stage.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_group.h"

using platform::MovieClip;

Talk_pop::Talk_pop() : Popup(counterContract(SYMBOL)) {
  _char = find("_char");
  talkBox = find("talkBox");
  _result = findAs<MovieClip>("_result");
  _success = findAs<MovieClip>("_result._success");
  _failure = findAs<MovieClip>("_result._failure");
  tw_btn = find("tw_btn");
  // Portrait, talk box and board ignore the mouse so that they don't take taps meant for the
  // backdrop. The cast gives the list a single element type.
  for (auto* o : {_char, talkBox, static_cast<platform::DisplayObject*>(_result)})
    if (o) o->mouseEnabled = o->mouseChildren = false;
  for (auto* c : {_result, _success, _failure})
    if (c) {
      c->gotoAndStop(1);
      c->visible = false;
    }
}

void Talk_pop::_init(CounterHost& gs, Main& main) {
  Popup::_init(main.myClickManager.get());
  gameScene = &gs;
  // The offset widens the path at both ends: with d = 40 the portrait starts at 511.7 instead of
  // 471.7 and ends at 68 instead of 108. These values are set afresh on each call, while the
  // button is shifted from wherever it stands.
  double d = main.layoutOffset();
  if (tw_btn) tw_btn->y += d;
  charStartY = 471.7 + d;
  charGoalY = 108 - d;
  boxStartY = 671.65 + d;
  boxGoalY = 131.65 - d;
  PopTools::setColor(*this, "_result._board.bukkenMC.value_txt", 0xFFFF00);

  // Portrait and talk box leave together, fading, then vanish.
  using platform::Prop;
  using platform::Tween;
  // The tweens take their end points by value, so the offset must already be in them. If either
  // part is absent motion stays null, which its users check for.
  if (_char && talkBox) {
  auto charSelf = _char->shared_from_this();
  auto boxSelf = talkBox->shared_from_this();
  auto leave = [](const std::shared_ptr<platform::Tweenable>& o, double x0, double y0, double x1, double y1) {
    // Most of the fade happens on the way, 1 down to 0.1 in 16/24; the second group takes the last
    // 0.1 to 0 in place in 4/24, so the whole lasts 20/24.
    return Tween::fromTo(o, 16.0 / 24, {{Prop::X, x0, x1}, {Prop::Y, y0, y1}, {Prop::Alpha, 1, 0.1}});
  };
  motion = bindings.own(platform::TweenGroup::serial(
      {platform::TweenGroup::parallel({leave(charSelf, charStartX, charStartY, charGoalX, charGoalY),
                                       leave(boxSelf, boxStartX, boxStartY, boxGoalX, boxGoalY)}),
       platform::TweenGroup::parallel({Tween::fromTo(charSelf, 4.0 / 24, {{Prop::Alpha, 0.1, 0}}),
                                       Tween::fromTo(boxSelf, 4.0 / 24, {{Prop::Alpha, 0.1, 0}})})}));
  }

  bindings.offer("compFadeout", [this] { compFadeout(); });
  bindings.offer("stamp_start", [this] { stamp_start(); });
  bindings.offer("stampSE", [this] { stampSE(); });
  if (bindings.tap(find("_bg"), [this](platform::Event&) { _tap_bg(); })) bindings.taps()->setDownMeido(find("_bg"), 0);
  bindings.tap(tw_btn, [this](platform::Event&) { _tw_btn(); });
}

void Talk_pop::placeAtStart() {
  // A motion still running would overwrite the position and alpha set below. The alpha must be
  // restored because a finished motion leaves it at 0.
  if (motion) motion->stop();
  if (_char) {
    _char->x = charStartX;
    _char->y = charStartY;
    _char->alpha = 1;
  }
  if (talkBox) {
    talkBox->x = boxStartX;
    talkBox->y = boxStartY;
    talkBox->alpha = 1;
  }
}

void Talk_pop::fillLine(const CharData* data, const std::string& line) {
  // Without a customer the name and job are emptied, so nothing of the previous one stays on show.
  PopTools::setText(*this, "talkBox.name_txt", data ? data->getCharName() : "");
  PopTools::setText(*this, "talkBox.job_txt", data ? data->getJob() : "");
  PopTools::setText(*this, "talkBox.naiyou_txt", line);
}

void Talk_pop::showLine(const std::string& line) {
  fillLine(charData.get(), line);
  shareLine(line);
}

void Talk_pop::shareLine(const std::string& line) {
  // Name, then the line in corner brackets: name A and line B give A｢B｣. It is kept apart from
  // fillLine so that filling a wish ahead leaves the text to share alone.
  tweet_str = (charData ? charData->getCharName() : "") + "｢" + line + "｣";
}

// Works from a plain pointer and leaves charData and mystatus untouched, so prepareTalk can use it
// for a customer who has not been started yet.
void Talk_pop::fillWish(const CharData* data) {
  fillLine(data, data ? data->getWantSerifu() : "");
  PopTools::setPicture(_char, data ? BitMapMasta::getInstance().getRealNormalImg(data->getSkinNo()) : nullptr);
  gotoAndStop(1);
  placeAtStart();
  if (_result) {
    _result->gotoAndStop(1);
    _result->visible = false;
  }
  for (auto* s : {_success, _failure})
    if (s) {
      s->gotoAndStop(1);
      s->visible = false;
    }
}

void Talk_pop::prepareTalk(const CharData& data) {
  // Filling now would replace the texts and portrait of the customer on show.
  if (visible) return;
  fillWish(&data);
  if (auto* s = stage()) s->readyAhead(shared_from_this());
}

void Talk_pop::_start(const Charactor& charactor) { _start(charactor.getMyData()); }

void Talk_pop::_start(std::shared_ptr<CharData> data) {
  // Back to the wish round, whatever the last customer left; otherwise the first tap would be
  // handled as the one that closes the result.
  mystatus = 0;
  charData = std::move(data);
  fillWish(charData.get());
  shareLine(charData ? charData->getWantSerifu() : "");
  show();
  PopTools::show(tw_btn, true);
}

bool Talk_pop::isMotionPlaying() const {
  return motion && motion->isPlaying();
}

bool Talk_pop::takesTap() const {
  // Once the wish starts leaving, the timeline is off frame 1 or the motion runs, so a second tap
  // can't restart it. In the result round taps wait until the board and the stamp have stopped
  // playing.
  if (currentFrame() != 1 || isMotionPlaying()) return false;
  for (auto* c : {_result, _success, _failure})
    if (c && c->isPlaying()) return false;
  return true;
}

void Talk_pop::_tap_bg() {
  if (!gameScene || !takesTap()) return;
  gameScene->playSE(SoundMaster::SE_CLICK);
  // The first tap only starts the departure; the host hears of its end through compFadeout, not
  // from here.
  if (mystatus == 0) {
    PopTools::show(tw_btn, false);
    gotoAndPlay(1);
    if (motion) motion->restart();
    gameScene->stop_IconAd();
    return;
  }
  // Parked before the host is told, so the host's next step finds this popup already put away.
  PopTools::park(*this);
  gameScene->talk_after_end();
}

void Talk_pop::_tw_btn() {
  if (!gameScene) return;
  gameScene->playSE(SoundMaster::SE_CLICK);
  gameScene->shareForMovie(tweet_str);
}

void Talk_pop::compFadeout() {
  if (gameScene) gameScene->end_talk_pop();
}

// Holds just what is known before the customer chooses. Price and multiplier depend on the pattern
// and are left to after_start.
void Talk_pop::fillBoard(const BukkenData& bukken) {
  PopTools::setText(*this, "_result._board.bukkenMC.name_txt", bukken.getBukkenName());
  PopTools::setText(*this, "_result._board.bukkenMC.detail_txt", bukken.getDetailText());
  PopTools::setPicture(find("_result._board.bukkenMC._in"),
                       BitMapMasta::getInstance().getBukkenThumbImg(bukken.getAreaNo(), bukken.getIndex()));
}

void Talk_pop::prepareResult(const BukkenData& bukken) {
  fillBoard(bukken);
  auto* s = stage();
  if (!s) return;
  PopTools::readyAhead(s, find("_result._board"));
  // Either stamp may follow: both are made while they wait hidden, not in the frame one lands.
  for (auto* stamp : {_success, _failure}) PopTools::readyAhead(s, stamp);
  // A refusal keeps the wish's portrait, which shows already.
  if (!charData) return;
  // The member keeps the bitmap alive after this call. after_start fetches the image by the same
  // skin number and then lets this one go.
  m_contractPortrait = std::make_shared<platform::Bitmap>(
      BitMapMasta::getInstance().getRealYouLoseImg(charData->getSkinNo()));
  s->readyAhead(m_contractPortrait);
}

void Talk_pop::after_start(int pattern, const BukkenData& bukken) {
  // The pattern yields both the outcome and the multiplier. The price also needs the day's factor,
  // which is 1 when there is no host.
  success = Judgement::isSuccess(pattern);
  int m = Judgement::getBairitsu(pattern);
  double toDay = gameScene ? gameScene->getToDayBairitsu() : 1;
  fillBoard(bukken);
  PopTools::setText(*this, "_result._board.bukkenMC.value_txt",
                    PopTools::yen(static_cast<double>(Judgement::getPrice(bukken, m, toDay))));
  // The multiplier is itself the frame number: a multiplier of 3 shows frame 3.
  if (auto* b = findAs<MovieClip>("_result._board.bairitsuMC")) b->gotoAndStop(m);

  mystatus = 1;
  // The wish's departure left the timeline further on and the portrait and talk box transparent.
  // Both are undone before showing, and takesTap also needs frame 1.
  gotoAndStop(1);
  placeAtStart();
  show();
  PopTools::show(tw_btn, true);
  // The stamps are hidden again before the board starts, or the one from an earlier result could
  // show ahead of its cue.
  for (auto* s : {_success, _failure})
    if (s) {
      s->gotoAndStop(1);
      s->visible = false;
    }
  PopTools::playFromStart(_result);

  auto& bm = BitMapMasta::getInstance();
  int skin = charData ? charData->getSkinNo() : 1;
  PopTools::setPicture(_char, success ? bm.getRealYouLoseImg(skin) : bm.getRealNormalImg(skin));
  // Released only after the portrait has been set, so the image made ahead is held up to the
  // moment it is needed.
  m_contractPortrait.reset();
  std::string line;
  if (charData) line = success ? charData->getSuccessSerifu() : charData->getFailureSerifu();
  showLine(line);
}

void Talk_pop::stamp_start() {
  // Relies on after_start having set success before it played the board.
  PopTools::playFromStart(success ? _success : _failure);
}

void Talk_pop::stampSE() {
  if (gameScene) gameScene->playSE(SoundMaster::SE_STAMP);
}

void Talk_pop::_remove() {
  Popup::_remove();
  motion.reset();
  stop();
  for (auto* c : {_result, _success, _failure})
    if (c) c->stop();
  PopTools::clearPicture(_char);
  PopTools::clearPicture(find("_result._board.bukkenMC._in"));
  m_contractPortrait.reset();
  // With the host gone, a late tap or cue returns without doing anything.
  gameScene = nullptr;
  charData.reset();
}
