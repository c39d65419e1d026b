/*
 * Routes play, stop, suspend and resume calls by name to sounds in two tables, one for effects and
 * one for music. Music has a single current track, remembered by name together with a hold on its
 * decoded data; effects run independently of each other. Each kind's off flag is kept here as well
 * as in its sounds, so sounds added later start with the same setting.
 */
#include "common/MySoundManager.h"

#include "platform/core/log.h"

MySound* MySoundManager::find(Table& table, const std::string& name) {
  for (auto& [key, sound] : table)
    if (key == name) return sound.get();
  return nullptr;
}

// The logging form of find(), for names given by a caller. The current track is looked up with
// find() instead, as having none is normal.
MySound* MySoundManager::lookup(Table& table, const std::string& name, const char* kind) {
  MySound* sound = find(table, name);
  if (!sound) platform::logWarn(std::string("sound: no ") + kind + " named '" + name + "'");
  return sound;
}

void MySoundManager::add(Table& table, bool off, const std::string& name, const std::string& asset,
                         double startTime, int loops, double vol, bool preload) {
  if (name.empty() || find(table, name)) return;
  table.emplace_back(name, std::make_unique<MySound>(m_system, asset, startTime, loops, vol, preload, off));
}

void MySoundManager::addSE(const std::string& name, const std::string& asset, double startTime, int loops,
                           double vol, bool preload) {
  add(mySoundSEArr, m_seOff, name, asset, startTime, loops, vol, preload);
}

void MySoundManager::addBGM(const std::string& name, const std::string& asset, double startTime, int loops,
                            double vol, bool preload) {
  add(mySoundBGMArr, m_bgmOff, name, asset, startTime, loops, vol, preload);
}

void MySoundManager::preloadBGM(const std::string& name) {
  if (MySound* track = lookup(mySoundBGMArr, name, "music")) m_system.library().preload(track->asset());
}

platform::SoundLibrary::Hold MySoundManager::holdBGM(const std::string& name) {
  MySound* track = lookup(mySoundBGMArr, name, "music");
  if (!track) return nullptr;
  auto hold = m_system.library().hold(track->asset());
  m_system.library().preload(track->asset());
  return hold;
}

// The new track is looked up before the old one is stopped, so an unknown name leaves the current
// music playing.
void MySoundManager::playBGM(const std::string& name) {
  if (name == m_nowBGM) return;
  MySound* next = lookup(mySoundBGMArr, name, "music");
  if (!next) return;
  if (MySound* current = find(mySoundBGMArr, m_nowBGM)) current->_stop();
  m_nowBGM = name;
  // Replacing the hold also lets go of the previous track's.
  m_nowHold = m_system.library().hold(next->asset());
  next->_play();
}

void MySoundManager::stopBGM() {
  if (MySound* current = find(mySoundBGMArr, m_nowBGM)) current->_stop();
  m_nowBGM.clear();
  m_nowHold.reset();
}

// The name and the hold stay, so playBGM() with the same name does nothing while suspended;
// rePlayBGM() is what resumes it.
void MySoundManager::chudanBGM() {
  if (MySound* current = find(mySoundBGMArr, m_nowBGM)) current->_chudan();
}

void MySoundManager::rePlayBGM() {
  if (MySound* current = find(mySoundBGMArr, m_nowBGM)) current->_rePlay();
}

void MySoundManager::playSE(const std::string& name) {
  if (MySound* sound = lookup(mySoundSEArr, name, "effect")) sound->_play();
}

void MySoundManager::stopSE(const std::string& name) {
  if (MySound* sound = lookup(mySoundSEArr, name, "effect")) sound->_stop();
}

void MySoundManager::stopSEAll() {
  for (auto& [key, sound] : mySoundSEArr) sound->_stop();
}

// Only playing effects are suspended. Marking an idle one would make rePlaySEAll() start a sound
// that was not running.
void MySoundManager::chudanSEAll() {
  for (auto& [key, sound] : mySoundSEArr)
    if (sound->playFlg()) sound->_chudan();
}

// Can be called on every effect, because _rePlay() ignores those not suspended.
void MySoundManager::rePlaySEAll() {
  for (auto& [key, sound] : mySoundSEArr) sound->_rePlay();
}

void MySoundManager::switchKind(Table& table, bool& kindOff, bool off) {
  kindOff = off;
  for (auto& [key, sound] : table) sound->setOff(off);
}

void MySoundManager::volOffBGM() { switchKind(mySoundBGMArr, m_bgmOff, true); }
void MySoundManager::volOffSE() { switchKind(mySoundSEArr, m_seOff, true); }
void MySoundManager::volOnBGM() { switchKind(mySoundBGMArr, m_bgmOff, false); }
void MySoundManager::volOnSE() { switchKind(mySoundSEArr, m_seOff, false); }

// Events carry a channel, not a name, so each is offered to every sound and the one owning that
// channel takes it.
void MySoundManager::onSoundEvents(const std::vector<platform::SoundEvent>& events) {
  for (const auto& event : events) {
    for (auto& [key, sound] : mySoundSEArr) sound->onSoundEvent(event);
    for (auto& [key, sound] : mySoundBGMArr) sound->onSoundEvent(event);
  }
}
