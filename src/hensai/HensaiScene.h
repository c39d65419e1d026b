#pragma once
// The repayment office: the boss asks for the next installment, the player
// pays it or not, and the next tap on the talk box leaves. A payment that
// raises the office level shows which office opened before the screen goes.
#include <memory>
#include <vector>

#include "app/Scene.h"
#include "hensai/HensaiTalk.h"
#include "platform/clip/clip_contract.h"

class TextReplace;
namespace platform {
class Shape;
}

class HensaiScene : public Scene {
 public:
  static constexpr const char* SYMBOL = "HensaiScene";
  static std::vector<platform::ClipContract> contracts();

  explicit HensaiScene(Main& main);
  ~HensaiScene() override;

  void _start() override;
  void _remove() override;
  bool has(SceneOp op) const override { return op == SceneOp::Delete; }
  void _delete() override;
  void close_setting_pop() {}

  void _talkBox();
  void _yes_btn();
  void _no_btn();
  void _tapUnlockMC();
  void _jisha_btn();
  void _setting_btn();

  // Unlock notice cues.
  void viewed_unlockDialog();
  void UnlockCloseEnd();

  const HensaiState& state() const { return m_state; }

 private:
  void header_reload();
  void debt_reload();
  void setPeriod(int period);
  void view_getNewArea();
  void _back_btn(bool withSound);
  void se(const char* name);
  platform::MovieClip* clipAt(const char* path) const { return findAs<platform::MovieClip>(path); }

  HensaiState m_state;
  std::unique_ptr<TextReplace> noticeText;
  std::unique_ptr<TextReplace> unlockText;
  std::shared_ptr<platform::Shape> talkHit;
  bool m_leaving = false;
};
