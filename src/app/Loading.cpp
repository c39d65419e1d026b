#include "app/Loading.h"

#include "platform/clip/clip_library.h"

Loading::Loading() {
  platform::ClipLibrary::instance().buildInto(*this, "Loading");
  name = "Loading";
  // The doors and the sign show at every scene change, and making them again after a long day costs
  // frames (the sign's four pictures are under a megabyte).
  for (const char* part : {"left", "right", "sign"})
    if (auto* o = find(part)) keepTextures(*o);
}

void Loading::keepTextures(platform::DisplayObject& o) {
  o.keepTexture = true;
  if (o.isContainer())
    for (auto& child : static_cast<platform::Container&>(o).children()) keepTextures(*child);
}

platform::ClipContract Loading::contract() {
  platform::ClipContract c;
  c.symbol = "Loading";
  c.children = {"blocker"};
  c.cueFrames = {1, SHOW_FRAME, LAST_FRAME};
  c.minFrames = LAST_FRAME;
  return c;
}
