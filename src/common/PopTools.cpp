/*
 * Small steps that tolerate absent parts: a child that is missing or of another type turns a step
 * into a no-op, except in park(), which takes a reference. No state is kept here; everything lives
 * in the display objects passed in.
 */
#include "common/PopTools.h"

#include "common/Utility.h"

void PopTools::setText(const platform::Container& root, std::string_view path, const std::string& text) {
  if (auto* t = root.findAs<platform::TextField>(path)) t->setText(text);
}

void PopTools::setColor(const platform::Container& root, std::string_view path, std::uint32_t color) {
  auto* t = root.findAs<platform::TextField>(path);
  if (!t) return;
  // Copied from the field's own default format, so everything but the colour is kept.
  auto f = t->defaultTextFormat();
  f.color = color;
  t->setDefaultTextFormat(f);
  t->setTextFormat(f);
}

void PopTools::setPicture(platform::DisplayObject* holder, std::shared_ptr<const platform::BitmapData> data) {
  auto* c = dynamic_cast<platform::Container*>(holder);
  if (!c) return;
  // Already showing it as it would be put: the same bitmap stays, so what was made of it stays too.
  if (data && c->numChildren() == 1) {
    // Comparing doubles exactly works here because the placing below computes the same expression:
    // a width of 101 gives -50.5 both times.
    auto* shown = dynamic_cast<const platform::Bitmap*>(c->children().front().get());
    if (shown && shown->bitmapData() == data && shown->x == -data->width() / 2.0 &&
        shown->y == -data->height() / 2.0)
      return;
  }
  // Emptied before the null test, so null data still clears the holder.
  c->removeChildren();
  if (!data) return;
  auto bmp = std::make_shared<platform::Bitmap>(data);
  bmp->x = -data->width() / 2.0;
  bmp->y = -data->height() / 2.0;
  bmp->mouseEnabled = false;
  c->addChild(bmp);
}

std::shared_ptr<platform::TextField> PopTools::field(platform::DisplayObject* o) {
  auto* t = dynamic_cast<platform::TextField*>(o);
  // shared_from_this() needs the field to be owned by a shared_ptr already.
  return t ? std::static_pointer_cast<platform::TextField>(t->shared_from_this()) : nullptr;
}

void PopTools::clearPicture(platform::DisplayObject* holder) {
  if (auto* c = dynamic_cast<platform::Container*>(holder)) c->removeChildren();
}

void PopTools::show(platform::DisplayObject* o, bool on) {
  if (o) o->visible = on;
}

void PopTools::playFromStart(platform::MovieClip* clip) {
  if (!clip) return;
  clip->visible = true;
  clip->gotoAndPlay(1);
}

void PopTools::park(platform::DisplayObject& o) {
  o.x = 3000;
  o.visible = false;
}

void PopTools::readyAhead(platform::Stage* stage, platform::DisplayObject* o) {
  if (stage && o) stage->readyAhead(o->shared_from_this());
}

std::string PopTools::yen(double value) { return Utility::converFixYenString(value) + "円"; }
