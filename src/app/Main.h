#pragma once
// The application root: settings of the build and the owner of every
// service. Every scene is constructed with it and reaches the services here.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "data/Money.h"
#include "platform/display/movie_clip.h"

namespace platform {
class Runtime;
class Store;
}  // namespace platform
class Ad;
class AdManager;
class MyClickManager;
class MyDB;
class MyMovie;
class MyTweet;
class ZqPushIOS;
class Pro;
class Savedata;
class SaveNotice;
class SceneController;
class Setting_pop;
class SoundMaster;

// What the executable (or a test) decides about this run.
struct MainConfig {
  // Where the local stores live; empty: the platform's default folder.
  std::filesystem::path storeFolder;
  // Registers the scene classes this build has with the controller.
  std::function<void(SceneController&)> registerScenes;
  // The first scene of the run, and where a long absence returns to.
  std::string firstScene = "FictionScene";
  std::string titleScene = "TitleScene";
  // Where a business day goes once it has closed: the hub.
  std::string closedDayScene = "StandbyScene";
  // The maker's service host for this run ("127.0.0.1:8080"); unset keeps
  // the build's setting, empty means none: nothing is sent.
  std::optional<std::string> domain;
};

class Main : public platform::MovieClip {
 public:
  static constexpr double INFINITY_MONEY = Money::INFINITY_MONEY;
  static constexpr int GameBairitsu = Money::GameBairitsu;
  static constexpr int appID = 88;
  static inline const std::string appName = "カノメリア";
  static inline const std::string appPrefix = "kanom";
  static inline const std::string vNo = "1.3.0";
  static inline const std::string push_client_id = "1";
  static constexpr int stageWidth = 640;
  static constexpr int stageHeight = 960;
  // The frame rate the drawn content is made for.
  static constexpr int CONTENT_FPS = 24;

  // The maker's service hosts, fixed by the build (empty: no service).
  const std::string domain;
  const std::string push_domain;
  const std::string push_app_id;
  // The host fragment of the outside ad network's id-sync service, whose
  // navigations stay inside the own overlays' web views.
  static inline const std::string idSyncHost = "idsync.";

  // The bare root for tests of scenes and the controller: no service is built.
  Main();
  // The whole start-up, with the root already on the runtime's stage (as the
  // outermost clip is when the app starts). The runtime outlives Main.
  static std::shared_ptr<Main> create(platform::Runtime& runtime, MainConfig config);
  Main(platform::Runtime& runtime, MainConfig config);
  ~Main() override;

  // The frame rate to run at; the scene controller's gate reads it.
  int fps = 24;
  int chudanFlg = 0;
  int displayWidth = stageWidth;
  int displaynHeight = stageHeight;
  bool ExtraNativeWidthViewFlg() const { return displaynHeight - stageHeight >= 90; }
  // Half the extra visible height: tops move up by it, bottoms down.
  double layoutOffset() const { return (displaynHeight - stageHeight) / 2.0; }

  std::shared_ptr<platform::Store> so;
  std::unique_ptr<AdManager> adManager;
  std::shared_ptr<Ad> ad_fotter, ad_rectan_600, ad_rectan_450, ad_feed1, ad_feed2, ad_wide;
  std::unique_ptr<SceneController> sceneController;
  std::unique_ptr<MyClickManager> myClickManager;
  std::unique_ptr<Pro> pro;
  std::unique_ptr<Savedata> savedata;
  std::unique_ptr<SoundMaster> soundMaster;
  std::shared_ptr<Setting_pop> setting_pop;
  // The app services; the bare root of tests has none of them.
  std::unique_ptr<MyTweet> myTW;
  std::unique_ptr<MyMovie> myMovie;
  std::unique_ptr<MyDB> myDB;

  platform::Runtime* runtime() const { return m_runtime; }
  const MainConfig& config() const { return m_config; }

  std::shared_ptr<Setting_pop> call_setting_pop();
  void close_setting_pop() {}
  bool sinsaCheck();
  // Opens the store-review page; `review` becomes 1 only when the browser opened.
  void _review();
  void call_zengamen_ok() {}
  void call_zengamen_ng();
  void call_zengamen_stop(bool flg);
  void call_appJisha_stop(bool flg);
  // Shares a text with the video link, by the road the device offers.
  void shareForMovie(const std::string& text);
  // Asks for the video link while the opening has been seen and none came yet.
  void askMovieUrl();

  // Lifecycle events, as the platform delivers them.
  void onActivate();
  void onDeactivate();
  void onExiting();

 private:
  void startUp();
  // Tells the player, over every screen, that the old save was kept aside.
  void showSaveNotice(const std::filesystem::path& keptAs);
  void startServices();
  // Builds a push registration; kept until it has nothing more to send.
  bool registerPush();

  platform::Runtime* m_runtime = nullptr;
  MainConfig m_config;
  std::vector<std::uint64_t> m_lifecycleListeners;
  std::shared_ptr<SaveNotice> m_saveNotice;
  std::vector<std::unique_ptr<ZqPushIOS>> m_pushRegistrations;
};
