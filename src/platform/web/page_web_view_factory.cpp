/*
 * Gives all views one shared container on the stage. A frame handler and each pump() bring it back
 * to the top, and pump() then lets the registry deliver the views' queued events.
 */
#include "platform/web/page_web_view_factory.h"

namespace platform {

PageWebViewFactory::PageWebViewFactory(HttpClient& http, Stage& stage, PageLimits limits)
    : m_http(http), m_stage(stage), m_limits(limits), m_layer(std::make_shared<Container>()) {
  m_layer->name = "web_layer";
  m_stage.addChild(m_layer);
  // Before the frame is drawn, whatever was put on the stage since.
  m_stage.addFrameHandler(this, [this] { raiseLayer(); });
}

PageWebViewFactory::~PageWebViewFactory() {
  m_stage.removeFrameHandlers(this);
  m_layer->removeFromParent();
}

std::shared_ptr<WebView> PageWebViewFactory::create() {
  auto view = std::make_shared<PageWebView>(m_http, m_layer, m_limits);
  m_registry.add(view);
  return view;
}

void PageWebViewFactory::raiseLayer() {
  int last = m_stage.numChildren() - 1;
  // Re-added only when something else has become last: with five children the layer belongs at
  // index 4.
  if (m_stage.getChildIndex(m_layer.get()) != last) m_stage.addChild(m_layer);
}

void PageWebViewFactory::pump() {
  raiseLayer();
  m_registry.deliverAll();
}

}  // namespace platform
