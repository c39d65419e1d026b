#pragma once
// Plays a small script against a headless runtime, the way a player would:
// ticks, taps on named objects, presses at points, suspending the app. Used
// by tools/playtest and the end-to-end tests.
//
// Commands (one per line, '#' starts a comment):
//   ticks N                      run N frames
//   tap PATH                     press and release at the centre of a named object
//                                (dotted path from the current scene, else from the stage)
//   press X Y | release X Y | move X Y    pointer at a stage point
//   wait-scene NAME [MAX]        run frames until NAME is the current, started scene (default 2400)
//   wait-visible PATH [MAX]      run frames until PATH exists and is visible on the stage
//   expect-store KEY VALUE       compare a value of the store in memory (numbers compare as numbers)
//   expect-saved KEY VALUE       the same, read back from the save on disk (what a restart would load)
//   expect-visible PATH | expect-hidden PATH
//   expect-text PATH TEXT        the text a field shows (the rest of the line, spaces kept)
//   screenshot FILE              draw the stage and write a PNG
//   suspend | resume             the app loses or regains the foreground
//   advance-clock SECONDS        time passes without frames (the app is away)
//   list-taps                    print the paths of the tappable objects that show, and whether
//                                a tap at their centre reaches them or something covers them
//   repeat N ... end             run the lines between N times (blocks nest)
//   quit                         stop the script here
#include <functional>
#include <map>
#include <vector>
#include <iosfwd>
#include <optional>
#include <string>

#include "platform/runtime/runtime.h"
#include "platform/store/value.h"

namespace platform {

struct ScriptHooks {
  // The scene the player looks at, for relative paths and wait-scene.
  std::function<DisplayObject*()> currentScene;
  std::function<std::string()> currentSceneName;
  // Whether the current scene has been started (its cover opened).
  std::function<bool()> sceneStarted;
  std::function<std::optional<Value>(const std::string& key)> storeValue;
  // The value as the save on disk holds it now.
  std::function<std::optional<Value>(const std::string& key)> savedValue;
  // Commands a tool adds for its own game (words after the command name);
  // return an empty string on success or what failed.
  std::map<std::string, std::function<std::string(const std::vector<std::string>& args)>> commands;
};

class ScriptDriver {
 public:
  ScriptDriver(Runtime& runtime, ScriptHooks hooks, std::ostream& out);
  // When set, a failed line is reported and the script goes on; the run
  // then ends with 0 however many lines failed (it is the run that counts).
  void setKeepGoing(bool keepGoing) { m_keepGoing = keepGoing; }
  // Returns 0 when every line ran and every expectation held, else 1.
  int runText(const std::string& script, const std::string& origin);
  int runFile(const std::string& path);

 private:
  struct Line {
    int no;
    std::string text;
    std::size_t blockEnd;  // for a repeat: the index of its end
  };
  bool runBlock(const std::vector<Line>& lines, std::size_t from, std::size_t to, const std::string& origin,
                bool& quit);
  bool runLine(const std::string& line, int lineNo, const std::string& origin, bool& quit);
  bool expectValue(const std::vector<std::string>& w, const std::string& line, int lineNo, const std::string& origin);
  void listTaps();
  DisplayObject* resolve(const std::string& path);
  bool fail(const std::string& origin, int lineNo, const std::string& what);
  void runTicks(int n);

  Runtime& m_runtime;
  ScriptHooks m_hooks;
  std::ostream& m_out;
  // Pass and count of each repeat being run, outermost first, for failures.
  std::vector<std::pair<int, int>> m_passes;
  bool m_keepGoing = false;
  int m_failures = 0;
};

}  // namespace platform
