#pragma once
// One tappable object: follows its press, release and roll-out, tints it
// while pressed and sends "MY_CLICK" from it when the finger lifts over it.
#include <functional>
#include <memory>

#include "platform/display/display_object.h"

class MyClick : public std::enable_shared_from_this<MyClick> {
 public:
  using Handler = std::function<void(platform::Event&)>;
  static constexpr const char* MY_CLICK = "MY_CLICK";

  // Call attach() once the registration is held by a shared_ptr.
  MyClick(platform::DisplayObject& obj, Handler handler, double meido);
  ~MyClick();
  MyClick(const MyClick&) = delete;
  MyClick& operator=(const MyClick&) = delete;

  void attach();
  // Stops following the object and takes the handler off it; the tint stays.
  void detach();

  // The registered object; nullptr once it has been destroyed.
  platform::DisplayObject* obj() const { return m_obj.lock().get(); }
  bool expired() const { return m_obj.expired(); }

  void setDefaultMeido(double v);

  // Replaces the object's colour (alpha kept); an object at alpha 0 keeps its look.
  static void applyMeido(platform::DisplayObject& obj, double meido);

  double meido;
  double defMeido = 0;
  int down_flg = 0;

 private:
  void onDown();
  void onUp(platform::Event& e);
  void onRollOut();

  std::weak_ptr<platform::DisplayObject> m_obj;
  Handler m_handler;
  platform::ListenerId m_downId = 0;
  platform::ListenerId m_upId = 0;
  platform::ListenerId m_outId = 0;
  platform::ListenerId m_clickId = 0;
};
