#pragma once
// What a playtest run was asked for, from its command line and the options
// line a script may carry ("# options: ..." as its first line).
#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

struct PlaytestOptions {
  std::string script;
  std::uint32_t seed = 1;
  std::filesystem::path store;  // empty: a fresh store, removed afterwards
  bool demoScenes = false;
  // A failed line is reported and the script goes on (for sanitizer runs on odd saves).
  bool keepGoing = false;
  std::vector<std::string> presets;  // KEY=VALUE written to the store before the start
  std::string serviceHost;           // the maker's service for this run ("" : the build's)
  bool fakeService = false;          // start the loopback service and use it
  int screenWidth = 0;               // a phone's screen in pixels (0: the desktop build)
  int screenHeight = 0;

  static constexpr const char* usage =
      "usage: playtest SCRIPT [--seed N] [--store DIR] [--set KEY=VALUE]... [--demo-scenes] [--keep-going] "
      "[--service-host HOST | --fake-service] [--screen WxH]";

  // The options, or what is wrong with the arguments.
  static std::variant<PlaytestOptions, std::string> parse(std::vector<std::string> args);
};
