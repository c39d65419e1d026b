/*
 * Adds script commands that watch, check and tap through the tutorial overlay, sharing one
 * TutorialRun that is filled at launch. In a guided run the commands look the overlay up afresh in
 * the current scene, compare it with what the script expects and then tap. In a returning run a
 * frame handler notes the first scene in which an overlay shows, and the commands report that note
 * instead. A command returns an empty string when it held, else a sentence saying what was wrong.
 */
#include "TutorialCommands.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

#include "GameCommands.h"
#include "app/Main.h"
#include "app/SceneController.h"
#include "common/SoundMaster.h"
#include "day/GumbleScene.h"
#include "platform/display/movie_clip.h"
#include "platform/store/store.h"
#include "tutorial/Tutorial_pop.h"
#include "tutorial/TutorialWalk.h"

namespace {
using Args = std::vector<std::string>;
using platform::DisplayObject;
using platform::Rect;

// Shared by the command closures and the frame handler through a shared_ptr, so it lives as long
// as one of them does. The two pointers are borrowed: the runtime and the root must outlive the
// commands.
struct TutorialRun {
  platform::Runtime* runtime = nullptr;
  Main* root = nullptr;
  // From the store at launch: a new player's run shows the tutorial.
  bool guided = true;
  // The returning run: where an overlay first showed, if one did.
  std::string seenAt;
};

// Null and off-stage objects count as not shown. The walk goes up to the root because one
// invisible ancestor hides everything under it, whatever the object's own flag says.
bool shownOnStage(const DisplayObject* o) {
  if (!o || !o->stage()) return false;
  for (; o; o = o->parent())
    if (!o->visible) return false;
  return true;
}

// Null when there is no scene, when the scene has no such child, or when the child is of another
// type. The scene controller itself must exist already.
Tutorial_pop* overlay(const TutorialRun& run) {
  auto* scene = run.root->sceneController->currentScene();
  return scene ? dynamic_cast<Tutorial_pop*>(scene->find("tutorial_pop")) : nullptr;
}

Tutorial_pop* shownOverlay(const TutorialRun& run) {
  auto* t = overlay(run);
  return shownOnStage(t) ? t : nullptr;
}

// The current scene is searched first, so its object wins over one of the same path elsewhere on
// the stage.
DisplayObject* resolve(const TutorialRun& run, const std::string& path) {
  if (auto* scene = run.root->sceneController->currentScene())
    if (auto* o = scene->find(path)) return o;
  return run.runtime->stage().find(path);
}

// The newest start of any sound effect; a larger id means a new play.
platform::ChannelId latestEffect(Main& root) {
  // Stays 0 if none of the listed effects is found. Callers take this before and after a tap: an
  // unchanged value means that the tap started no effect.
  platform::ChannelId latest = 0;
  for (const auto& r : SoundMaster::effects())
    if (auto* s = root.soundMaster->manager().se(r.name)) latest = std::max(latest, s->channel().id());
  return latest;
}

std::string noOverlaySeen(const TutorialRun& run) {
  return run.seenAt.empty() ? "" : "the tutorial showed in " + run.seenAt + " though it is done";
}

std::string pageOf(const Tutorial_pop& t) {
  auto s = t.scenario();
  return std::string(s ? TutorialWalk::nameOf(*s) : "no scenario") + " page " + std::to_string(t.page());
}

std::string expectPage(TutorialRun& run, const Args& args) {
  if (args.size() < 2) return "tutorial-page takes SCENARIO PAGE [MAX]";
  if (!run.guided) return noOverlaySeen(run);
  // Without MAX the page is checked once and no frame is run. With MAX 3 it is checked up to four
  // times, with three steps in between.
  int max = args.size() > 2 ? std::atoi(args[2].c_str()) : 0;
  std::string want = args[0] + " page " + args[1];
  for (int i = 0;; ++i) {
    auto* t = shownOverlay(run);
    // A page seen while the scene is still changing does not count yet; the loop goes on waiting.
    if (t && !run.root->sceneController->changing() && pageOf(*t) == want) return "";
    if (i >= max) return "the tutorial shows " + (t ? pageOf(*t) : std::string("nothing")) + ", expected " + want;
    run.runtime->step();
  }
}

// PATH, if given, is what a returning player taps at that moment instead.
std::string tapDialog(TutorialRun& run, const Args& args) {
  if (!run.guided) {
    // Without a PATH there is nothing to tap in the returning run, so the command ends here even
    // when no overlay was seen.
    if (auto problem = noOverlaySeen(run); !problem.empty() || args.empty()) return problem;
    auto* instead = resolve(run, args[0]);
    if (!shownOnStage(instead)) return args[0] + " does not show";
    tapAt(*run.runtime, *instead);
    return "";
  }
  auto* t = shownOverlay(run);
  if (!t) return "no tutorial page shows";
  // A page with an arrow moves on by its control, so such a page belongs to tap-guided.
  if (t->yajirushiTarget()) return "the page points its arrow at a control; the dialog waits for it";
  auto before = latestEffect(*run.root);
  tapAt(*run.runtime, *t->find("_dialog"));
  if (latestEffect(*run.root) == before) return "the dialog's tap made no sound";
  return "";
}

std::string overlapText(const char* what, const Rect& a, const char* under, const Rect& b) {
  char buf[200];
  std::snprintf(buf, sizeof buf, "%s (%.0f,%.0f %.0fx%.0f) lies under %s (%.0f,%.0f %.0fx%.0f)", what, a.x, a.y,
                a.width, a.height, under, b.x, b.y, b.width, b.height);
  return buf;
}

// The arrow's drawing, also on its hidden frames of the blink.
Rect arrowRect(const Tutorial_pop& t, const platform::Stage& stage) {
  auto* clip = t.find("yajirushi");
  auto* shape = clip && clip->isContainer() ? static_cast<platform::Container*>(clip)->find("arrow") : nullptr;
  return shape ? shape->getBounds(&stage) : Rect{};
}

// Runs from the cheapest fact to the final one: the arrow's target, the dialog over the target,
// the dialog over the arrow, then a hit test. Targets are compared by identity, so a PATH naming a
// child of the guided control fails.
std::string checkGuided(const TutorialRun& run, Tutorial_pop& t, DisplayObject& target, const std::string& path) {
  if (t.yajirushiTarget() != &target) {
    auto* other = t.yajirushiTarget();
    return "the arrow points at " + (other ? other->name : std::string("nothing")) + ", not at " + path;
  }
  auto& stage = run.runtime->stage();
  Rect dialog = t.find("_dialog")->getBounds(&stage);
  Rect aim = target.getBounds(&stage);
  if (!dialog.intersected(aim).empty()) return overlapText(path.c_str(), aim, "the dialog", dialog);
  // The shell game marks its cup without the arrow.
  if (auto* arrow = dynamic_cast<platform::MovieClip*>(t.find("yajirushi")); arrow && arrow->isPlaying()) {
    Rect a = arrowRect(t, stage);
    if (!dialog.intersected(a).empty()) return overlapText("the arrow", a, "the dialog", dialog);
  }
  // The hit may be a part inside the control, so its ancestors are searched for the target.
  // Something lying on top belongs to another branch and is named in the message.
  DisplayObject* hit = stage.hitTarget(aim.x + aim.width / 2, aim.y + aim.height / 2);
  for (DisplayObject* p = hit; p; p = p->parent())
    if (p == &target) return "";
  return "a tap at the centre of " + path + " reaches " + (hit ? hit->name : std::string("nothing"));
}

// Both kinds of run end in the same tap, which keeps one script in step for them; only the checks
// before it differ.
std::string tapGuided(TutorialRun& run, const Args& args) {
  if (args.size() != 1) return "tap-guided takes PATH";
  auto* target = resolve(run, args[0]);
  if (!target) return "no " + args[0];
  if (run.guided) {
    auto* t = shownOverlay(run);
    if (!t) return "no tutorial page shows";
    if (auto problem = checkGuided(run, *t, *target, args[0]); !problem.empty()) return problem;
    std::printf("  guided to %s on %s\n", args[0].c_str(), pageOf(*t).c_str());
  } else if (auto problem = noOverlaySeen(run); !problem.empty()) {
    return problem;
  }
  tapAt(*run.runtime, *target);
  return "";
}

std::string tapGated(TutorialRun& run, const Args& args) {
  if (args.size() != 1) return "tap-gated takes PATH";
  if (!run.guided) return noOverlaySeen(run);
  auto* t = shownOverlay(run);
  auto* control = resolve(run, args[0]);
  if (!t || !t->yajirushiTarget()) return "the tutorial guides no control now";
  if (!control) return "no " + args[0];
  if (control == t->yajirushiTarget()) return args[0] + " is the guided control";
  auto& scenes = *run.root->sceneController;
  auto* scene = scenes.currentScene();
  // The scene, the guided control and the newest effect are noted before the tap, then compared
  // after five frames, so that a delayed reaction is caught too.
  auto* guided = t->yajirushiTarget();
  auto before = latestEffect(*run.root);
  tapAt(*run.runtime, *control);
  for (int i = 0; i < 5; ++i) run.runtime->step();
  // This comes before the arrow's check because t was found in the old scene and should not be
  // read once that scene has been replaced.
  if (scenes.currentScene() != scene || scenes.changing()) return "the tap on " + args[0] + " changed the scene";
  if (latestEffect(*run.root) != before) return "the tap on " + args[0] + " made a sound";
  if (t->yajirushiTarget() != guided) return "the tap on " + args[0] + " moved the tutorial on";
  return "";
}

// The flag as the save on disk holds it: VALUE for a new player, 1 for a returning one.
std::string expectFlag(const TutorialRun& run, const Args& args) {
  if (args.size() != 2) return "tutorial-flag takes KEY VALUE";
  long want = run.guided ? std::atol(args[1].c_str()) : 1;
  auto& so = *run.root->so;
  // Here -1 stands for a missing key, so that it can be told from a stored 0 in the message.
  long held = so.has(args[0]) ? static_cast<long>(so.readInt(args[0])) : -1;
  if (held != want) return args[0] + " is " + (held < 0 ? std::string("missing") : std::to_string(held)) +
                           ", expected " + std::to_string(want);
  // A step done is flushed at once; a default waits for the next flush.
  if (want != 1) return "";
  // The values above come from the store in memory; savedValues is what shows whether the 1 was
  // flushed as well.
  auto saved = so.savedValues();
  if (!saved || !saved->contains(args[0]) || saved->at(args[0]).toInt() != 1)
    return args[0] + " is 1 but not saved yet";
  return "";
}

// Borrows the game's own tap-cup command to lose on purpose, then gives the overlay five frames to
// react before looking at it.
std::string support(TutorialRun& run, const std::function<std::string(const Args&)>& tapCup) {
  if (!run.guided) return noOverlaySeen(run);
  if (auto problem = tapCup({"wrong"}); !problem.empty()) return problem;
  for (int i = 0; i < 5; ++i) run.runtime->step();
  auto* g = dynamic_cast<GumbleScene*>(run.root->sceneController->currentScene());
  auto* t = shownOverlay(run);
  if (!g || !t) return "no support page after a wrong cup";
  auto* pages = t->findAs<platform::MovieClip>("_dialog._gumble");
  // The expected page is looked up by its frame label, so adding or moving pages in the clip does
  // not break the check.
  int supportPage = pages ? pages->frameOfLabel(Tutorial_pop::GUMBLE_SUPPORT) : 0;
  if (pageOf(*t) != "Gumble page " + std::to_string(supportPage)) return "after a wrong cup the tutorial shows " + pageOf(*t);
  if (t->yajirushiTarget() != g->cup(g->correctNo)) return "the support page does not aim at the winning cup";
  return "";
}
}  // namespace

void addTutorialCommands(platform::ScriptHooks& hooks, platform::Runtime& runtime, Main& root) {
  auto run = std::make_shared<TutorialRun>();
  run->runtime = &runtime;
  run->root = &root;
  // Read once, so a new player's run stays guided even after the script finishes the tutorial. No
  // store, or any value but 1, counts as a new player.
  run->guided = !(root.so && root.so->readInt(TutorialFlags::ALL) == 1);
  if (!run->guided)
    runtime.stage().addFrameHandler(run.get(), [run] {
      // The first sighting is kept, as it names the scene where the trouble began. The controller
      // is tested because frames may run before it exists.
      if (!run->seenAt.empty() || !run->root->sceneController) return;
      if (shownOverlay(*run)) run->seenAt = run->root->sceneController->currentClass();
    });
  std::printf("  %s\n", run->guided ? "a new player: the tutorial guides" : "the tutorial is done: no overlay may show");
  hooks.commands["tutorial-page"] = [run](const Args& a) { return expectPage(*run, a); };
  hooks.commands["tutorial-next"] = [run](const Args& a) { return tapDialog(*run, a); };
  hooks.commands["tap-guided"] = [run](const Args& a) { return tapGuided(*run, a); };
  hooks.commands["tutorial-flag"] = [run](const Args& a) { return expectFlag(*run, a); };
  hooks.commands["tap-gated"] = [run](const Args& a) { return tapGated(*run, a); };
  // Registered after the game's own commands: the support page comes of its wrong cup.
  auto tapCup = hooks.commands.at("tap-cup");
  // The closure keeps its own copy of tap-cup, and the at() above throws if that command is not
  // registered yet.
  hooks.commands["tutorial-support"] = [run, tapCup](const Args&) { return support(*run, tapCup); };
}
