#pragma once
// Turns SIGTERM and SIGINT into a request that the main loop picks up.
// The handler only sets an atomic flag and writes one byte to a pipe, both
// safe inside a signal handler; everything else happens on the main thread.
namespace platform {

class SignalWatcher {
 public:
  // Installs the handlers; calling it again changes nothing. False if the
  // handlers could not be installed.
  static bool install();
  // Puts back the handlers that were there before install().
  static void uninstall();
  // A signal arrived and nobody has taken it yet.
  static bool pending();
  // Clears the request and says whether there was one.
  static bool take();
  // Becomes readable when a signal arrives, for loops that wait on
  // descriptors; -1 before install().
  static int wakeFd();
};

}  // namespace platform
