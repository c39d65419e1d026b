#pragma once
// The claim at the counter: the former buyer's complaint about the property
// it bought, then the stake and the choice to refuse or to fight it out.
#include <memory>
#include <string>
#include <vector>

#include "common/Popup.h"
#include "platform/clip/clip_contract.h"

class AnteData;
class BukkenData;
class CharData;
class ClaimHost;
class Main;
namespace platform {
class Bitmap;
class TweenGroup;
}

class Claim_pop : public Popup {
 public:
  static constexpr const char* SYMBOL = "Claim_pop";
  static constexpr int MENU_FRAME = 7;
  static constexpr int STOP_FRAME = 11;
  static std::vector<platform::ClipContract> contracts();

  Claim_pop();

  void _init(ClaimHost& gameScene, Main& main);
  void _start(std::shared_ptr<CharData> charData, std::shared_ptr<AnteData> anteData,
              std::shared_ptr<BukkenData> claimBukken);
  void _load();
  void view_Menu();
  void _remove() override;

  void _tapTalk_pop();
  void _deny_btn();
  void _battle_btn();
  void _movie_tw_btn();

  // The claim line with the property filled in.
  static std::string claimLine(const CharData& charData, const BukkenData& claimBukken);

  const std::string& tweet_str() const { return m_tweet; }
  bool charTweenPlaying() const;

 private:
  void close();
  void se(const char* name);

  ClaimHost* gameScene = nullptr;
  Main* m_main = nullptr;
  std::shared_ptr<CharData> charData;
  std::shared_ptr<BukkenData> claimData;
  std::shared_ptr<AnteData> myAnteData;
  std::string m_tweet;
  std::shared_ptr<platform::Bitmap> portrait;
  double charRestY = 0, talkRestY = 0, twRestY = 0;
  std::shared_ptr<platform::TweenGroup> fadeInTween;
  std::shared_ptr<platform::TweenGroup> charTween;
};
