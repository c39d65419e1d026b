#pragma once
// The drawn content: one JSON file per symbol in assets/clips/, each with its
// size, frames, labels, children, keyframes and cues. Symbols are
// instantiated by name; a symbol bound to a game class is built as that class.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/movie_clip.h"

namespace platform {

struct ChildSpec;

class ClipLibrary {
 public:
  // Builds a display object from a child's JSON description (kinds other than
  // the built-in shape, bitmap, clip and container, e.g. "text").
  using KindBuilder = std::function<std::shared_ptr<DisplayObject>(const std::string& jsonText)>;
  // Checks such a description when its file loads: each problem is a field
  // and what is wrong with it, and any problem keeps the symbol out.
  using KindProblems = std::vector<std::pair<std::string, std::string>>;
  using KindChecker = std::function<KindProblems(const std::string& jsonText)>;
  using ClassFactory = std::function<std::shared_ptr<MovieClip>()>;

  static ClipLibrary& instance();

  // Loads every *.json below dir. Returns the errors found ("file: symbol: field: problem");
  // a broken file is skipped, never a crash.
  std::vector<std::string> loadDirectory(const std::string& dir);
  // Loads one symbol from JSON text; `origin` names it in error messages.
  std::vector<std::string> loadText(const std::string& jsonText, const std::string& origin);

  bool has(const std::string& symbol) const { return m_symbols.count(symbol) > 0; }
  std::vector<std::string> symbols() const;

  // A new instance (of the bound class, if any). An unknown symbol gives an
  // empty clip and a log line.
  std::shared_ptr<MovieClip> instantiate(const std::string& symbol);
  // Builds a symbol's children and timeline into an existing clip (a game
  // class's constructor does this for its own symbol).
  void buildInto(MovieClip& clip, const std::string& symbol);

  // Starts decoding every picture the symbol's instance will show (its own
  // and its clips'), so that building it later waits for none of them. An
  // unknown symbol readies nothing.
  void preloadPictures(const std::string& symbol) const;

  // The drawn content alone, without any bound class (for checks and tools).
  std::shared_ptr<MovieClip> instantiatePlain(const std::string& symbol);

  void registerKind(const std::string& kind, KindBuilder builder, KindChecker checker = {});
  void bindClass(const std::string& symbol, ClassFactory factory);

  // For contract checks: the timeline and the child paths a fresh instance has.
  std::shared_ptr<const Timeline> timelineOf(const std::string& symbol) const;

  void clear();

 private:
  struct Symbol;
  std::shared_ptr<DisplayObject> buildChild(const ChildSpec& spec, int depth);
  void buildChildren(Container& into, const std::vector<ChildSpec>& specs, int depth);
  void preloadChildren(const std::vector<ChildSpec>& specs, std::vector<std::string>& symbolsSeen) const;

  std::map<std::string, std::shared_ptr<Symbol>> m_symbols;
  std::map<std::string, KindBuilder> m_kinds;
  std::map<std::string, KindChecker> m_checkers;
  std::map<std::string, ClassFactory> m_classes;
  bool m_plainBuild = false;
};

}  // namespace platform
