/*
 * Turns the press, release and roll-out of one object into a single MY_CLICK event. A press sets
 * down_flg and tints the object; a release clears both and dispatches the event, which reaches the
 * handler because attach() registered it as a listener on the same object. A roll-out in between
 * cancels the press.
 */
#include "common/MyClick.h"

MyClick::MyClick(platform::DisplayObject& obj, Handler handler, double meido_)
    : meido(meido_), m_obj(obj.weak_from_this()), m_handler(std::move(handler)) {}

MyClick::~MyClick() { detach(); }

// m_upId doubles as the attached mark, so a second call adds no second set of listeners until
// detach() has zeroed it.
void MyClick::attach() {
  auto o = m_obj.lock();
  if (!o || m_upId) return;
  // The listeners live on the object; they must not keep the registration
  // alive, nor run once it is gone.
  std::weak_ptr<MyClick> self = weak_from_this();
  m_downId = o->addEventListener(platform::events::MouseDown, [self](platform::Event&) {
    if (auto s = self.lock()) s->onDown();
  });
  m_upId = o->addEventListener(platform::events::MouseUp, [self](platform::Event& e) {
    if (auto s = self.lock()) s->onUp(e);
  });
  m_outId = o->addEventListener(platform::events::RollOut, [self](platform::Event&) {
    if (auto s = self.lock()) s->onRollOut();
  });
  m_clickId = o->addEventListener(MY_CLICK, m_handler);
}

void MyClick::detach() {
  if (auto o = m_obj.lock()) {
    for (auto id : {m_downId, m_upId, m_outId, m_clickId})
      if (id) o->removeEventListener(id);
  }
  m_downId = m_upId = m_outId = m_clickId = 0;
}

void MyClick::setDefaultMeido(double v) {
  defMeido = v;
  if (auto o = m_obj.lock()) applyMeido(*o, defMeido);
}

void MyClick::applyMeido(platform::DisplayObject& obj, double meido) {
  if (obj.alpha == 0) return;
  auto t = platform::ColorTransform::lightness(meido);
  // The lightness transform is a new one, so the object's own alpha values are carried over or a
  // fade would be lost.
  t.alphaMultiplier = obj.colorTransform.alphaMultiplier;
  t.alphaOffset = obj.colorTransform.alphaOffset;
  obj.colorTransform = t;
}

void MyClick::onDown() {
  down_flg = 1;
  if (auto o = m_obj.lock()) applyMeido(*o, meido);
}

void MyClick::onUp(platform::Event& e) {
  // A release counts only after a press on this object that no roll-out has cancelled.
  if (down_flg == 0) return;
  down_flg = 0;
  auto o = m_obj.lock();
  if (!o) return;
  // The handler may remove this very registration, so a reference is held until the dispatch
  // returns.
  auto keep = shared_from_this();
  applyMeido(*o, defMeido);
  platform::Event click;
  click.type = MY_CLICK;
  click.bubbles = true;
  click.stageX = e.stageX;
  click.stageY = e.stageY;
  click.tapSerial = e.tapSerial;
  o->dispatchEvent(click);
}

void MyClick::onRollOut() {
  if (down_flg == 0) return;
  down_flg = 0;
  if (auto o = m_obj.lock()) applyMeido(*o, defMeido);
}
