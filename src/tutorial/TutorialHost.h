#pragma once
// What the tutorial overlay may ask of the scene it lies on. The overlay's
// arrow cues act only when its parent is the host the page was drawn for.
namespace platform {
class DisplayObject;
}

class TutorialHost {
 public:
  enum class Kind { Title, Standby, Search, Game, Gumble };

  virtual ~TutorialHost() = default;
  virtual Kind tutorialKind() const = 0;
  // A scenario has finished.
  virtual void notify_tutorialEnd() = 0;
  // The overlay hid itself in the middle of a scenario so that play goes on.
  virtual void notify_closeTutorial() {}
  // The shell game's winning cup, marked by the host.
  virtual platform::DisplayObject* getAnswerCup() { return nullptr; }
};
