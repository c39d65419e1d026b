// The layout and drawing of a typical ad page (the 600x500 rectangle's page
// with its style sheet), from its text alone.
#include <benchmark/benchmark.h>

#include "FakePages.h"
#include "platform/web/page_web_view.h"

static void BM_LayOutTypicalAdPage(benchmark::State& state) {
  std::string html = fake_service::FakePages::adPage("600_500", {{"width", "600"}});
  auto at = html.find("</head>");
  html.insert(at, "<style>" + fake_service::FakePages::styleSheet() + "</style>");
  std::string title;
  for (auto _ : state) benchmark::DoNotOptimize(platform::PageWebView::layOutForTest(html, 600, &title));
}
BENCHMARK(BM_LayOutTypicalAdPage)->Unit(benchmark::kMicrosecond);

static void BM_LayOutOwnAppsWall(benchmark::State& state) {
  std::string html = fake_service::FakePages::appsWall({{"width", "620"}});
  std::string title;
  for (auto _ : state) benchmark::DoNotOptimize(platform::PageWebView::layOutForTest(html, 620, &title));
}
BENCHMARK(BM_LayOutOwnAppsWall)->Unit(benchmark::kMicrosecond);
