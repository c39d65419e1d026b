// Content the game says is about to show (a popup filled while it waits off
// screen): its pictures are rasterised and uploaded a few per render call, so
// the frame it appears in only composites them. Drawn or not, a render call
// spends at most the budget here, and only the time its frame left.
#include "platform/render/renderer.h"

namespace platform {
namespace {
// Raster pixels a call makes ahead; a picture counts this much more for its rasterising (a label
// costs about as much as a panel), so a call makes two or three.
constexpr long long kAheadBudget = 112 * 1024;
constexpr long long kAheadPerPicture = 40 * 1024;
// Part pixels a call composites ahead into a layer: an offer popup's in three calls or so.
constexpr long long kAheadComposite = 256 * 1024;
}  // namespace

bool Renderer::aheadMayGo() {
  // A frame that drew much (a popup fading over the whole screen) leaves the rest to frames that drew
  // little; one that got nothing at all is followed by one that makes a picture whatever it costs.
  if (m_aheadStarved && !m_aheadDone) return true;
  if (spentMs() < m_aheadUntilMs) return true;
  m_aheadStopped = true;
  return false;
}

void Renderer::readyAhead(Stage& stage) {
  m_aheadPixels = 0;
  m_aheadDone = m_aheadStopped = false;
  long long budget = kAheadBudget;
  for (auto it = m_ahead.begin(); it != m_ahead.end() && budget > 0;) {
    std::shared_ptr<DisplayObject> o = it->lock();
    if (!o || readyAheadTree(*o, budget, true)) {
      if (o) m_composeAhead.push_back(o);
      it = m_ahead.erase(it);
    } else {
      ++it;
    }
  }
  // Its pictures ready, a tree that fades in as a layer gets it composited, one in a call that made
  // nothing else, so the frame it appears in only blends it.
  while (m_aheadPixels == 0 && !m_composeAhead.empty() && aheadMayGo()) {
    std::shared_ptr<DisplayObject> o = m_composeAhead.front().lock();
    Ahead step = o ? composeAhead(*o) : Ahead::None;
    if (step != Ahead::Going) m_composeAhead.erase(m_composeAhead.begin());
    if (step != Ahead::None) {
      m_aheadDone = true;
      break;
    }
  }
  // A cover's frames go to what it hides first: ahead work waiting for them is not starved.
  m_aheadStarved = m_aheadStopped && !m_aheadDone && m_readiedPixels == 0;
  // What was asked for in this frame waits for the next: this frame's time went to the asking.
  for (auto& w : stage.takeReadyAhead()) m_ahead.push_back(std::move(w));
}

// Whether the whole tree is ready. The tree's own root waits hidden; inside it,
// what is hidden as things stand is left for its own first showing.
bool Renderer::readyAheadTree(DisplayObject& o, long long& budget, bool root) {
  if (!root && (!o.visible || o.isMask() || o.alpha <= 0)) return true;
  if (budget <= 0 || !aheadMayGo()) return false;
  bool ready = true;
  const Raster* r = o.raster(m_view.scale);  // a new shape or text rasterises here
  if (r && !r->empty() && !r->solid && m_textures.needsPixels(*r, Mirror::None, false)) {
    if (r->pixels.empty() && (o.preloadPixels() || o.decodingPixels())) {
      ready = false;  // a picture given back decodes on the worker; a later call collects it
    } else {
      if (r->pixels.empty()) o.restorePixels();
      TextureCache::Entry& e = m_textures.upload(*r, m_frame + 1);
      m_aheadDone = true;
      if (!r->pixels.empty()) {
        m_occlusion.learn(*r);
        if (e.texture && e.version == r->version) o.releasePixels();
      }
      long long area = static_cast<long long>(r->width) * r->height;
      budget -= kAheadPerPicture + area;
      m_aheadPixels += area;
    }
  }
  if (o.isContainer())
    for (auto& child : static_cast<Container&>(o).children()) ready = readyAheadTree(*child, budget, false) && ready;
  return ready;
}

Renderer::Ahead Renderer::composeAhead(DisplayObject& o) {
  // Collected as collect() will when it shows, fading: from where it waits, hidden, with its ancestors'
  // placing and colour. A layer whose parts then differ (moved, refilled) is composited again there.
  if (!m_layersOn || !o.isContainer()) return Ahead::None;
  std::vector<const DisplayObject*> line;
  for (const DisplayObject* p = &o; p; p = p->parent()) {
    if (p->mask() || (p != &o && (!p->visible || p->alpha <= 0))) return Ahead::None;
    line.push_back(p);
  }
  ColorTransform c;
  for (auto it = line.rbegin(); it != line.rend(); ++it)
    if (!(*it)->colorTransform.isIdentity()) c = ColorTransform::concat(c, (*it)->colorTransform);
  Matrix m = m_view.matrix() * o.concatenatedMatrix();
  std::vector<DrawCommand> parts;
  std::vector<DisplayObject*> owners;
  collectParts(o, m, c, DrawClip{}, parts, owners);
  if (parts.size() < 2) return Ahead::None;
  PixelRect output{0, 0, m_next.outputWidth, m_next.outputHeight};
  if (m_layers.find(o, parts, output, m_calls, LayerCache::Ahead::Yes) != LayerCache::Use::Compose) return Ahead::None;
  return composite(*m_layers.layerOf(o), parts, owners, kAheadComposite) ? Ahead::Done : Ahead::Going;
}

}  // namespace platform
