#pragma once
// The data of a clip's timeline: frames, labels, keyframes of named children
// and cues. Built by the clip library from content files, or by code.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/color_transform.h"

namespace platform {

struct KeyProps {
  std::optional<double> x, y, scaleX, scaleY, rotation, alpha;
  std::optional<bool> visible;
  std::optional<ColorTransform> color;
};

struct Keyframe {
  int frame = 1;
  KeyProps props;
  // Interpolate the numeric values towards the next keyframe (else stepped).
  bool tween = false;
  // Ease of the interpolation: 0 linear, >0 ease-out, <0 ease-in (-1..1).
  double ease = 0;
};

struct Track {
  std::string child;  // name of a direct child
  std::vector<Keyframe> keys;  // sorted by frame
};

struct CueAction {
  enum class Kind { Stop, Play, Show, Hide, SetPosition, Remove, Call, GotoAndPlay, GotoAndStop };
  Kind kind = Kind::Stop;
  std::string target;  // dotted child path; empty: the clip itself
  double x = 0, y = 0;
  std::string method;  // Call
  int frame = 0;       // Goto: frame number, or 0 with a label
  std::string label;
};

struct Timeline {
  int totalFrames = 1;
  std::vector<std::pair<std::string, int>> labels;  // in frame order
  std::vector<Track> tracks;
  std::map<int, std::vector<CueAction>> cues;

  int frameOfLabel(const std::string& label) const {
    for (auto& [name, frame] : labels)
      if (name == label) return frame;
    return 0;
  }
};

}  // namespace platform
