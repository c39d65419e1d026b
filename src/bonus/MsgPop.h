#pragma once
// The story's message box: the shop's name and picture, the typed story and
// three sample properties. Its typewriter is set once: two frames a
// character, a pause after "、" and "。", a longer one after a line break.
#include <memory>
#include <vector>

#include "platform/clip/clip_contract.h"
#include "platform/display/movie_clip.h"

class Main;
class Story_pop;
class TextWrite;

class MsgPop : public platform::MovieClip {
 public:
  static constexpr const char* SYMBOL = "MsgPop";
  static constexpr int WRITE_SPEED = 2;
  static constexpr int LINE_WAIT = 10;
  static constexpr int COMMA_WAIT = 4;
  static constexpr int STOP_WAIT = 8;
  static constexpr int HIDDEN_WAIT = 2;
  static constexpr int END_FRAME = 10;
  static std::vector<platform::ClipContract> contracts();

  MsgPop();
  ~MsgPop() override;

  void _ini(Main& main, Story_pop& pop);
  void _reset() { moveStat = 0; }
  void _start(const std::string& text);
  void play_loop();
  bool isWriteEnd() const { return moveStat == 1; }
  void _remove();

  int stat = 0;
  int moveStat = 0;

 private:
  Story_pop* m_pop = nullptr;
  std::unique_ptr<TextWrite> m_writer;
};
