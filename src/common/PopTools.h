#pragma once
// Small steps every screen takes on its drawn children.
#include <memory>
#include <string>
#include <string_view>

#include "platform/display/bitmap.h"
#include "platform/display/container.h"
#include "platform/display/movie_clip.h"
#include "platform/display/stage.h"
#include "platform/text/text_field.h"

class PopTools {
 public:
  // Sets the plain text of the field at `path`; nothing when it is missing.
  static void setText(const platform::Container& root, std::string_view path, const std::string& text);
  static void setColor(const platform::Container& root, std::string_view path, std::uint32_t color);
  // Puts one picture in the holder, centred on its origin; a holder keeps
  // nothing else. A missing picture only empties the holder; the one it shows already changes nothing.
  static void setPicture(platform::DisplayObject* holder, std::shared_ptr<const platform::BitmapData> data);
  static void clearPicture(platform::DisplayObject* holder);
  // The text field itself, shared (for a TextReplace); nullptr when o is none.
  static std::shared_ptr<platform::TextField> field(platform::DisplayObject* o);
  static void show(platform::DisplayObject* o, bool on);
  // Shows the clip and plays it from frame 1, as every banner and effect
  // starts; nothing when it is missing.
  static void playFromStart(platform::MovieClip* clip);
  // Off-stage and hidden, as a closed popup waits.
  static void park(platform::DisplayObject& o);
  // Asks `stage` to make `o`'s pictures while it still waits hidden; nothing when either is missing.
  static void readyAhead(platform::Stage* stage, platform::DisplayObject* o);
  // Puts a new T where the content placed `placed` (same parent, depth, name
  // and position) and takes the placeholder off: a drawn stand-in becomes the
  // class that drives it. Null when nothing was placed.
  template <class T>
  static std::shared_ptr<T> replacePlaced(platform::DisplayObject* placed) {
    auto* parent = placed ? placed->parent() : nullptr;
    if (!parent) return nullptr;
    auto made = std::make_shared<T>();
    made->name = placed->name;
    made->x = placed->x;
    made->y = placed->y;
    const int at = parent->getChildIndex(placed);
    placed->removeFromParent();
    parent->addChildAt(made, at);
    return made;
  }
  // "10" -> "10円", through the long money form.
  static std::string yen(double value);
};
