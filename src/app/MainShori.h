#pragma once
// The steps that touch the platform's application: stage set-up, suspend,
// resume with the 15-minute rule, and exit.
class Main;

class MainShori {
 public:
  static constexpr int RETURN_TO_TITLE_SEC = 900;

  static void _constract(Main& main);
  static void _chudan(Main& main);
  static void _active(Main& main);
  static void _exit(Main& main);
  // Keep-awake on and the saved frame rate back, before the resume steps.
  static void resumeStage(Main& main);
  // The visible area in design units for a screen of x by y pixels.
  static void computeVisibleArea(Main& main, int x, int y, bool desktopBuild);
};
