#pragma once
// The application root: settings of the build and the owner of every
// service. Every scene is constructed with it and reaches the services here.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/movie_clip.h"

namespace platform {
class Store;
}
class AdManager;
class MyClickManager;
class SceneController;

class Main : public platform::MovieClip {
 public:
  // Money cap in units of 10,000 yen.
  static constexpr double INFINITY_MONEY = 999'999'999'999.0;
  // Multiplies the starting money and every property's buy and sell value.
  static constexpr int GameBairitsu = 1;
  static constexpr int appID = 88;
  static inline const std::string appName = "カノメリア";
  static inline const std::string appPrefix = "kanom";
  static inline const std::string vNo = "1.3.0";
  static constexpr int stageWidth = 640;
  static constexpr int stageHeight = 960;

  Main();
  ~Main() override;

  // The frame rate to run at; the scene controller's gate reads it.
  int fps = 24;
  int chudanFlg = 0;
  int displayWidth = stageWidth;
  int displaynHeight = stageHeight;

  std::shared_ptr<platform::Store> so;
  std::unique_ptr<AdManager> adManager;
  std::unique_ptr<SceneController> sceneController;
  std::unique_ptr<MyClickManager> myClickManager;
};
