/*
 * Builds the note from its clip, shows the kept file's name and states what the clip must contain.
 */
#include "app/SaveNotice.h"

#include "platform/clip/clip_library.h"
#include "platform/text/text_field.h"

SaveNotice::SaveNotice(const std::string& keptAs) {
  platform::ClipLibrary::instance().buildInto(*this, "Save_notice");
  name = "save_notice";
  mouseEnabled = false;
  mouseChildren = false;
  // If the clip has no such text field, the note still appears, without the name.
  if (auto* file = dynamic_cast<platform::TextField*>(find("_in.file_txt"))) file->setText(keptAs);
}

platform::ClipContract SaveNotice::contract() {
  platform::ClipContract c;
  c.symbol = "Save_notice";
  c.children = {"_in", "_in.title_txt", "_in.body_txt", "_in.file_txt"};
  c.cueFrames = {LAST_FRAME};
  c.minFrames = LAST_FRAME;
  return c;
}
