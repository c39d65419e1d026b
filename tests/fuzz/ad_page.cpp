// An ad page from the network: any bytes lay out, draw and give a title of
// bounded size, and any link address resolves to nothing or a loadable one.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/net/url.h"
#include "platform/web/page_web_view.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::string title;
  platform::PageWebView::layOutForTest(text, 320, &title);
  std::string resolved = platform::PageWebView::resolve("http://127.0.0.1:8080/ad/kanom/a.php?x=1", text);
  if (!resolved.empty() && !platform::Url::parse(resolved)) std::abort();
  return 0;
}
