/*
 * Plays a timeline on a clip's named children. Ticks and jumps alike end in enterFrame, which
 * poses the children from the keyframes, runs the frame's cues and then its script. Cues and
 * scripts may jump, swap the timeline or remove the clip, so a serial number raised at each entry
 * tells an outer entry that it has been overtaken. Frames count from 1, which leaves 0 free to
 * mean an unknown label.
 */
#include "platform/display/movie_clip.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/display/stage.h"

namespace platform {
namespace {
// Blends a straight line with a quadratic curve, weighted by the size of ease; 0 and 1 stay fixed.
// At t 0.5, ease 1 gives 0.75 (fast start), ease -1 gives 0.25 (slow start) and ease 0.5 gives
// 0.625.
double eased(double t, double ease) {
  if (ease > 0) return t * (2 - t) * ease + t * (1 - ease);
  if (ease < 0) return t * t * (-ease) + t * (1 + ease);
  return t;
}
double lerp(double a, double b, double t) { return a + (b - a) * t; }
}  // namespace

MovieClip::MovieClip() = default;

MovieClip::MovieClip(std::shared_ptr<const Timeline> timeline) { setTimeline(std::move(timeline)); }

// Frame 1 is entered at once, cues and script included. Keyframes reach only children already
// added, so when called from the constructor they find none.
void MovieClip::setTimeline(std::shared_ptr<const Timeline> timeline) {
  m_timeline = std::move(timeline);
  m_playing = totalFrames() > 1;
  enterFrame(1);
}

std::string MovieClip::currentLabel() const {
  std::string label;
  if (!m_timeline) return label;
  // The last match wins, so the result is the nearest label only if the labels iterate in frame
  // order. Before the first label it is empty.
  for (auto& [name, frame] : m_timeline->labels)
    if (frame <= m_frame) label = name;
  return label;
}

// The outer max keeps the result at 1 even when there are no frames.
int MovieClip::clampFrame(int frame) const { return std::max(1, std::min(frame, totalFrames())); }

int MovieClip::labelFrameOrWarn(const std::string& label) const {
  int f = frameOfLabel(label);
  if (f == 0) logWarn("clip '" + name + "' has no label '" + label + "'");
  return f;
}

void MovieClip::gotoAndPlay(int frame) {
  // Set before entering, so that a stop made by the frame's own cue or script has the last word.
  m_playing = true;
  enterFrame(clampFrame(frame));
}

void MovieClip::gotoAndStop(int frame) {
  m_playing = false;
  enterFrame(clampFrame(frame));
}

void MovieClip::gotoAndPlay(const std::string& label) {
  // An unknown label leaves both the frame and the playing state as they were.
  if (int f = labelFrameOrWarn(label)) gotoAndPlay(f);
}

void MovieClip::gotoAndStop(const std::string& label) {
  if (int f = labelFrameOrWarn(label)) gotoAndStop(f);
}

// At the last frame this enters the same frame again, so its cues and script run once more.
void MovieClip::nextFrame() { gotoAndStop(std::min(m_frame + 1, totalFrames())); }
void MovieClip::prevFrame() { gotoAndStop(std::max(m_frame - 1, 1)); }

// Holds one script per frame; a second one replaces the first.
void MovieClip::addFrameScript(int frame, std::function<void()> fn) { m_scripts[frame] = std::move(fn); }

void MovieClip::advance(std::uint64_t tick) {
  // A clip that already entered a frame during this tick, such as through another clip's cue,
  // stays on it until the next tick. Single-frame clips stop here too, or they would rerun frame 1
  // every tick.
  if (!m_playing || totalFrames() <= 1 || m_enteredTick == tick) return;
  int next = m_frame >= totalFrames() ? 1 : m_frame + 1;
  enterFrame(next);
}

void MovieClip::enterFrame(int frame) {
  m_frame = frame;
  if (Stage* s = stage()) m_enteredTick = s->tickCount();
  std::uint64_t serial = ++m_enterSerial;
  auto keep = weak_from_this().lock();  // a cue may remove the last owner
  applyKeyframes(frame);
  runCues(frame);
  // A jump from a cue has already run the new frame's script inside the nested call, so the old
  // frame's script is dropped.
  if (serial != m_enterSerial) return;  // a cue jumped elsewhere
  auto it = m_scripts.find(frame);
  if (it != m_scripts.end()) {
    // Runs a copy, since the script may replace its own entry in m_scripts.
    auto fn = it->second;
    fn();
  }
}

void MovieClip::applyKeyframes(int frame) {
  if (!m_timeline) return;
  for (const Track& track : m_timeline->tracks) {
    if (track.keys.empty()) continue;
    DisplayObject* child = getChildByName(track.child);
    if (!child) continue;
    const Keyframe* at = nullptr;
    const Keyframe* next = nullptr;
    // Finds the last key at or before the frame, which relies on the keys being sorted by frame.
    for (size_t i = 0; i < track.keys.size(); ++i) {
      if (track.keys[i].frame <= frame) {
        at = &track.keys[i];
        next = i + 1 < track.keys.size() ? &track.keys[i + 1] : nullptr;
      }
    }
    if (!at) continue;
    // Between stepped keys nothing is re-applied, so code may move a child freely.
    bool onKey = at->frame == frame;
    bool inTween = at->tween && next && frame < next->frame;
    if (!onKey && !inTween) continue;
    // With keys at 10 and 20, frame 15 gives 0.5, or 0.75 at ease 1; x going from 0 to 100 is then
    // 75.
    double t = inTween ? eased(double(frame - at->frame) / (next->frame - at->frame), at->ease) : 0;
    auto value = [&](const std::optional<double>& a, const std::optional<double>& b, double& out) {
      // A property the key does not set keeps the child's own value; one that only the next key
      // lacks holds steady through the tween.
      if (!a) return;
      out = (inTween && b) ? lerp(*a, *b, t) : *a;
    };
    const KeyProps& p = at->props;
    const KeyProps empty;
    const KeyProps& q = inTween ? next->props : empty;
    value(p.x, q.x, child->x);
    value(p.y, q.y, child->y);
    value(p.scaleX, q.scaleX, child->scaleX);
    value(p.scaleY, q.scaleY, child->scaleY);
    value(p.rotation, q.rotation, child->rotation);
    value(p.alpha, q.alpha, child->alpha);
    if (p.visible) child->visible = *p.visible;
    if (p.color) {
      ColorTransform c = *p.color;
      if (inTween && q.color) {
        const ColorTransform& d = *q.color;
        c.redMultiplier = lerp(c.redMultiplier, d.redMultiplier, t);
        c.greenMultiplier = lerp(c.greenMultiplier, d.greenMultiplier, t);
        c.blueMultiplier = lerp(c.blueMultiplier, d.blueMultiplier, t);
        c.alphaMultiplier = lerp(c.alphaMultiplier, d.alphaMultiplier, t);
        c.redOffset = lerp(c.redOffset, d.redOffset, t);
        c.greenOffset = lerp(c.greenOffset, d.greenOffset, t);
        c.blueOffset = lerp(c.blueOffset, d.blueOffset, t);
        c.alphaOffset = lerp(c.alphaOffset, d.alphaOffset, t);
      }
      child->colorTransform = c;
    }
  }
}

void MovieClip::runCues(int frame) {
  if (!m_timeline) return;
  auto it = m_timeline->cues.find(frame);
  if (it == m_timeline->cues.end()) return;
  // The loop still steps through the old cue list after such a change, before the serial check
  // ends it.
  auto timeline = m_timeline;  // cues may replace the timeline
  std::uint64_t serial = m_enterSerial;
  for (const CueAction& a : it->second) {
    // Only a jump of this clip ends the list; sending a child clip to another frame lets the
    // remaining cues run.
    if (serial != m_enterSerial) return;
    DisplayObject* target = this;
    if (!a.target.empty()) {
      target = find(a.target);
      if (!target) {
        logWarn("clip '" + name + "' cue at frame " + std::to_string(frame) + ": no child '" + a.target + "'");
        continue;
      }
    }
    auto* clip = dynamic_cast<MovieClip*>(target);
    switch (a.kind) {
      case CueAction::Kind::Stop:
        if (clip) clip->stop();
        break;
      case CueAction::Kind::Play:
        if (clip) clip->play();
        break;
      case CueAction::Kind::Show: target->visible = true; break;
      case CueAction::Kind::Hide: target->visible = false; break;
      case CueAction::Kind::SetPosition:
        target->x = a.x;
        target->y = a.y;
        break;
      case CueAction::Kind::Remove: target->removeFromParent(); break;
      case CueAction::Kind::Call: target->callMethod(a.method); break;
      case CueAction::Kind::GotoAndPlay:
      case CueAction::Kind::GotoAndStop: {
        if (!clip) break;
        // A frame number takes precedence over the label, which is looked up in the target clip,
        // not in this one.
        int f = a.frame ? a.frame : clip->frameOfLabel(a.label);
        if (f == 0) {
          logWarn("clip '" + name + "' cue: no label '" + a.label + "'");
          break;
        }
        if (a.kind == CueAction::Kind::GotoAndPlay)
          clip->gotoAndPlay(f);
        else
          clip->gotoAndStop(f);
        break;
      }
    }
  }
}

}  // namespace platform
