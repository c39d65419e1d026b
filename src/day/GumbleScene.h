/*
 * Joins three roles in one object: a scene with its lifecycle calls, a host the tutorial can
 * question and notify, and the plain match state it inherits. Taps and timeline cues come in
 * through the public methods, while the private ones carry out the phases. Parts of the clip are
 * looked up by path and may be absent, so callers test what part and clip return.
 */
#pragma once
// The shell game a claim is fought out in: the claimer challenges, a bill
// goes under one of three cups, the cups are swapped 25 times, faster
// towards the end, and the player taps the cup that holds the bill.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Scene.h"
#include "day/GumbleState.h"
#include "platform/clip/clip_contract.h"
#include "tutorial/TutorialHost.h"

class Gumble_pop;
class Tutorial_pop;
namespace platform {
class Animation;
class Bitmap;
class BitmapData;
class TextField;
}

class GumbleScene : public Scene, public TutorialHost, public GumbleState {
 public:
  static constexpr const char* SYMBOL = "GumbleScene";
  static std::vector<platform::ClipContract> contracts();

  explicit GumbleScene(Main& main);

  void _start() override;
  void _remove() override;
  bool has(SceneOp) const override { return true; }
  void _delete() override;
  void _chudan() override;
  void _active() override;

  void play_loop();
  void finalize();

  // Taps.
  void _talk_tap(bool fromTap = true);
  void _after_tap();
  void _cup_tap(platform::DisplayObject* cup);
  void _cheat();
  void _movie_tw_btn();

  // Tutorial host.
  Kind tutorialKind() const override { return Kind::Gumble; }
  // Closing the tutorial counts as taking up the challenge, without the click sound of a real tap.
  void notify_closeTutorial() override { _talk_tap(false); }
  void notify_tutorialEnd() override {}
  platform::DisplayObject* getAnswerCup() override;
  Tutorial_pop* tutorialPop() const;

  // Timeline cues.
  void startMCEnd();
  void winnerMCEnd() { bannerEnd("winnerMC"); }
  void loserMCEnd() { bannerEnd("loserMC"); }

  Main& getMain() const { return main; }
  Gumble_pop* resultPop() const { return result_pop; }
  // Takes 1 to 3. Zero, the value of correctNo and answer before a choice, must be ruled out by
  // the caller. The pointer may be null if the clip has no such cup.
  platform::DisplayObject* cup(int no) const { return cups[static_cast<std::size_t>(no - 1)]; }
  // Indexed by cup from 0, with spots also from 0: {2, 0, 1} means that cup 1 stands on the third
  // spot.
  const std::array<int, 3>& spots() const { return cupSpot; }
  bool swapPlaying() const;


 private:
  void se(const char* name);
  void bgm(const char* name);
  // Runs the next phase's entry, once, and only from the phase named.
  void toNextPhase(int from);
  void standby();
  void blind();
  void shuffleStep();
  void answerPhase();
  void judgement();
  void liftsEnd();
  void after();
  void countdown();
  void chase();
  void bannerEnd(const char* banner);
  void showPortrait(std::shared_ptr<const platform::BitmapData> img);
  void registerTalk(bool after);
  platform::DisplayObject* part(const char* path) const { return find(path); }
  platform::MovieClip* clip(const char* path) const { return findAs<platform::MovieClip>(path); }
  void setText(const char* path, const std::string& text);

  bool m_started = false;
  // Set by the first challenge and never reset, so one scene object plays one match.
  bool m_challenged = false;
  bool m_finalized = false;
  std::array<platform::DisplayObject*, 3> cups{};
  // Home positions by spot, not by cup; they stay fixed while cupSpot tells who stands where.
  std::array<platform::Point, 3> cup_pos{};
  std::array<int, 3> cupSpot{0, 1, 2};
  Gumble_pop* result_pop = nullptr;
  std::shared_ptr<platform::Bitmap> portrait;
  std::shared_ptr<platform::Bitmap> enemyPortrait;
  std::shared_ptr<platform::DisplayObject> enemyMask;
  // The tweens are kept as members so that later steps can reach them: swapPlaying asks
  // shuffleTween, and the end of answerTw starts openTween.
  std::shared_ptr<platform::Animation> blindTween;
  std::shared_ptr<platform::Animation> shuffleTween;
  std::shared_ptr<platform::Animation> answerTw;
  std::shared_ptr<platform::Animation> openTween;
};
