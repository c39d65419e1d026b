#include "app/Main.h"

#include "ads/AdManager.h"
#include "ads/InterAdMC.h"
#include "app/MainShori.h"
#include "app/SaveNotice.h"
#include "app/SceneController.h"
#include "app/Setting_pop.h"
#include "common/MyClickManager.h"
#include "common/MyUtil.h"
#include "common/SoundMaster.h"
#include "data/Pro.h"
#include "data/Savedata.h"
#include "platform/clip/clip_library.h"
#include "platform/core/log.h"
#include "platform/device/app_lifecycle.h"
#include "platform/device/device.h"
#include "platform/net/url.h"
#include "platform/runtime/runtime.h"
#include "platform/store/store.h"
#include "services/MyDB.h"
#include "services/MyMovie.h"
#include "services/MyTweet.h"
#include "services/ZqPushIOS.h"

Main::Main() : domain(KANO_DOMAIN), push_domain(KANO_PUSH_DOMAIN), push_app_id("qz-" + appPrefix) { name = "Main"; }

Main::Main(platform::Runtime& runtime, MainConfig config)
    : domain(config.domain.value_or(KANO_DOMAIN)),
      push_domain(KANO_PUSH_DOMAIN),
      push_app_id("qz-" + appPrefix),
      m_runtime(&runtime),
      m_config(std::move(config)) {
  name = "Main";
}

std::shared_ptr<Main> Main::create(platform::Runtime& runtime, MainConfig config) {
  auto main = std::make_shared<Main>(runtime, std::move(config));
  runtime.stage().addChild(main);
  main->startUp();
  return main;
}

void Main::startUp() {
  platform::Runtime& runtime = *m_runtime;
  // 1. The local store first: everything after reads or writes it.
  so = m_config.storeFolder.empty() ? platform::Store::open(appName)
                                    : platform::Store::open(appName, m_config.storeFolder);
  myDB = std::make_unique<MyDB>(runtime.http());
  myMovie = std::make_unique<MyMovie>(runtime.http());
  // 2. The stage and the visible area.
  MainShori::_constract(*this);
  // A save that could not be read is told on whatever screen is up, now or
  // at the flush that moves it aside.
  so->onMovedAside([this](const std::filesystem::path& keptAs) { showSaveNotice(keptAs); });
  // 3. The app's comings and goings.
  auto& life = platform::AppLifecycle::instance();
  m_lifecycleListeners = {
      life.addListener(platform::AppEvent::Activate, [this] { onActivate(); }),
      life.addListener(platform::AppEvent::Deactivate, [this] { onDeactivate(); }),
      life.addListener(platform::AppEvent::Exiting, [this] { onExiting(); }),
  };
  // 5. The ad layer: the interstitial counts idle time in frames of fps, so the stage comes first.
  adManager = std::make_unique<AdManager>(*this, domain, appID, appPrefix, vNo);
  adManager->useJishaZengamen();
  auto& clips = platform::ClipLibrary::instance();
  adManager->useJishaWall(clips.instantiate("JishaHikei"), clips.instantiate("JishaCloseBtn"), clips.instantiate("JishaTitle"));
  adManager->useInterAdMC();
  adManager->interAdMC->setSceneChangeDispCnt(7);
  adManager->interAdMC->setSceneChangeDispSec(120);
  adManager->interAdMC->setHouchiDispSec(120);
  ad_fotter = adManager->addFotter();
  ad_rectan_600 = adManager->addRectangle(600);
  ad_rectan_450 = adManager->addRectangle(450);
  ad_feed1 = adManager->addInFeed(600, 120, "0D0906", "FFFFFF");
  ad_feed2 = adManager->addInFeed(600, 120, "B7BCB5", "32211D");
  ad_wide = adManager->addNativeWide(150, "000000", "FFFFFF");
  // 6. Scene switching.
  sceneController = std::make_unique<SceneController>(*this, *adManager);
  sceneController->setPushRegistrar([this] { return registerPush(); });
  if (m_config.registerScenes) m_config.registerScenes(*sceneController);
  sceneController->set_fps_ok_per(80);
  sceneController->set_fps_ok_sec(0.25);
  // 7. No interstitial before the opening has been seen once.
  bool opSeen = so->readInt("op") == 1;
  adManager->interAdMC->setSceneChangeOn(opSeen);
  adManager->interAdMC->setHouchiOn(opSeen);
  adManager->interAdMC->setChudanFukkiOn(opSeen);
  // 8. Taps, master data, game state (it reads the debt table), sound, settings.
  myTW = std::make_unique<MyTweet>(domain, appName, appPrefix);
  myClickManager = std::make_unique<MyClickManager>(-0.3);
  pro = std::make_unique<Pro>();
  savedata = std::make_unique<Savedata>(so, *pro);
  soundMaster = std::make_unique<SoundMaster>(runtime.sound(), *so);
  runtime.setSoundEventSink([this](const std::vector<platform::SoundEvent>& e) { soundMaster->onSoundEvents(e); });
  setting_pop = std::make_shared<Setting_pop>(*this);
  // 9. First run: these flags and the game state's defaults reach the disk together.
  if (so->readInt("ini") == 0) {
    so->set("ini", platform::Value(1));
    so->set("op", platform::Value(0));
    so->set("ed", platform::Value(0));
    so->set("review", platform::Value(0));
    so->flush();
  }
  // 10. Until the service has taken it, every start reports the install.
  if (so->readInt("install") == 0) {
    bool ios = platform::Device::current().manufacturer().find("iOS") != std::string::npos;
    myDB->_install(domain, appPrefix, so, ios ? 1 : 2);
  }
  // 11. The first scene.
  sceneController->toScene(m_config.firstScene);
}

// The controller goes first: its scenes may still reach the other services.
Main::~Main() {
  for (auto id : m_lifecycleListeners) platform::AppLifecycle::instance().removeListener(id);
  if (so) so->onMovedAside({});
  if (m_saveNotice) m_saveNotice->removeFromParent();
  sceneController.reset();
  // Scenes and popups still on the display go while the services exist.
  removeChildren();
}

void Main::showSaveNotice(const std::filesystem::path& keptAs) {
  platform::logWarn("the player is told that the save was kept as " + keptAs.string());
  if (m_saveNotice) m_saveNotice->removeFromParent();
  m_saveNotice = std::make_shared<SaveNotice>(keptAs.filename().string());
  m_saveNotice->x = stageWidth / 2.0;
  m_saveNotice->y = 24 - layoutOffset();
  // On the stage above this root, so no scene or cover put up later hides it.
  m_runtime->stage().addChild(m_saveNotice);
}

std::shared_ptr<Setting_pop> Main::call_setting_pop() { return setting_pop; }

void Main::shareForMovie(const std::string& text) {
  if (myTW) myTW->_send_for_movie(text, myMovie ? myMovie->movie_url : "");
}

void Main::askMovieUrl() {
  if (myMovie && so && so->readInt("op") == 1 && myMovie->movie_url.empty()) myMovie->_get_movie_url(domain, appID);
}

bool Main::registerPush() {
  std::erase_if(m_pushRegistrations, [](const auto& z) { return z->done(); });
  auto z = std::make_unique<ZqPushIOS>(push_app_id, push_client_id, push_domain, m_runtime->http());
  bool prompted = z->_regist();
  if (!z->done()) m_pushRegistrations.push_back(std::move(z));
  return prompted;
}

bool Main::sinsaCheck() { return adManager && adManager->sinsaCheck(); }

void Main::_review() {
  std::string url = platform::Url::build("http", domain, "/api_v1/review.php", {{"app_id", std::to_string(appID)}});
  if (!MyUtil::webOpen(url)) {
    platform::logInfo("review page not opened");
    return;
  }
  if (so->readInt("review") < 1) so->set("review", platform::Value(1));
}

void Main::call_zengamen_ng() { adManager->_adActiveAll(); }
void Main::call_zengamen_stop(bool) { adManager->_adActiveAll(); }
void Main::call_appJisha_stop(bool) { adManager->_adActiveAll(); }

void Main::onDeactivate() { MainShori::_chudan(*this); }

void Main::onActivate() {
  if (chudanFlg == 0) return;
  if (so->readInt("review") == 1) {
    so->set("review", platform::Value(2));
    setting_pop->after_review();
  }
  chudanFlg = 0;
  MainShori::resumeStage(*this);
  MainShori::_active(*this);
}

void Main::onExiting() { MainShori::_exit(*this); }
