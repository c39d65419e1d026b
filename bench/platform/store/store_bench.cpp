/*
 * Times a full flush of a store filled to the size and shape of a real save, in a fresh temporary
 * folder. The data is written into the store once; the timed loop then changes one value and
 * flushes.
 */
#include <stdlib.h>

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/store/store.h"

using platform::Store;
using platform::Value;

namespace {

// Gives small values from 0 to 2 in a repeating pattern: seed 1 starts 1, 2, 0, 1.
Value numbers(int count, int seed) {
  auto list = Value::list();
  for (int i = 0; i < count; ++i) list.asList()->push_back((i * 7 + seed) % 3);
  return list;
}

// About the game's own store: its scalars, flag lists, the collection book
// (two tables of 9 x 20) and a few long lists.
void fillLikeTheGame(Store& store) {
  for (int k = 0; k < 30; ++k) store.set("scalar" + std::to_string(k), k * 11);
  store.set("money", 123456.75);
  store.set("boughtOffice", numbers(9, 1));
  store.set("store_kaihou_story_low", numbers(11, 2));
  store.set("store_kaihou_story_high", numbers(11, 3));
  for (const char* book : {"zukan_kaihou", "zukan_contractLog"}) {
    auto table = Value::list();
    for (int area = 0; area < 9; ++area) table.asList()->push_back(numbers(20, area));
    store.set(book, table);
  }
  auto slots = Value::list();
  for (int s = 0; s < 5; ++s) slots.asList()->push_back(Value::list({s, s + 3, 40}));
  store.set("have_bukkenData", slots);
  for (const char* log : {"sell_log_charNo", "sell_log_bukkenAreaNo", "sell_log_bukkenIndexNo"})
    store.set(log, numbers(300, 5));
}

void BM_FullFlushOfGameSizedStore(benchmark::State& state) {
  // mkdtemp overwrites the six X's in place, so the template must end in them and the string must
  // be writable.
  std::string folder = (std::filesystem::temp_directory_path() / "kano_store_bench_XXXXXX").string();
  if (!mkdtemp(folder.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  {
    // The inner block destroys this handle before the folder is removed below.
    auto store = Store::open("カノメリア", folder);
    fillLikeTheGame(*store);
    std::int64_t round = 0;
    for (auto _ : state) {
      // Something changes each time, as it does between two saves.
      store->set("money", static_cast<double>(++round));
      if (!store->flush()) state.SkipWithError("flush failed");
    }
    // Filling sets 40 distinct names, 30 scalars and ten others. The loop only rewrites money, so
    // the count does not grow with the iterations.
    state.counters["keys"] = static_cast<double>(store->keys().size());
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_FullFlushOfGameSizedStore)->Unit(benchmark::kMillisecond);

}  // namespace
