#pragma once
// The services the business day reaches beyond Main's own members. Main
// does not hold the game state, the master tables, the sound service, the
// settings popup or the ad slots by name yet; whoever registers the day
// scene fills this from them. Empty hooks do nothing.
#include <functional>
#include <memory>
#include <string>

namespace platform {
class DisplayObject;
}
class Pro;
class Savedata;
class GameScene;

struct DayServices {
  Savedata* savedata = nullptr;
  Pro* pro = nullptr;
  std::function<void(const std::string&)> playSE;
  std::function<void(const std::string&)> playBGM;
  std::function<void()> stopBGM;

  // The shared settings popup, added on top of the scene and started by it.
  std::function<std::shared_ptr<platform::DisplayObject>()> call_setting_pop;
  std::function<void()> startSettingPop;
  std::function<void()> _start_jishaWall;

  // Ad slots: the footer, the native-wide slot in its holder, the review gate.
  std::function<bool()> sinsaCheck;
  std::function<void()> startFooter;
  std::function<void()> stopFooter;
  std::function<void(platform::DisplayObject* holder)> startWide;
  std::function<void()> stopWide;
  std::function<bool()> wideIsStart;

  // The tutorial overlay's day pages; true when a page shows.
  std::function<bool(GameScene&)> callTutorial;
  // Leaving the day for the hub once it is closed.
  std::function<void()> toStandby;
};
