/*
 * Compares a loaded symbol with what the game code declares about it and turns each mismatch into
 * one line of text. Child paths are looked up on a freshly built instance, labels, frame count and
 * cue frames in the symbol's own timeline, and method names in the cues of the whole built tree.
 */
#include "platform/clip/clip_contract.h"

#include <algorithm>
#include <set>

namespace platform {
namespace {
void collectCalls(DisplayObject* o, std::set<std::string>& out) {
  // Calls made by nested clips count too, so an inner clip's cue can satisfy the outer symbol's
  // contract.
  if (auto* clip = dynamic_cast<MovieClip*>(o); clip && clip->timeline())
    for (auto& [frame, actions] : clip->timeline()->cues)
      for (auto& a : actions)
        if (a.kind == CueAction::Kind::Call) out.insert(a.method);
  if (o->isContainer())
    for (auto& c : static_cast<Container*>(o)->children()) collectCalls(c.get(), out);
}
}  // namespace

std::vector<std::string> checkContract(ClipLibrary& library, const ClipContract& c) {
  std::vector<std::string> errors;
  // Has to return here: timelineOf gives null for an unknown symbol, and t is dereferenced below.
  if (!library.has(c.symbol)) {
    errors.push_back(c.symbol + ": no such symbol in the clip library");
    return errors;
  }
  auto clip = library.instantiatePlain(c.symbol);
  auto t = library.timelineOf(c.symbol);
  if (t->totalFrames < c.minFrames)
    errors.push_back(c.symbol + ": has " + std::to_string(t->totalFrames) + " frames, needs at least " +
                     std::to_string(c.minFrames));
  for (auto& path : c.children)
    if (!clip->find(path)) errors.push_back(c.symbol + ": no child '" + path + "'");
  for (auto& label : c.labels)
    if (!t->frameOfLabel(label)) errors.push_back(c.symbol + ": no label '" + label + "'");
  for (int f : c.cueFrames)
    if (!t->cues.count(f)) errors.push_back(c.symbol + ": no cue at frame " + std::to_string(f));
  std::set<std::string> calls;
  collectCalls(clip.get(), calls);
  for (auto& m : c.methods)
    if (!calls.count(m)) errors.push_back(c.symbol + ": no cue calls '" + m + "'");
  return errors;
}

}  // namespace platform
