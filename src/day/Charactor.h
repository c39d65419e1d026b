/*
 * Declares a display clip that carries its own route, walk tween and visit state and is advanced
 * by calling my_loop() once per tick. The owner gives it a route with setRoute() and begins the
 * visit with _start(); without a start, my_loop() does nothing. Progress is read back through the
 * getters, while seats, doors and arrivals go through the host. Route points and seats are plain
 * pointers, so those display objects must outlive their use here.
 */
#pragma once
// One customer walking through the office: in through the door, along its
// route to a seat, served at the counter, out again or thrown out.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "common/BitMapMasta.h"
#include "data/BukkenData.h"
#include "data/CharData.h"
#include "platform/display/bitmap.h"
#include "platform/display/movie_clip.h"
#include "platform/tween/animation.h"

class CharactorHost;

class Charactor : public platform::MovieClip {
 public:
  static constexpr const char* SYMBOL = "Charactor";
  static constexpr double SPEED = 100;        // px/s
  static constexpr double QUICK_SPEED = 200;  // px/s
  // None lasts until the first leg with a vertical part, a seat or a flight; no image is shown
  // before that.
  enum class Facing { None, Front, Back, Sit, Away };

  Charactor(CharactorHost& host, std::shared_ptr<CharData> data);

  // An angry start needs the property behind the claim and throws std::runtime_error without it.
  void _start(bool isAngryFlg = false, std::shared_ptr<BukkenData> reasonBukkenData = nullptr);
  void _stop();
  void my_loop();
  void setRoute(std::deque<platform::DisplayObject*> list);
  void toFlyAway();
  void setEmotion(int pattern);
  void changeCharData(std::shared_ptr<CharData> data);
  void change_QuickMode(bool isQuick);
  void _remove();

  const std::shared_ptr<CharData>& getMyData() const { return myData; }
  const std::shared_ptr<BukkenData>& getClaimBukken() const { return claimBukken; }
  // Also true while the figure stands waiting at a door, because route points remain.
  bool isMoving() const { return !routeList.empty() || walking(); }
  bool isActive() const { return started || visible || isMoving(); }
  // 0 outside a visit, otherwise at least 1.
  std::int64_t getStartTime() const { return startTime; }
  platform::DisplayObject* getSitPoint() const { return near_chair_p; }
  Facing facing() const { return m_facing; }
  // Still set after arrival, when it names the point last reached.
  platform::DisplayObject* getNextMC() const { return nextMC; }
  const std::deque<platform::DisplayObject*>& route() const { return routeList; }
  bool isStarted() const { return started; }
  // The image shown now (nullptr when none).
  const platform::Bitmap* shownImage() const;
  platform::MovieClip* emotion() const { return emotionMC.get(); }
  bool isPulsing() const { return pulse && pulse->isPlaying(); }

  // Set by an angry _start() and cleared when the visit ends; a later plain _start() does not
  // clear it.
  bool isAngry = false;
  bool isMassCom = false;

 private:
  void loadImages();
  void show(platform::Bitmap* img);
  void startLeg();
  void endVisit();
  void removeEmotion();
  bool walking() const { return walk && walk->isPlaying(); }
  double speed() const { return quick ? QUICK_SPEED : SPEED; }
  static bool isExit(const platform::DisplayObject* p);
  static bool isDoorPoint(const platform::DisplayObject* p);

  CharactorHost& host;
  std::shared_ptr<CharData> myData;
  // Outlasts the end of the visit, until another angry start replaces it or _remove() drops it.
  std::shared_ptr<BukkenData> claimBukken;
  platform::Container* imgContainer = nullptr;
  // front 1, front 2, back 1, back 2, seated, flying
  std::shared_ptr<platform::Bitmap> imgs[6];
  int frontShown = 0;
  int backShown = 0;
  Facing m_facing = Facing::None;

  // The points still to come; the one being walked to has already moved to nextMC.
  std::deque<platform::DisplayObject*> routeList;
  platform::DisplayObject* nextMC = nullptr;
  // The seat marker in use, or nullptr. It is handed back through removeAtSeat() when a new leg or
  // the flight begins.
  platform::DisplayObject* near_chair_p = nullptr;
  bool started = false;
  std::int64_t startTime = 0;
  bool quick = false;
  // Ticks since the last image change.
  int walkCnt = 0;

  // On the shared tween clock: it runs on while the day's tick holds still.
  std::shared_ptr<platform::Animation> walk;
  std::shared_ptr<platform::MovieClip> emotionMC;
  std::shared_ptr<platform::Animation> pulse;
};
