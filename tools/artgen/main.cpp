// artgen: draws every bitmap of the game into <out>/bitmaps, or lays one group
// of them out on a labelled contact sheet for looking them over.
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "catalog.h"
#include "draw.h"
#include "sheet.h"

namespace fs = std::filesystem;

namespace {

// Font and rasteriser caches live until exit; dropping them keeps the
// sanitizer build's leak check about our own allocations.
void releaseLibraryCaches() {
  // The font map goes first because it holds cairo fonts, and cairo's reset requires that no cairo
  // object is still in use. Fontconfig closes last since the font map relies on it.
  pango_cairo_font_map_set_default(nullptr);
  cairo_debug_reset_static_data();
  FcFini();
}

int usage() {
  std::fprintf(stderr,
               "usage: artgen --out <dir> --art <recipes> [--master <bukkenMasta.txt>] [--only <prefix>]\n"
               "       artgen --sheet customers|offices|properties <out.png> --art <recipes>\n"
               "              [--in <bitmap root>]...\n");
  return 2;
}

}  // namespace

int run(int argc, char** argv) {
  artgen::Inputs in;
  std::string out, only, sheetGroup, sheetOut;
  std::vector<std::string> roots;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the following argument and moves i past it. A flag at the end of the line yields an
    // empty string, which the checks on artDir, sheetGroup and out treat as not given.
    auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "--out") out = next();
    else if (a == "--art") in.artDir = next();
    else if (a == "--master") in.masterPath = next();
    else if (a == "--only") only = next();
    else if (a == "--in") roots.push_back(next());
    else if (a == "--sheet") {
      sheetGroup = next();
      sheetOut = next();
    } else return usage();
  }
  if (in.artDir.empty()) return usage();
  try {
    // A sheet group takes precedence over --out, so no bitmaps are written in that mode.
    if (!sheetGroup.empty()) {
      if (roots.empty()) return usage();
      return artgen::writeSheet(sheetGroup, sheetOut, artgen::catalog(in), roots) ? 0 : 1;
    }
    if (out.empty()) return usage();
    fs::create_directories(fs::path(out) / "bitmaps");
    int written = 0;
    for (const artgen::Picture& pic : artgen::catalog(in)) {
      // rfind from position 0 can match only at the start, which makes this a prefix test: "of"
      // selects "office" but not "roof".
      if (!only.empty() && pic.name.rfind(only, 0) != 0) continue;
      artgen::Image img(pic.width, pic.height);
      pic.draw(img.cr());
      if (!img.save((fs::path(out) / "bitmaps" / (pic.name + ".png")).string())) {
        std::fprintf(stderr, "artgen: cannot write %s\n", pic.name.c_str());
        return 1;
      }
      ++written;
    }
    std::printf("artgen: %d pictures\n", written);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "artgen: %s\n", e.what());
    return 1;
  }
  return 0;
}

// run() has returned before the caches are dropped, so its images and their cairo contexts are
// already destroyed by then.
int main(int argc, char** argv) {
  int rc = run(argc, argv);
  releaseLibraryCaches();
  return rc;
}
