#pragma once
// Makes the desktop page views. Their pages lie on one layer that is kept
// the stage's last child, so they are drawn above, and take presses before,
// everything the game puts on the stage.
#include <memory>

#include "platform/display/container.h"
#include "platform/display/stage.h"
#include "platform/net/http_client.h"
#include "platform/web/page_web_view.h"
#include "platform/web/web_view.h"

namespace platform {

class PageWebViewFactory final : public WebViewFactory {
 public:
  PageWebViewFactory(HttpClient& http, Stage& stage, PageLimits limits = {});
  ~PageWebViewFactory() override;

  std::shared_ptr<WebView> create() override;
  void pump() override;
  Container& layer() { return *m_layer; }

 private:
  void raiseLayer();

  HttpClient& m_http;
  Stage& m_stage;
  PageLimits m_limits;
  std::shared_ptr<Container> m_layer;
  WebViewRegistry m_registry;
};

}  // namespace platform
