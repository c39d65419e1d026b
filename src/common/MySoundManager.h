#pragma once
// The tables of effects and music and the rules of playing them: one
// current music track, effects side by side, sound off per kind.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/MySound.h"

class MySoundManager {
 public:
  explicit MySoundManager(platform::SoundSystem& system) : m_system(system) {}

  // An empty name or one already registered in its table is ignored.
  void addSE(const std::string& name, const std::string& asset, double startTime, int loops, double vol,
             bool preload);
  void addBGM(const std::string& name, const std::string& asset, double startTime, int loops, double vol,
              bool preload);

  // Decodes a track in the background, ready for its first play.
  void preloadBGM(const std::string& name);
  // Preloads the track and keeps it decoded while the hold lives (a scene's
  // own music, played again after a popup's); null for a name that is not registered.
  [[nodiscard]] platform::SoundLibrary::Hold holdBGM(const std::string& name);
  // The current track is left as it is, sounding or suspended.
  void playBGM(const std::string& name);
  void stopBGM();
  void chudanBGM();
  void rePlayBGM();

  void playSE(const std::string& name);
  void stopSE(const std::string& name);
  void stopSEAll();
  void chudanSEAll();
  void rePlaySEAll();

  void volOffBGM();
  void volOffSE();
  void volOnBGM();
  void volOnSE();

  void onSoundEvents(const std::vector<platform::SoundEvent>& events);

  const std::string& nowBGM() const { return m_nowBGM; }
  // Null for a name that is not registered.
  MySound* se(const std::string& name) { return find(mySoundSEArr, name); }
  MySound* bgm(const std::string& name) { return find(mySoundBGMArr, name); }
  size_t seCount() const { return mySoundSEArr.size(); }
  size_t bgmCount() const { return mySoundBGMArr.size(); }

 private:
  // In registration order; the tables are small, a scan is enough.
  using Table = std::vector<std::pair<std::string, std::unique_ptr<MySound>>>;

  static MySound* find(Table& table, const std::string& name);
  void add(Table& table, bool off, const std::string& name, const std::string& asset, double startTime, int loops,
           double vol, bool preload);
  MySound* lookup(Table& table, const std::string& name, const char* kind);
  // Newly registered sounds take the kind's current setting.
  static void switchKind(Table& table, bool& kindOff, bool off);

  platform::SoundSystem& m_system;
  Table mySoundSEArr;
  Table mySoundBGMArr;
  std::string m_nowBGM;
  // The current track stays decoded while it is suspended.
  platform::SoundLibrary::Hold m_nowHold;
  bool m_seOff = false;
  bool m_bgmOff = false;
};
