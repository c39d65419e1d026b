#pragma once
// The tutorial's progress in the local store: one integer flag per scenario
// or section, 0 until it is finished once.
#include <memory>
#include <string>

namespace platform {
class Store;
}

class TutorialFlags {
 public:
  static constexpr const char* TITLE = "title_compFlg";
  static constexpr const char* STANDBY = "standby_compFlg";
  static constexpr const char* SEARCH = "search_compFlg";
  static constexpr const char* WAIT = "wait_compFlg";
  static constexpr const char* SELL = "sell_compFlg";
  static constexpr const char* ANGRY = "angry_compFlg";
  static constexpr const char* GAME = "game_compFlg";
  static constexpr const char* GUMBLE = "gumble_compFlg";
  static constexpr const char* HENSAI = "hensai_compFlg";
  static constexpr const char* ALL = "tutorialCompFlg";

  explicit TutorialFlags(std::shared_ptr<platform::Store> store) : m_store(std::move(store)) {}

  // Writes each missing key with its default; the next flush of the store saves them.
  void writeDefaults() const;
  bool done(const char* key) const;
  // Sets the flag to 1 and flushes at once.
  void finish(const char* key) const;
  // The six scenario flags are all 1.
  bool allScenariosDone() const;

 private:
  std::shared_ptr<platform::Store> m_store;
};
