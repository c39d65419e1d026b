// One drawn frame with three ad slots showing real pages (the footer, the
// native-wide slot and a rectangle, as on the hub of a tall screen), the
// pages fetched once from the loopback service. The page count shows that
// an unchanged page is not drawn again.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <thread>

#include "FakeService.h"
#include "ads/AD_NG.h"
#include "ads/AdManager.h"
#include "app/Main.h"
#include "platform/display/shape.h"
#include "platform/runtime/content_loader.h"
#include "platform/clip/clip_library.h"
#include "platform/runtime/runtime.h"
#include "platform/store/store.h"
#include "platform/web/page_web_view.h"

namespace {

// Adds a filled rectangle to main's display list and hands back a shared pointer to it. The caller
// passes the raw pointer on to an ad slot and keeps the shared one, so the rectangle stays alive
// for the whole run.
std::shared_ptr<platform::Shape> placeholder(Main& main, double x, double y, double w, double h) {
  auto s = std::make_shared<platform::Shape>();
  s->beginFill(0xF3E2C7);
  s->drawRect(0, 0, w, h);
  s->x = x;
  s->y = y;
  main.addChild(s);
  return s;
}

}  // namespace

static void BM_FrameWithThreeSlotsShowing(benchmark::State& state) {
  fake_service::FakeService service;
  if (!service.start()) {
    state.SkipWithError("no loopback service");
    return;
  }
  platform::RuntimeOptions o;
  o.headless = true;
  platform::Runtime runtime(o);
  platform::loadContent(platform::ClipLibrary::instance());
  auto main = std::make_shared<Main>();
  runtime.stage().addChild(main);
  auto folder = std::filesystem::temp_directory_path() / "kano-ad-bench";
  main->adManager = std::make_unique<AdManager>(*main, service.host(), 88, "kanom", "1.3.0",
                                                AdServices{&runtime.webViews(), &runtime.http(),
                                                           platform::Store::open(AD_NG::STORE_NAME, folder)});
  auto& ads = *main->adManager;
  auto footer = ads.addFotter();
  auto rect = ads.addRectangle(450);
  auto wide = ads.addNativeWide(150);
  auto rectHolder = placeholder(*main, 95, 300, 450, 375);
  auto wideHolder = placeholder(*main, 470, 20, 150, 90);
  footer->_start_no_reload();
  rect->_start_no_reload(rectHolder.get());
  wide->_start_no_reload(wideHolder.get());
  // Waits for all three slots together, at most 2500 rounds. The 2 ms sleep gives the loopback
  // service time to answer between steps, so giving up takes at least 5 seconds, while a quick
  // answer ends the wait early.
  for (int i = 0; i < 2500 && !(footer->is_start() && rect->is_start() && wide->is_start()); ++i) {
    runtime.step();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // The loop above also ends when its rounds run out, so the condition is tested again before
  // anything is timed.
  if (!(footer->is_start() && rect->is_start() && wide->is_start())) {
    state.SkipWithError("the pages did not arrive");
    return;
  }
  auto* renderer = runtime.renderer();
  // Sums the draw counts of the three page nodes as they stand at the moment of the call. The cast
  // is unchecked, so each webView() here must really be a PageWebView.
  auto pageDraws = [&] {
    std::uint64_t n = 0;
    for (auto* ad : {footer.get(), rect.get(), wide.get()})
      n += static_cast<platform::PageWebView&>(ad->webView()).node().draws();
    return n;
  };
  // One untimed frame comes before the baseline is read. Without it, the pages' first drawing
  // could land in the timed loop and be counted as a redraw.
  runtime.step();
  renderer->render(runtime.stage());
  std::uint64_t before = pageDraws();
  for (auto _ : state) {
    runtime.step();
    renderer->render(runtime.stage());
  }
  // The difference covers the whole timed loop and is not divided by iterations: with 60 draws
  // before and 60 after, it reports 0.
  state.counters["page_draws_while_timed"] = static_cast<double>(pageDraws() - before);
  // The manager was given pointers to the runtime's web views and HTTP client, so it goes while
  // the runtime still stands. The reference ads is dead from here on.
  main->adManager.reset();
  main->removeFromParent();
}
BENCHMARK(BM_FrameWithThreeSlotsShowing)->Unit(benchmark::kMicrosecond);
