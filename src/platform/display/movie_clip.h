#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/display/container.h"
#include "platform/display/timeline.h"

namespace platform {

// A container with a timeline. A playing clip on the stage advances exactly
// one frame per tick (wrapping to frame 1 after the last); clips that are not
// on the stage hold their frame. Entering a frame applies its keyframes and
// then runs its cues; a goto enters its frame at once, inside the call.
class MovieClip : public Container {
 public:
  MovieClip* asMovieClip() override { return this; }
  MovieClip();
  explicit MovieClip(std::shared_ptr<const Timeline> timeline);

  // Installs a timeline and enters its frame 1 (running frame 1's cues), as a
  // clip does when it is created. Starts playing unless a cue stops it.
  void setTimeline(std::shared_ptr<const Timeline> timeline);
  const std::shared_ptr<const Timeline>& timeline() const { return m_timeline; }

  int currentFrame() const { return m_frame; }
  int totalFrames() const { return m_timeline ? m_timeline->totalFrames : 1; }
  bool isPlaying() const { return m_playing; }
  // The label at or before the current frame ("" when none).
  std::string currentLabel() const;
  // Frame of a label, 0 when the clip has no such label.
  int frameOfLabel(const std::string& label) const { return m_timeline ? m_timeline->frameOfLabel(label) : 0; }

  void play() { m_playing = true; }
  void stop() { m_playing = false; }
  void gotoAndPlay(int frame);
  void gotoAndStop(int frame);
  void gotoAndPlay(const std::string& label);
  void gotoAndStop(const std::string& label);
  void nextFrame();
  void prevFrame();

  // Code run after a frame's drawn cues each time the frame is entered.
  void addFrameScript(int frame, std::function<void()> fn);

  // Called by the stage once per tick for a playing clip.
  void advance(std::uint64_t tick);
  std::uint64_t lastEnteredTick() const { return m_enteredTick; }

 private:
  void enterFrame(int frame);
  void applyKeyframes(int frame);
  void runCues(int frame);
  int clampFrame(int frame) const;
  int labelFrameOrWarn(const std::string& label) const;

  std::shared_ptr<const Timeline> m_timeline;
  std::map<int, std::function<void()>> m_scripts;
  int m_frame = 1;
  bool m_playing = true;
  std::uint64_t m_enteredTick = 0;
  std::uint64_t m_enterSerial = 0;
};

}  // namespace platform
