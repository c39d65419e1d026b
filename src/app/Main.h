#pragma once
// The application root: settings of the build and, once it is built, the
// owner of every service.
#include <cstdint>
#include <string>

class Main {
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
};
