/*
 * Fits the stage to the screen and carries the app through suspend, resume and exit. Suspending
 * halts ads, sound and the current scene, stores the wall time in seconds and sets the frame rate
 * to 0. On resume, resumeStage runs before _active, which compares the stored time with the clock
 * to choose between the title scene and carrying on.
 */
#include "app/MainShori.h"

#include <limits>

#include "ads/AdManager.h"
#include "app/Main.h"
#include "app/SceneController.h"
#include "common/SoundMaster.h"
#include "platform/device/device.h"
#include "platform/runtime/runtime.h"
#include "platform/store/store.h"
#include "platform/time/clock.h"

// Keeps the design size along one axis and extends the other: 1536 by 2048 pixels gives 720 by 960
// units, 1080 by 1920 gives 640 by 1137 with the fraction cut off. A zero or negative size leaves
// 640 by 960.
void MainShori::computeVisibleArea(Main& main, int x, int y, bool desktopBuild) {
  const int W = Main::stageWidth, H = Main::stageHeight;
  main.displayWidth = W;
  main.displaynHeight = H;
  // Cross products compare the two ratios exactly, and long long keeps them from overflowing.
  if (x > 0 && y > 0 && static_cast<long long>(y) * W != static_cast<long long>(x) * H) {
    if (static_cast<long long>(y) * W < static_cast<long long>(x) * H)
      main.displayWidth = static_cast<int>(static_cast<double>(x) / y * H);
    else
      main.displaynHeight = static_cast<int>(static_cast<double>(y) / x * W);
  }
  // The desktop build shows the design area whatever the monitor.
  if (desktopBuild) {
    main.displayWidth = W;
    main.displaynHeight = H;
  }
}

void MainShori::_constract(Main& main) {
  main.fps = Main::CONTENT_FPS;
  if (auto* rt = main.runtime()) rt->setFrameRate(main.fps);
  auto& device = platform::Device::current();
  device.setKeepAwake(true);
  auto screen = device.screenResolution();
  computeVisibleArea(main, screen.width, screen.height, device.isDesktopBuild());
}

void MainShori::_chudan(Main& main) {
  // Read before chudanFlg is set below, or every suspend would look like a repeated one.
  bool wasRunning = main.chudanFlg == 0;
  platform::Device::current().setKeepAwake(false);
  main.chudanFlg = 1;
  main.adManager->_adChudanAll();
  main.soundMaster->chudanBGM();
  main.soundMaster->chudanSEAll();
  main.sceneController->_chudan();
  main.so->set("lastAppData", platform::Value(platform::currentClock().wallMs() / 1000));
  main.so->flush();
  if (wasRunning && main.runtime()) {
    // A second deactivation keeps the rate saved by the first.
    main.fps = static_cast<int>(main.runtime()->frameRate());
    main.runtime()->setFrameRate(0);
  }
}

void MainShori::resumeStage(Main& main) {
  platform::Device::current().setKeepAwake(true);
  if (main.runtime()) main.runtime()->setFrameRate(main.fps);
}

void MainShori::_active(Main& main) {
  // A stored time of any size (a broken or hand-edited save) must not overflow.
  std::int64_t away = 0;
  if (__builtin_sub_overflow(platform::currentClock().wallMs() / 1000, main.so->readInt("lastAppData"), &away))
    away = std::numeric_limits<std::int64_t>::max();
  // A stored time in the future makes the difference negative, so play carries on; exactly 900
  // seconds already goes to the title.
  if (away >= RETURN_TO_TITLE_SEC) {
    main.adManager->interAdMC->clear();
    main.soundMaster->stopBGM();
    main.soundMaster->stopSEAll();
    main.adManager->_adStopAll();
    main.adManager->zengamenCnt = 0;
    main.sceneController->toScene(main.config().titleScene);
    return;
  }
  main.soundMaster->rePlayBGM();
  main.soundMaster->rePlaySEAll();
  main.sceneController->_active();
  // The permission prompt caused this absence, so the return uses up the count and starts no ads.
  if (main.sceneController->pushCnt > 0) {
    main.sceneController->pushCnt = 0;
    return;
  }
  auto& ads = *main.adManager;
  if (!ads._is_disp_jishaZengamen() && !ads._is_disp_jishaWall() && !ads._is_disp_interAdMC()) ads._adActiveAll();
  if (!ads._is_disp_jishaZengamen() && ads.interAdMC->getChudanFukkiOn()) ads._start_interAdMC();
}

void MainShori::_exit(Main& main) {
  main.so->flush();
  if (main.runtime()) main.runtime()->requestQuit(0);
}
