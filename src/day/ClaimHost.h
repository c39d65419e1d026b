#pragma once
// What the claim popup and the shell game ask of the day scene they belong
// to. The shell game finds it as the scene waiting under it.
#include <memory>
#include <string>

class AnteData;
class CharData;

class ClaimHost {
 public:
  virtual ~ClaimHost() = default;

  // The claim popup's refuse (0: the claimer is thrown out at no cost).
  virtual void selectEnd(int kind) = 0;
  // The claim popup's fight: pushes the shell game over the day.
  virtual void gotoGumble() = 0;
  virtual void call_tutorialClaim() = 0;
  virtual void playClaimSE(const std::string& name) = 0;

  // Read by the shell game at its start.
  virtual std::shared_ptr<CharData> getChallenger() const = 0;
  virtual std::shared_ptr<AnteData> getBattleAnte() const = 0;
  virtual double getToDayBairitsu() const = 0;
  // Reported by the shell game just before it returns to the day.
  virtual void gumbleResult(bool judgement) = 0;
};
