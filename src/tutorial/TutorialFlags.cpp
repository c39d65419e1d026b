/*
 * Keeps the tutorial's flags in the store; without a store nothing is written and every flag reads
 * as not done.
 */
#include "tutorial/TutorialFlags.h"

#include <utility>

#include "platform/store/store.h"

void TutorialFlags::writeDefaults() const {
  if (!m_store) return;
  static const std::pair<const char*, int> defaults[] = {
      {TITLE, 0}, {STANDBY, 0}, {SEARCH, 0}, {WAIT, 0},   {SELL, 0},
      {ANGRY, 0}, {GAME, 0},    {GUMBLE, 0}, {HENSAI, 1}, {ALL, 0}};
  for (auto [key, value] : defaults)
    if (!m_store->has(key)) m_store->set(key, platform::Value(value));
}

bool TutorialFlags::done(const char* key) const { return m_store && m_store->readInt(key) == 1; }

void TutorialFlags::finish(const char* key) const {
  if (!m_store) return;
  m_store->set(key, platform::Value(1));
  m_store->flush();
}

bool TutorialFlags::allScenariosDone() const {
  // WAIT, SELL and ANGRY are not asked for: they mark sections within the Game scenario.
  for (auto* key : {TITLE, STANDBY, GAME, SEARCH, HENSAI, GUMBLE})
    if (!done(key)) return false;
  return true;
}
