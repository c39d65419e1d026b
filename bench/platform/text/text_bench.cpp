/*
 * Times three uses of a text field: setting and measuring an HTML line, rasterising changed text,
 * and asking again for an unchanged raster. Global new and delete are replaced for the whole
 * program, so the last one can report how many allocations its loop made.
 */
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "platform/text/text_field.h"

namespace {
// Atomic because operator new can be called from several threads at once.
std::atomic<long> g_allocations{0};
}

// Counts every allocation, so the cache-hit benchmark can show it makes none.
// (GCC takes the malloc/free pair below for a mismatch once it inlines them.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  ++g_allocations;
  // malloc(0) may return null, which would look like exhausted memory, so a request for no bytes
  // takes one.
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

using namespace platform;

namespace {

const std::string kLine =
    "お客さまが物件を三倍の値段で買ってくれました。評判が上がったようです、明日もがんばろう。";  // 40

std::shared_ptr<TextField> dialogField() {
  auto f = std::make_shared<TextField>();
  TextFormat fmt;
  fmt.size = 26;
  f->setDefaultTextFormat(fmt);
  f->setSize(1200, 60);
  return f;
}

void SetHtmlAndMeasureJapaneseLine(benchmark::State& state) {
  auto f = dialogField();
  f->setHtmlText("あ");
  std::string html = f->htmlText();
  auto at = html.find("あ");
  // The character is three bytes in UTF-8, so at + 3 is where the markup after it begins.
  std::string start = html.substr(0, at), end = html.substr(at + 3);
  std::string texts[2] = {start + kLine + end, start + kLine + "。" + end};
  int i = 0;
  for (auto _ : state) {
    // The index flips 1, 0, 1, so each call gets a text that differs from the last.
    f->setHtmlText(texts[i ^= 1]);
    benchmark::DoNotOptimize(f->textWidth());
  }
}
BENCHMARK(SetHtmlAndMeasureJapaneseLine);

void RasteriseField(benchmark::State& state) {
  auto f = dialogField();
  f->setWordWrap(true);
  f->setSize(560, 120);
  std::string texts[2] = {kLine, kLine + "！"};
  int i = 0;
  double ppu = static_cast<double>(state.range(0)) / 2;
  for (auto _ : state) {
    f->setText(texts[i ^= 1]);
    benchmark::DoNotOptimize(f->raster(ppu));
  }
}
BENCHMARK(RasteriseField)->Arg(2)->Arg(4);  // 1 and 2 pixels per unit

void UnchangedRasterIsACacheHit(benchmark::State& state) {
  auto f = dialogField();
  f->setText(kLine);
  // Draws once before the count is read, so the first raster's allocations stay out of the
  // counter.
  f->raster(1);
  long before = g_allocations;
  for (auto _ : state) benchmark::DoNotOptimize(f->raster(1));
  state.counters["allocations"] = static_cast<double>(g_allocations - before);
}
BENCHMARK(UnchangedRasterIsACacheHit);

}  // namespace
