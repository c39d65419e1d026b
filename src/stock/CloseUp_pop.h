#pragma once
// The enlarged property card. It grows out of the tapped clip in 0.25 s,
// shows the property's numbers, area, rarity and a count line that depends
// on its host, offers a share button and closes back to the host.
#include <memory>
#include <string>
#include <vector>

#include "common/Popup.h"

class BukkenData;
class CloseUpHost;
class Main;
namespace platform {
class TweenGroup;
}

class CloseUp_pop : public Popup {
 public:
  static constexpr const char* SYMBOL = "CloseUp_pop";
  static constexpr double REST_X = 193;
  static constexpr double REST_Y = 449;
  static constexpr double OPEN_SECONDS = 0.25;
  static std::vector<platform::ClipContract> contracts();

  CloseUp_pop() : Popup(contracts().front()) {}
  ~CloseUp_pop() override;

  void _init(CloseUpHost& host, Main& main);
  // Opens the card for the row, growing out of `tapped`.
  void _start(const platform::DisplayObject& tapped, const std::shared_ptr<BukkenData>& row);
  void _stop();
  void _remove() override;

  void _close_btn();
  void _tw_btn();

  // The text shared with the video link.
  static std::string shareText(const BukkenData& row);
  const std::string& tweet_str() const { return m_tweet; }
  bool opening() const;

 private:
  void _load(const BukkenData& row);
  void opened();

  CloseUpHost* parentMC = nullptr;
  Main* m_main = nullptr;
  std::shared_ptr<BukkenData> loadData;
  std::string m_tweet;
  std::shared_ptr<platform::TweenGroup> m_open;
};
