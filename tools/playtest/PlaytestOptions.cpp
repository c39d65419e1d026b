/*
 * Turns the command line of a playtest run, plus the options a script carries, into a
 * PlaytestOptions or a message saying what is wrong. parse() goes over the arguments twice: the
 * first pass finds the script and appends its words to the list, the second reads the whole list
 * in order.
 */
#include "PlaytestOptions.h"

#include <cstdio>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {
bool takesValue(const std::string& flag) {
  // Both passes rely on this list: a flag missing here would have its value taken for the script,
  // and args[++i] could read past the end.
  return flag == "--seed" || flag == "--store" || flag == "--set" || flag == "--service-host" || flag == "--screen";
}

// The words of the script's options line, or none.
std::vector<std::string> scriptOptions(const std::string& script) {
  std::ifstream in(script);
  std::string first;
  // A file that cannot be read leaves the line empty and so gives no options.
  std::getline(in, first);
  const std::string tag = "# options:";
  std::vector<std::string> out;
  if (first.rfind(tag, 0) != 0) return out;
  std::istringstream words(first.substr(tag.size()));
  for (std::string w; words >> w;) out.push_back(w);
  return out;
}
}  // namespace

std::variant<PlaytestOptions, std::string> PlaytestOptions::parse(std::vector<std::string> args) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i].rfind("--", 0) == 0) {
      if (takesValue(args[i])) ++i;
      continue;
    }
    // The command line comes first, so it can add to what the script asks.
    auto extra = scriptOptions(args[i]);
    // A later value replaces an earlier one, so --seed 3 on the command line and --seed 7 in the
    // script give 7.
    args.insert(args.end(), extra.begin(), extra.end());
    break;
  }
  PlaytestOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (takesValue(a) && i + 1 >= args.size()) return a + " takes a value\n" + usage;
    if (a == "--seed") {
      char* end = nullptr;
      const std::string& v = args[++i];
      unsigned long n = std::strtoul(v.c_str(), &end, 10);
      // strtoul accepts a minus sign and wraps, hence the test for '-'; 12x is refused because end
      // stops at the x.
      if (v.empty() || *end != '\0' || v[0] == '-') return "--seed takes a whole number, not " + v;
      o.seed = static_cast<std::uint32_t>(n);
    } else if (a == "--store") {
      o.store = args[++i];
    } else if (a == "--set") {
      if (args[i + 1].find('=') == std::string::npos) return "--set takes KEY=VALUE, not " + args[i + 1];
      o.presets.push_back(args[++i]);
    } else if (a == "--service-host") {
      o.serviceHost = args[++i];
    } else if (a == "--screen") {
      const std::string& v = args[++i];
      int w = 0, h = 0;
      char tail = 0;
      // The %c catches anything after the height: 1080x1920 converts two items, 1080x1920p
      // converts three and is refused.
      if (std::sscanf(v.c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < 100 || h < 100 || w > 8000 || h > 8000)
        return "--screen takes WIDTHxHEIGHT in pixels, not " + v;
      o.screenWidth = w;
      o.screenHeight = h;
    } else if (a == "--fake-service") {
      o.fakeService = true;
    } else if (a == "--demo-scenes") {
      o.demoScenes = true;
    } else if (a == "--keep-going") {
      o.keepGoing = true;
    } else if (a.rfind("--", 0) == 0) {
      return "unknown option " + a + "\n" + usage;
    } else if (o.script.empty()) {
      o.script = a;
    } else {
      return std::string(usage);
    }
  }
  if (o.script.empty()) return std::string(usage);
  return o;
}
