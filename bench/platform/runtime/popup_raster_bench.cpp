// The pictures an offer popup makes on its first frame: its texts (Japanese,
// outlined numbers, wrapped descriptions) and its panels, rasterised from the
// real clip at the headless view's scale.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/clip/clip_library.h"
#include "platform/display/container.h"
#include "platform/display/raster_memo.h"
#include "platform/display/shape.h"
#include "platform/runtime/content_loader.h"
#include "platform/text/text_field.h"

using namespace platform;

namespace {

ClipLibrary& library() {
  static bool loaded = [] {
    loadContent(ClipLibrary::instance());
    return true;
  }();
  (void)loaded;
  return ClipLibrary::instance();
}

DisplayObject* find(DisplayObject& root, const std::string& path) {
  DisplayObject* at = &root;
  std::size_t from = 0;
  while (at && from <= path.size()) {
    std::size_t dot = path.find('.', from);
    std::string name = path.substr(from, dot == std::string::npos ? std::string::npos : dot - from);
    if (!at->isContainer()) return nullptr;
    at = static_cast<Container*>(at)->getChildByName(name);
    if (dot == std::string::npos) break;
    from = dot + 1;
  }
  return at;
}

void setText(DisplayObject& root, const std::string& path, const std::string& text) {
  if (auto* f = dynamic_cast<TextField*>(find(root, path))) f->setText(text);
}

// What the day puts into the popup for one customer: its name, wish and
// prices differ from one customer to the next, the labels and panels do not.
std::shared_ptr<MovieClip> filledOfferPopup(int variant) {
  auto pop = library().instantiatePlain("Select_pop");
  std::string v = std::to_string(variant);
  setText(*pop, "selectMC.name_txt", "駅前ひまわりマンション" + v);
  setText(*pop, "selectMC.detail_txt", "駅から徒歩三分、日当たりのよい南向きの二階。近くに商店街と公園があります" + v);
  setText(*pop, "selectMC.value_txt", v + ",800,000円");
  setText(*pop, "selectMC.stock_txt", std::to_string(variant % 9) + "件");
  for (int i = 1; i <= 3; ++i) {
    std::string b = "btn" + std::to_string(i);
    setText(*pop, b + ".value_txt", std::to_string(variant * i) + ",800,000円");
    setText(*pop, b + ".per_txt", std::to_string((variant + 25 * i) % 100) + "%");
  }
  setText(*pop, "name_txt", "山田さん" + v);
  setText(*pop, "naiyou_txt", "静かなところで暮らしたいの。予算はあまりないけれど、よろしくね" + v);
  return pop;
}

void rasteriseAll(DisplayObject& o, double ppu, int& count) {
  if (o.raster(ppu)) ++count;
  if (o.isContainer())
    for (auto& c : static_cast<Container&>(o).children()) rasteriseAll(*c, ppu, count);
}

// Kept pictures off (0: everything drawn by Cairo) or on (1).
struct Memo {
  explicit Memo(const benchmark::State& state) {
    RasterMemo::shared().clear();
    RasterMemo::shared().setEnabled(state.range(0) != 0);
  }
  ~Memo() { RasterMemo::shared().setEnabled(true); }
};

// Every picture of a freshly filled popup for the next customer, as its first
// frame makes them.
void BM_OfferPopupFirstRasters(benchmark::State& state) {
  Memo memo(state);
  int variant = 0, count = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto pop = filledOfferPopup(++variant);
    count = 0;
    state.ResumeTiming();
    rasteriseAll(*pop, 1, count);
    benchmark::DoNotOptimize(count);
  }
  state.counters["rasters"] = count;
}
BENCHMARK(BM_OfferPopupFirstRasters)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One of each kind of text in the popup, re-made with new content each time.
// With the memo on, both texts are recalled after their first drawing.
void BM_OfferPopupText(benchmark::State& state, const std::string& path, std::vector<std::string> texts) {
  Memo memo(state);
  auto pop = library().instantiatePlain("Select_pop");
  auto* field = dynamic_cast<TextField*>(find(*pop, path));
  if (!field) {
    state.SkipWithError(("no text at " + path).c_str());
    return;
  }
  std::size_t i = 0;
  for (auto _ : state) {
    field->setText(texts[i++ % texts.size()]);
    benchmark::DoNotOptimize(field->raster(1));
  }
}
BENCHMARK_CAPTURE(BM_OfferPopupText, wrapped_japanese, "selectMC.detail_txt",
                  {"駅から徒歩三分、日当たりのよい南向きの二階。近くに商店街と公園があります",
                   "広い庭つきの一戸建て。静かな住宅街で、子育てにぴったりの物件です"})
    ->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OfferPopupText, outlined_label, "btn1.per_lbl", {"成功率", "成功度"})
    ->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OfferPopupText, outlined_number, "btn1.value_txt", {"12,800,000円", "25,600,000円"})
    ->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OfferPopupText, outlined_two_lines, "dust_btn.label", {"追い\r出す", "追い\r返す"})
    ->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OfferPopupText, plain_latin, "selectMC.stock_txt", {"3件", "12 units"})
    ->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The popup's panels: rounded boxes with outlines and a drop shade.
void BM_OfferPopupShape(benchmark::State& state, const std::string& path) {
  Memo memo(state);
  std::size_t variant = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto pop = filledOfferPopup(static_cast<int>(++variant));
    DisplayObject* shape = find(*pop, path);
    state.ResumeTiming();
    benchmark::DoNotOptimize(shape->raster(1));
  }
}
BENCHMARK_CAPTURE(BM_OfferPopupShape, panel, "selectMC.panel")
    ->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OfferPopupShape, button_face, "btn1.face")
    ->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
