// The first request of a picture loads and decodes it; every later one is a
// slot read. Each iteration asks for a picture not asked for before.
#include <functional>
#include <vector>

#include <benchmark/benchmark.h>

#include "common/BitMapMasta.h"

namespace {

// Builds one closure per picture without loading anything; a picture is requested when its closure
// is called. The list holds 6 * kSkins + 8 * kAreas + kAreas * (kBukkenSlots - 1) entries.
std::vector<std::function<BitMapMasta::Image()>> firstRequests() {
  BitMapMasta& m = BitMapMasta::getInstance();
  std::vector<std::function<BitMapMasta::Image()>> out;
  using SkinGetter = BitMapMasta::Image (BitMapMasta::*)(int);
  // Each closure copies the getter and the number but refers to the shared instance, so the
  // closures can outlive this function.
  for (SkinGetter g : {&BitMapMasta::getSitImg, &BitMapMasta::getAwayImg, &BitMapMasta::getRealNormalImg,
                       &BitMapMasta::getRealYouLoseImg, &BitMapMasta::getRealYouWinImg, &BitMapMasta::getPhotoImg})
    for (int n = 1; n <= BitMapMasta::kSkins; ++n) out.push_back([&m, g, n] { return (m.*g)(n); });
  for (SkinGetter g : {&BitMapMasta::getShopImg, &BitMapMasta::getBuildingImg, &BitMapMasta::getBgImg,
                       &BitMapMasta::getChairImg, &BitMapMasta::getDeskImg, &BitMapMasta::getWallImg,
                       &BitMapMasta::getCoverImg, &BitMapMasta::getOfficeThumbImg})
    for (int n = 1; n <= BitMapMasta::kAreas; ++n) out.push_back([&m, g, n] { return (m.*g)(n); });
  // The index starts at 1, so slot 0 is left out and each area gives kBukkenSlots - 1 requests.
  for (int area = 1; area <= BitMapMasta::kAreas; ++area)
    for (int index = 1; index < BitMapMasta::kBukkenSlots; ++index)
      out.push_back([&m, area, index] { return m.getBukkenThumbImg(area, index); });
  return out;
}

// Target: under 2 ms per first request.
void BM_BitMapMastaFirstRequest(benchmark::State& state) {
  // Both statics last for the whole process, as the picture slots do. If the benchmark function is
  // entered again after 300 requests, it goes on at entry 300; starting over at 0 would time slot
  // reads instead of loads.
  static auto requests = firstRequests();
  static size_t next = 0;
  for (auto _ : state) {
    if (next >= requests.size()) {
      state.SkipWithError("every picture has been requested once already");
      break;
    }
    auto image = requests[next++]();
    // A picture that could not be had shows up as the shared placeholder. Timing that would give a
    // false, fast result, so the run stops.
    if (image == platform::BitmapData::placeholder()) {
      state.SkipWithError("generated pictures missing; build the 'assets' target");
      break;
    }
    benchmark::DoNotOptimize(image);
  }
}
// The count is fixed because the list is finite: left to itself, the library would raise the
// iterations to fill its minimum time and could run past the end.
BENCHMARK(BM_BitMapMastaFirstRequest)->Iterations(300)->Unit(benchmark::kMicrosecond);

// A repeated request: the shared slot.
void BM_BitMapMastaCachedRequest(benchmark::State& state) {
  BitMapMasta& m = BitMapMasta::getInstance();
  // Fills the slot before timing starts, so even the first timed iteration is a repeated request.
  m.getShopImg(1);
  for (auto _ : state) benchmark::DoNotOptimize(m.getShopImg(1));
}
BENCHMARK(BM_BitMapMastaCachedRequest);

}  // namespace
