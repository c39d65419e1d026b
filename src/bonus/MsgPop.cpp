/*
 * Types a story into a text field and tells Story_pop when the typing is done. _start loads the
 * text and sets stat, which lets play_loop step the writer; each call advances it, so the owner
 * has to keep calling. moveStat turns 1 at the end, and _reset must clear it before another end
 * can be reported.
 */
#include "bonus/MsgPop.h"

#include "bonus/Story_pop.h"
#include "common/TextWrite.h"
#include "platform/clip/clip_library.h"
#include "platform/text/text_field.h"

std::vector<platform::ClipContract> MsgPop::contracts() {
  std::vector<std::string> children = {"story_txt", "kigyou_txt", "_img", "_img._in", "close_btn", "samples",
                                       "_masker"};
  // Each sample adds eight paths, the empty suffix standing for the sample clip itself.
  for (const char* s : {"samples.sample1", "samples.sample2", "samples.sample3"})
    for (const char* c : {"", ".name_txt", ".value_txt", ".detail_txt", "._thumb", "._bar", ".shoji_txt", ".stock_txt"})
      children.push_back(std::string(s) + c);
  return {{SYMBOL, children, {}, {END_FRAME}, {}, END_FRAME}, {"MsgPop_img", {"_in"}, {}, {}, {}, 1}};
}

MsgPop::MsgPop() {
  platform::ClipLibrary::instance().buildInto(*this, SYMBOL);
  name = "_dialog";
  stop();
  if (auto* img = findAs<platform::MovieClip>("_img")) img->stop();
  if (auto* o = find("story_txt")) {
    if (auto field = std::dynamic_pointer_cast<platform::TextField>(o->shared_from_this())) {
      m_writer = std::make_unique<TextWrite>(field);
      m_writer->setWriteSpeed(WRITE_SPEED);
      m_writer->setMachiKai(LINE_WAIT);
      m_writer->setMachi("、", COMMA_WAIT);
      m_writer->setMachi("。", STOP_WAIT);
      m_writer->setMachiNoDisp("@", HIDDEN_WAIT);
    }
  }
}

// Defined here because the header only declares TextWrite, and unique_ptr needs the full type to
// delete it.
MsgPop::~MsgPop() = default;

void MsgPop::_ini(Main&, Story_pop& pop) { m_pop = &pop; }

void MsgPop::_start(const std::string& text) {
  stat = 1;
  visible = true;
  if (!m_writer || m_writer->isStart()) return;
  m_writer->clearText();
  m_writer->addText(text);
  m_writer->writeStart();
}

void MsgPop::play_loop() {
  if (stat == 0 || !m_writer) return;
  // The moveStat check keeps the end from being reported again on later loops.
  if (m_writer->writeLoop() == TextWrite::kDone && moveStat == 0) {
    moveStat = 1;
    if (m_pop) m_pop->notify_msgEnd();
  }
}

void MsgPop::_remove() {
  m_pop = nullptr;
  if (m_writer) m_writer->clearText();
  stat = 0;
}
