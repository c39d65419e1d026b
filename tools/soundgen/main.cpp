// soundgen RECIPE.json... OUT_DIR — writes OUT_DIR/<asset>.wav for each recipe.
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>

#include "recipe.h"
#include "render.h"
#include "wav.h"

// Exits with 2 on wrong usage and 1 when anything throws. Recipes are handled in turn, so a
// failure stops the rest but leaves the files already written.
int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: soundgen RECIPE.json... OUT_DIR\n");
    return 2;
  }
  const std::filesystem::path outDir = argv[argc - 1];
  try {
    std::filesystem::create_directories(outDir);
    const auto begin = std::chrono::steady_clock::now();
    for (int i = 1; i < argc - 1; ++i) {
      const auto recipe = soundgen::loadRecipe(argv[i]);
      soundgen::writeWav(outDir / (recipe.asset + ".wav"), soundgen::render(recipe), soundgen::kRate);
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - begin;
    // argc counts the program and OUT_DIR too, hence the minus 2. A single recipe prints nothing:
    // with argc 4 the line reports 2 sounds.
    if (argc > 3) std::printf("soundgen: %d sounds in %.2f s\n", argc - 2, took.count());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "soundgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
