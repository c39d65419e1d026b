#pragma once
// What the shell game reaches beyond Main's own members; whoever registers
// the scene fills it. Empty hooks do nothing.
#include <functional>
#include <string>

namespace platform {
class DisplayObject;
}
class GumbleScene;
class Savedata;

struct GumbleServices {
  Savedata* savedata = nullptr;
  std::function<void(const std::string&)> playSE;
  std::function<void(const std::string&)> playBGM;

  // Ad slots: the footer, and the in-feed slot of the result popup.
  std::function<void()> startFooter;
  std::function<void()> stopFooter;
  std::function<void()> feedReload;
  std::function<void(platform::DisplayObject* holder)> feedShow;
  std::function<void()> feedStop;

  // Shares a text with the video link.
  std::function<void(const std::string&)> sendForMovie;

  // The tutorial overlay's shell-game scenario.
  struct Tutorial {
    std::function<bool(GumbleScene&)> callTutorial;  // true: this is the tutorial game
    std::function<void()> battleExperienced;
    std::function<void()> call_support;
    std::function<void()> call_gumbleAfter;
    std::function<platform::DisplayObject*()> yajirushiTarget;
    std::function<void()> _nextStepOnly;
    std::function<void()> _remove;
  } tutorial;
};
