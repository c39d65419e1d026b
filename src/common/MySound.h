#pragma once
// One registered sound with its own playback state. Repeats are left to the
// mixer (plays and loop start), so they are sample-exact; the passes it
// reports come back through onSoundEvent and keep loop_cnt and playFlg.
#include <string>

#include "platform/sound/sound_event.h"
#include "platform/sound/sound_system.h"

class MySound {
 public:
  static constexpr double kMaxVolume = 2.5;

  MySound(platform::SoundSystem& system, std::string asset, double startTime, int loops, double defVol,
          bool preload, bool off);

  // A start from outside: cuts a play still running and gives the full
  // number of plays again, even after a play that ended on its own.
  void _play();
  void _stop();
  void _chudan();
  // Only a suspended sound resumes, at its stop position.
  void _rePlay();
  void setOff(bool off);

  // Events of other plays are ignored.
  void onSoundEvent(const platform::SoundEvent& event);

  const std::string& asset() const { return m_asset; }
  double startTime() const { return m_startTime; }
  int loops() const { return m_loops; }
  double defVol() const { return m_defVol; }
  int playFlg() const { return m_playFlg; }
  int chudanFlg() const { return m_chudanFlg; }
  int offFlg() const { return m_offFlg; }
  int loop_cnt() const { return m_loopCnt; }
  double chudan_position() const { return m_chudanPosition; }
  // The current play, for tests and diagnostics; empty before the first start.
  const platform::SoundChannel& channel() const { return m_channel; }

 private:
  void start(double fromMs);
  float currentGain() const;

  platform::SoundSystem& m_system;
  std::string m_asset;
  double m_startTime;
  int m_loops;
  double m_defVol;
  int m_playFlg = 0;
  int m_chudanFlg = 0;
  int m_offFlg = 0;
  int m_loopCnt = 0;
  double m_chudanPosition = -1;
  platform::SoundChannel m_channel;
};
