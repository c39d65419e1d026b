#include "app/Loading.h"

#include "platform/clip/clip_library.h"

Loading::Loading() {
  platform::ClipLibrary::instance().buildInto(*this, "Loading");
  name = "Loading";
  // The doors show at every scene change, and making them again after a long day costs frames.
  for (const char* door : {"left", "right"})
    if (auto* o = find(door)) o->keepTexture = true;
}

platform::ClipContract Loading::contract() {
  platform::ClipContract c;
  c.symbol = "Loading";
  c.children = {"blocker"};
  c.cueFrames = {1, SHOW_FRAME, LAST_FRAME};
  c.minFrames = LAST_FRAME;
  return c;
}
