/*
 * Moves one office visitor along a list of points and picks the image, mood and tint that go with
 * it. Each my_loop() call looks at the walk tween: while it plays the position is left alone, and
 * once it has ended the figure waits at a door, handles its arrival or starts the next leg. Doors,
 * seats and the counter are reached through CharactorHost, whose callbacks may stop the figure in
 * the middle of a call. _stop() only halts and hides, endVisit() also closes the visit, and
 * _remove() releases the data and images.
 */
#include "day/Charactor.h"

#include <cmath>
#include <stdexcept>

#include "day/CharactorHost.h"
#include "platform/clip/clip_library.h"
#include "platform/time/clock.h"
#include "platform/tween/tween.h"

using platform::Bitmap;
using platform::DisplayObject;
using platform::Prop;
using platform::Tween;

namespace {
// Indexes into imgs. Each walking pair must stay adjacent, since my_loop() adds frontShown or
// backShown (0 or 1) to the first of the pair.
enum { FRONT_1, FRONT_2, BACK_1, BACK_2, SIT, AWAY };
}

Charactor::Charactor(CharactorHost& h, std::shared_ptr<CharData> data) : host(h), myData(std::move(data)) {
  platform::ClipLibrary::instance().buildInto(*this, SYMBOL);
  imgContainer = findAs<platform::Container>("imgContainer");
  // A clip without an imgContainer gets an empty one, so the rest of the class can use the pointer
  // unchecked.
  if (!imgContainer) {
    auto holder = std::make_shared<platform::Container>();
    holder->name = "imgContainer";
    imgContainer = static_cast<platform::Container*>(addChild(holder));
  }
  mouseEnabled = mouseChildren = false;
  for (auto& img : imgs) {
    img = std::make_shared<Bitmap>();
    img->visible = false;
    imgContainer->addChild(img);
  }
  loadImages();
  visible = false;
}

void Charactor::loadImages() {
  auto& bm = BitMapMasta::getInstance();
  int skin = myData ? myData->getSkinNo() : 1;
  auto front = bm.getMiniFrontWalkImg(skin);
  auto back = bm.getMiniBackWalkImg(skin);
  imgs[FRONT_1]->setBitmapData(front[0]);
  imgs[FRONT_2]->setBitmapData(front[1]);
  imgs[BACK_1]->setBitmapData(back[0]);
  imgs[BACK_2]->setBitmapData(back[1]);
  imgs[SIT]->setBitmapData(bm.getSitImg(skin));
  imgs[AWAY]->setBitmapData(bm.getAwayImg(skin));
  for (auto& img : imgs) {
    // Centres each image on the container's origin, so mirroring with scaleX turns it in place: a
    // 40 px wide image sits at x -20. A missing bitmap is put at 0.
    auto& d = img->bitmapData();
    img->x = d ? -d->width() / 2.0 : 0;
    img->y = d ? -d->height() / 2.0 : 0;
  }
}

const Bitmap* Charactor::shownImage() const {
  for (auto& img : imgs)
    if (img->visible) return img.get();
  return nullptr;
}

void Charactor::show(Bitmap* img) {
  for (auto& i : imgs) i->visible = i.get() == img;
}

void Charactor::_start(bool isAngryFlg, std::shared_ptr<BukkenData> reasonBukkenData) {
  if (isAngryFlg) {
    // Checked before any state changes, so a throw leaves the figure as it was.
    if (!reasonBukkenData) throw std::runtime_error("怒っているのに理由となる物件がない！");
    isAngry = true;
    claimBukken = std::move(reasonBukkenData);
  }
  started = true;
  // A start after a plain _stop() keeps the old startTime, so it counts as the same visit; only
  // endVisit() sets it back to 0.
  visible = true;
  // Never 0: 0 means "not in a visit".
  if (startTime == 0) startTime = std::max<std::int64_t>(1, platform::currentClock().runningMs());
  if (emotionMC) emotionMC->play();
}

// The route, the anger and startTime survive, which is what separates a halt from endVisit().
void Charactor::_stop() {
  started = false;
  visible = false;
  if (walk) walk->stop();
  walk.reset();
  if (emotionMC) emotionMC->stop();
}

void Charactor::endVisit() {
  started = false;
  startTime = 0;
  removeEmotion();
  isAngry = false;
  _stop();
}

void Charactor::removeEmotion() {
  if (!emotionMC) return;
  emotionMC->stop();
  emotionMC->removeFromParent();
  emotionMC.reset();
}

bool Charactor::isExit(const DisplayObject* p) {
  return p && (p->name == "out_start_1" || p->name == "out_start_2");
}

bool Charactor::isDoorPoint(const DisplayObject* p) { return p && (p->name == "out_p" || p->name == "in_p"); }

void Charactor::setRoute(std::deque<DisplayObject*> list) { routeList = std::move(list); }

void Charactor::my_loop() {
  if (!started) return;

  // Movement.
  if (!walking()) {
    // At a door point with more route ahead, the figure asks for the door on each tick and stays
    // put until the host reports it open.
    if (!routeList.empty() && isDoorPoint(nextMC) && !host.isDoorOpen()) {
      host.open_door();
    } else if (routeList.empty()) {
      if (isExit(nextMC)) {
        endVisit();
        return;
      }
      // The route ends at the approach point, and the figure is then set onto the seat marker
      // itself. This branch runs again on every tick while it sits, so toArriveFront() is called
      // repeatedly at the counter and has to bear that.
      if (auto* seat = nextMC ? host.getNearChair(nextMC) : nullptr) {
        x = seat->x;
        y = seat->y;
        m_facing = Facing::Sit;
        show(imgs[SIT].get());
        imgContainer->scaleX = -1;
        near_chair_p = seat;
        if (seat == host.counterSeat()) host.toArriveFront(*this);
        // The host may have stopped the figure during toArriveFront(); the frame and anger steps
        // must not run on it then.
        if (!started) return;
      }
    } else {
      nextMC = routeList.front();
      routeList.pop_front();
      // The claimer is announced on setting out for in_p, unless the route ends at an exit. When
      // in_p was the last point, it is itself the end that gets tested.
      if (isAngry && nextMC->name == "in_p" && !isExit(routeList.empty() ? nextMC : routeList.back()))
        host.commingClaimer();
      startLeg();
      double dx = nextMC->x - x, dy = nextMC->y - y;
      // Up the screen shows the back and down shows the front; a level leg keeps the facing it
      // had.
      if (dy < 0) {
        m_facing = Facing::Back;
        show(imgs[BACK_1 + backShown].get());
      } else if (dy > 0) {
        m_facing = Facing::Front;
        show(imgs[FRONT_1 + frontShown].get());
      }
      if (dx != 0 && (m_facing == Facing::Front || m_facing == Facing::Back)) {
        bool right = dx > 0;
        // The two views mirror oppositely: front going right and back going left use scaleX 1, the
        // other two use -1.
        imgContainer->scaleX = (m_facing == Facing::Front) == right ? 1 : -1;
      }
      if (near_chair_p) {
        // The pointer is cleared before the host is told, so getSitPoint() already answers nullptr
        // inside the callback.
        auto* seat = near_chair_p;
        near_chair_p = nullptr;
        host.removeAtSeat(seat);
      }
    }
  }

  // Walk frames.
  if (++walkCnt > (quick ? 3 : 6)) {
    walkCnt = 0;
    switch (m_facing) {
      case Facing::Front:
        frontShown = 1 - frontShown;
        show(imgs[FRONT_1 + frontShown].get());
        break;
      case Facing::Back:
        backShown = 1 - backShown;
        show(imgs[BACK_1 + backShown].get());
        break;
      case Facing::Sit:
        show(imgs[SIT].get());
        imgContainer->scaleX = -1;
        break;
      case Facing::Away:
        show(imgs[AWAY].get());
        break;
      case Facing::None:
        break;
    }
  }

  // Anger.
  if (isAngry && !isPulsing()) {
    // An emotion that is already showing is kept. If it is removed while the anger lasts, the
    // angry clip comes back once the current pulse has ended.
    if (!emotionMC) {
      emotionMC = platform::ClipLibrary::instance().instantiate("Emo_Angry");
      emotionMC->x = -10;
      emotionMC->y = imgContainer->y;
      emotionMC->mouseEnabled = emotionMC->mouseChildren = false;
      addChild(emotionMC);
      emotionMC->play();
    }
    if (!pulse) {
      // Half-way to 0xF20000 and back, one second in all, from the colours
      // the figure has when it first pulses.
      pulse = Tween::to(imgContainer->shared_from_this(), 0.5,
                        {{Prop::RedMultiplier, 0.5},
                         {Prop::GreenMultiplier, 0.5},
                         {Prop::BlueMultiplier, 0.5},
                         {Prop::RedOffset, 121},
                         {Prop::GreenOffset, 0},
                         {Prop::BlueOffset, 0}});
      // Two half-second cycles, out and back. The tween is kept and replayed for as long as
      // isAngry holds.
      pulse->setCycles(2).setYoyo(true);
    }
    pulse->play();
  }
}

void Charactor::startLeg() {
  if (walk) walk->stop();
  // The time follows from the distance, which keeps the speed constant: 300 px across and 400 px
  // down make 500 px, 5 s at normal speed and 2.5 s in quick mode.
  double seconds = std::hypot(nextMC->x - x, nextMC->y - y) / speed();
  walk = Tween::to(shared_from_this(), seconds, {{Prop::X, nextMC->x}, {Prop::Y, nextMC->y}});
  walk->play();
}

void Charactor::toFlyAway() {
  if (walk) walk->stop();
  walk = Tween::bezier(shared_from_this(), 3.0, {x + 70, y - 450, x + 220, y - 550}, platform::Ease::QuintOut);
  walk->setDelay(3.0 / 24).setOnComplete([this] { endVisit(); });
  m_facing = Facing::Away;
  show(imgs[AWAY].get());
  // Without a target or route, my_loop() finds no arrival to handle and change_QuickMode() returns
  // early, so neither replaces the flight with a walk.
  nextMC = nullptr;
  routeList.clear();
  if (near_chair_p) {
    auto* seat = near_chair_p;
    near_chair_p = nullptr;
    host.removeAtSeat(seat);
  }
  walk->play();
}

void Charactor::setEmotion(int pattern) {
  removeEmotion();
  static const char* kClips[] = {nullptr, "Emo_1", "Emo_2", "Emo_2", "Emo_4", "Emo_5"};
  // Any pattern outside 1 to 5 just clears the current emotion.
  if (pattern < 1 || pattern > 5) return;
  emotionMC = platform::ClipLibrary::instance().instantiate(kClips[pattern]);
  emotionMC->mouseEnabled = emotionMC->mouseChildren = false;
  addChild(emotionMC);
  emotionMC->x = 0;
  // Stands the clip on top of the figure, both taken as centred: with the container at y 0, a 60
  // px figure and a 20 px clip give -30 - 10 = -40.
  emotionMC->y = imgContainer->y - imgContainer->height() / 2 - emotionMC->height() / 2;
  emotionMC->play();
}

// Swaps the identity in place; which image is visible, the route and the seat stay as they are.
void Charactor::changeCharData(std::shared_ptr<CharData> data) {
  myData = std::move(data);
  loadImages();
}

void Charactor::change_QuickMode(bool isQuick) {
  quick = isQuick;
  if (!nextMC || !walking()) return;
  // Replaces the running leg with one from the present position to the same point: with 200 px
  // left, switching to quick makes it 1 s instead of 2.
  startLeg();
}

void Charactor::_remove() {
  routeList.clear();
  nextMC = near_chair_p = nullptr;
  if (walk) walk->stop();
  walk.reset();
  // The pulse is stopped here and not by _stop() or endVisit().
  if (pulse) pulse->stop();
  pulse.reset();
  removeEmotion();
  myData.reset();
  claimBukken.reset();
  for (auto& img : imgs) img->setBitmapData(nullptr);
}
