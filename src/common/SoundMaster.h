/*
 * Ties the name constants, the table row type and the forwarding calls together: a screen passes a
 * constant, the call hands it unchanged to the manager held here, and the constructor has already
 * registered that name there. Music and effects have separate calls for playing, stopping and
 * volume. Apart from that manager the class holds no state.
 */
#pragma once
// The app's one sound service: registers every named sound and forwards
// each call to its MySoundManager. Screens pass the constants below.
#include <span>
#include <string>
#include <vector>

#include "common/MySoundManager.h"
#include "platform/store/store.h"

class SoundMaster {
 public:
  // The strings are the keys used at registration; the tables use these same constants, so
  // changing a string here changes both sides together. Some share a key: SE_WIN plays what
  // SE_CLICK plays, SE_LOSE what SE_FAILED plays, SE_PAPER what SE_TRUSH plays.
  static constexpr const char* SE_CLICK = "click";
  static constexpr const char* SE_WIN = "click";
  static constexpr const char* SE_FAILED = "ng";
  static constexpr const char* SE_LOSE = "ng";
  static constexpr const char* SE_TRUSH = "trush";
  static constexpr const char* SE_PAPER = "trush";
  static constexpr const char* SE_CASHER = "casher";
  static constexpr const char* SE_POWERUP = "powerup";
  static constexpr const char* SE_BATTLE = "battle";
  static constexpr const char* SE_STAMP = "stamp";
  static constexpr const char* SE_FLY = "fly";
  static constexpr const char* SE_ALERT = "alert";
  static constexpr const char* SE_CONSTRUCT = "construct";
  static constexpr const char* SE_NOTICE = "notice";
  static constexpr const char* SE_COMPLETE = "comp";
  static constexpr const char* SE_TEL = "telephone";
  static constexpr const char* SE_PHONE_UP = "pickup";
  static constexpr const char* SE_SHUFFLE = "cut";
  static constexpr const char* SE_BASH = "bash";
  static constexpr const char* SE_BONUS = "bonus";
  static constexpr const char* SE_BOX_OPEN = "box_open";
  static constexpr const char* SE_SHOCK = "e1";
  static constexpr const char* SE_DOOR = "e4";
  static constexpr const char* SE_KUSUDAMA = "e5";
  static constexpr const char* SE_DRUMROLL = "e6";
  static constexpr const char* SE_HANDCLAP = "e7";
  static constexpr const char* SE_FLIP = "e8";
  static constexpr const char* SE_WRITE = "e9";
  static constexpr const char* SE_LIGHTSTAMP = "e10";
  static constexpr const char* SE_DECIDE = "e11";
  static constexpr const char* SE_TAPE = "tape";

  // These keys differ from those of the effects: "b_lose" and "b_win" carry a prefix, and "e2" and
  // "e3" are the numbers the effects skip between "e1" and "e4".
  static constexpr const char* BGM_GAME = "game";
  static constexpr const char* BGM_HENSAI = "repay";
  static constexpr const char* BGM_STANDBY = "standby";
  static constexpr const char* BGM_RESULT = "result";
  static constexpr const char* BGM_TITLE = "title";
  static constexpr const char* BGM_ZOUSETSU = "zousetsu";
  static constexpr const char* BGM_LIST = "list";
  static constexpr const char* BGM_ZUKAN = "zukan";
  static constexpr const char* BGM_MASCOM = "mascom";
  static constexpr const char* BGM_WAIRO = "wairo";
  static constexpr const char* BGM_GUMBLE = "gumble";
  static constexpr const char* BGM_SEARCH = "search";
  static constexpr const char* BGM_LOSE = "b_lose";
  static constexpr const char* BGM_WIN = "b_win";
  static constexpr const char* BGM_OP = "e2";
  static constexpr const char* BGM_ED = "e3";

  // Music starts for this many plays: endless in practice.
  static constexpr int kBgmPlays = 30000;

  // One row of a sound table, its fields in the argument order of addSE() and addBGM(). The
  // pointers own nothing; the tables point them at string literals.
  struct Registration {
    const char* name;
    const char* asset;
    double startTime;
    int loops;
    double volume;
    bool preload;
  };
  // In the order of registration.
  static std::span<const Registration> effects();
  static std::span<const Registration> music();

  // Reads the store's `soundNg` once: 1 switches both kinds off.
  SoundMaster(platform::SoundSystem& system, const platform::Store& store);

  void preloadBGM(const std::string& name) { m_manager.preloadBGM(name); }
  // The caller must keep the result: a discarded Hold would be destroyed at the end of the
  // statement.
  [[nodiscard]] platform::SoundLibrary::Hold holdBGM(const std::string& name) { return m_manager.holdBGM(name); }
  void playBGM(const std::string& name) { m_manager.playBGM(name); }
  void stopBGM() { m_manager.stopBGM(); }
  void chudanBGM() { m_manager.chudanBGM(); }
  void rePlayBGM() { m_manager.rePlayBGM(); }
  void playSE(const std::string& name) { m_manager.playSE(name); }
  void stopSE(const std::string& name) { m_manager.stopSE(name); }
  void stopSEAll() { m_manager.stopSEAll(); }
  void chudanSEAll() { m_manager.chudanSEAll(); }
  void rePlaySEAll() { m_manager.rePlaySEAll(); }
  // The constructor uses these four as well, setting both kinds alike; afterwards BGM and SE can
  // be switched separately.
  void volOffBGM() { m_manager.volOffBGM(); }
  void volOffSE() { m_manager.volOffSE(); }
  void volOnBGM() { m_manager.volOnBGM(); }
  void volOnSE() { m_manager.volOnSE(); }

  // Main hands over the runtime's sound events here.
  void onSoundEvents(const std::vector<platform::SoundEvent>& events) { m_manager.onSoundEvents(events); }

  // The same manager the calls above use; the reference is valid as long as this object lives.
  MySoundManager& manager() { return m_manager; }

 private:
  MySoundManager m_manager;
};
