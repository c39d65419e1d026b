/*
 * Times the two heavy jobs of the data layer: reading the master tables and writing a save. The
 * first makes a new Pro in every iteration and asks it for its tables. The second fills one
 * Savedata from a Pro before timing, then writes that same state again and again.
 */
#include <unistd.h>
#include <atomic>
#include <filesystem>

#include <benchmark/benchmark.h>

#include "data/Pro.h"
#include "data/Savedata.h"

namespace {

void ParseAllEightTables(benchmark::State& state) {
  for (auto _ : state) {
    Pro pro;
    benchmark::DoNotOptimize(pro.getAreaBukkenMasta(1));
    benchmark::DoNotOptimize(pro.getAreaCharMasta(1));
    benchmark::DoNotOptimize(pro.getMassComData());
    benchmark::DoNotOptimize(pro.getShopMasta());
    benchmark::DoNotOptimize(pro.getOfficeMasta());
    benchmark::DoNotOptimize(pro.getAtmMasta());
    benchmark::DoNotOptimize(pro.getSeikouritsuMasta());
  }
}
BENCHMARK(ParseAllEightTables)->Unit(benchmark::kMillisecond);

// A mid-game state: five kinds held, ten sales, a filled book.
void FullSave(benchmark::State& state) {
  auto folder = std::filesystem::temp_directory_path() / ("kano_save_bench_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  {
    // This block ends before the folder is removed, so the save and its store are gone by then.
    // Pro is declared first because Savedata is built on it and must go before it.
    Pro pro;
    auto so = platform::Store::open("bench", folder);
    Savedata sd(so, pro);
    for (int i = 1; i <= 5; ++i) sd.addBukkenData(pro.getSingleBukkenData(1, i), 3);
    auto chars = pro.getAreaCharMasta(1);
    // The modulo reuses characters when there are fewer than ten, and the empty test keeps it from
    // dividing by zero. The last argument runs 1 to 5 twice; with four characters, i = 9 takes
    // entry 1 and the value 5.
    for (int i = 0; i < 10 && !chars.empty(); ++i) {
      sd.setSellLog(chars[static_cast<std::size_t>(i) % chars.size()]->getDataIndex(), 1, 1 + i % 5);
    }
    for (int a = 1; a <= 8; ++a) {
      for (auto& b : pro.getAreaBukkenMasta(a)) sd.setContractLog(*b);
    }
    for (auto _ : state) benchmark::DoNotOptimize(sd._save());
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(FullSave)->Unit(benchmark::kMillisecond);

}  // namespace
