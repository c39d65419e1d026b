#pragma once
// Where the mixer's samples go. A phone port replaces only this: the mixer,
// the library and the events stay as they are. Created, updated and destroyed
// on the main thread.
namespace platform {

class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  // Once per main-loop pass, before the mixer's events are polled. Outputs
  // that follow running time without a device advance the mixer here.
  virtual void update() = 0;
  // True when a real audio device consumes the mix.
  virtual bool hasDevice() const = 0;
  // True when the mix only moves in update(), on running time: then nobody
  // mixes while the main loop sleeps, and the loop must wake for a sound's end itself.
  virtual bool mixesInUpdate() const { return false; }
};

}  // namespace platform
