/*
 * Holds two constant tables of sounds and feeds them, effects first, to the sound manager when the
 * service is built. After that the stored mute setting is applied once, through the same volume
 * calls the screens can use. For this class to register a sound, it needs a row here under its
 * constant's name.
 */
#include "common/SoundMaster.h"

namespace {

using R = SoundMaster::Registration;
constexpr int kB = SoundMaster::kBgmPlays;

// Columns follow Registration: name, asset, startTime, loops, volume, preload. Constants with the
// same string share a row: SE_WIN and SE_CLICK are both "click", so only one is listed. Volumes
// may exceed 1, as SE_STAMP does with 1.8. SE_TEL has 10000 loops, so in practice it needs a stop
// call to end it.
constexpr R kEffects[] = {
    {SoundMaster::SE_CLICK, "ClickSound", 50, 1, 0.5, true},
    {SoundMaster::SE_FAILED, "ClickNGSound", 50, 1, 0.6, true},
    {SoundMaster::SE_TRUSH, "TrushSound", 0, 1, 0.5, false},
    {SoundMaster::SE_CASHER, "MoneySound", 0, 1, 0.3, true},
    {SoundMaster::SE_POWERUP, "PowerUpSound", 0, 1, 0.3, false},
    {SoundMaster::SE_BATTLE, "BattleSound", 0, 1, 0.6, true},
    {SoundMaster::SE_STAMP, "StampSound", 0, 1, 1.8, true},
    {SoundMaster::SE_FLY, "SpringSound", 0, 1, 0.6, true},
    {SoundMaster::SE_ALERT, "AlertSound", 0, 1, 0.5, false},
    {SoundMaster::SE_CONSTRUCT, "ConstructSound", 0, 2, 0.6, false},
    {SoundMaster::SE_NOTICE, "NoticeSound", 0, 1, 2.0, false},
    {SoundMaster::SE_COMPLETE, "CompSound", 0, 1, 1.0, false},
    {SoundMaster::SE_TEL, "TelSound", 0, 10000, 1.0, false},
    {SoundMaster::SE_PHONE_UP, "PickupSound", 0, 1, 1.0, false},
    {SoundMaster::SE_SHUFFLE, "CutSound", 80, 1, 2.0, true},
    {SoundMaster::SE_BASH, "BashSound", 20, 1, 0.7, true},
    {SoundMaster::SE_BONUS, "BonusSound", 0, 1, 1.0, false},
    {SoundMaster::SE_BOX_OPEN, "BoxOpenSound", 0, 1, 1.0, false},
    {SoundMaster::SE_SHOCK, "E1Sound", 0, 1, 1.0, false},
    {SoundMaster::SE_DOOR, "E4Sound", 0, 1, 1.0, false},
    {SoundMaster::SE_KUSUDAMA, "E5Sound", 0, 1, 1.0, false},
    {SoundMaster::SE_DRUMROLL, "E6Sound", 0, 1, 1.0, false},
    {SoundMaster::SE_HANDCLAP, "E7Sound", 0, 1, 1.0, false},
    {SoundMaster::SE_FLIP, "E8Sound", 0, 1, 1.0, false},
    {SoundMaster::SE_WRITE, "E9Sound", 0, 1, 1.0, false},
    {SoundMaster::SE_LIGHTSTAMP, "E10Sound", 0, 1, 1.0, false},
    {SoundMaster::SE_DECIDE, "E11Sound", 0, 1, 1.0, false},
    {SoundMaster::SE_TAPE, "TapeSound", 0, 1, 1.0, false},
};

// Each row takes kB plays and leaves preload false, so a track wanted early has to be asked for by
// name, as with preloadBGM().
constexpr R kMusic[] = {
    {SoundMaster::BGM_GAME, "OfficeSound", 95, kB, 0.7, false},
    {SoundMaster::BGM_HENSAI, "RepaySound", 85, kB, 0.8, false},
    {SoundMaster::BGM_STANDBY, "StandbySound", 125, kB, 0.5, false},
    {SoundMaster::BGM_RESULT, "ResultSound", 100, kB, 0.4, false},
    {SoundMaster::BGM_TITLE, "TitleSound", 100, kB, 0.5, false},
    {SoundMaster::BGM_ZOUSETSU, "ZousetsuSound", 110, kB, 0.7, false},
    {SoundMaster::BGM_LIST, "ListSound", 220, kB, 0.8, false},
    {SoundMaster::BGM_ZUKAN, "ZukanSound", 98, kB, 1.2, false},
    {SoundMaster::BGM_MASCOM, "MascomSound", 110, kB, 0.5, false},
    {SoundMaster::BGM_WAIRO, "WairoSound", 50, kB, 0.6, false},
    {SoundMaster::BGM_GUMBLE, "GumbleSound", 172, kB, 0.5, false},
    {SoundMaster::BGM_SEARCH, "SearchSound", 103, kB, 0.7, false},
    {SoundMaster::BGM_LOSE, "LoseSound", 112, kB, 0.7, false},
    {SoundMaster::BGM_WIN, "WinSound", 174, kB, 0.5, false},
    {SoundMaster::BGM_OP, "E2Sound", 140, kB, 0.7, false},
    {SoundMaster::BGM_ED, "E3Sound", 100, kB, 0.7, false},
};

}  // namespace

// Both spans view constant arrays of static lifetime, so they can be kept for as long as the
// program runs.
std::span<const SoundMaster::Registration> SoundMaster::effects() { return kEffects; }
std::span<const SoundMaster::Registration> SoundMaster::music() { return kMusic; }

SoundMaster::SoundMaster(platform::SoundSystem& system, const platform::Store& store) : m_manager(system) {
  for (const auto& r : kEffects) m_manager.addSE(r.name, r.asset, r.startTime, r.loops, r.volume, r.preload);
  for (const auto& r : kMusic) m_manager.addBGM(r.name, r.asset, r.startTime, r.loops, r.volume, r.preload);
  // Just the value 1 mutes; any other reading switches both kinds on. The setting is read here and
  // not written back.
  if (store.readInt("soundNg") == 1) {
    volOffBGM();
    volOffSE();
  } else {
    volOnBGM();
    volOnSE();
  }
}
