#pragma once
// The base of every popup: a drawn symbol from the clip library, the
// children the code may touch (its contract), the closed and open places,
// and the Bindings that undo whatever the popup hooked up.
//
// The shape every popup follows:
//
//   class Foo_pop : public Popup {
//    public:
//     static constexpr const char* SYMBOL = "Foo_pop";
//     static std::vector<platform::ClipContract> contracts();  // first entry: SYMBOL itself
//     Foo_pop() : Popup(contracts().front()) {}
//     void _init(FooHost& host, MyClickManager* taps) {
//       Popup::_init(taps);                   // taps, cue methods, tweens from here on
//       m_host = &host;
//       bindings.tap(part("close_btn"), [this](platform::Event&) { _close_btn(); });
//       bindings.offer("animationEnd", [this] { animationEnd(); });
//     }
//     void _remove() override { Popup::_remove(); m_host = nullptr; }
//   };
//
// The host is a small interface of what the popup may ask (see
// day/ClaimHost.h); a popup reaches nothing else. _remove() (and the
// destructor) undo every binding; nothing is unregistered by hand.
#include <string>
#include <string_view>
#include <unordered_set>

#include "common/Bindings.h"
#include "platform/clip/clip_contract.h"
#include "platform/display/movie_clip.h"

class MyClickManager;

class Popup : public platform::MovieClip {
 public:
  // Builds contract.symbol into this clip, stopped and hidden.
  explicit Popup(const platform::ClipContract& contract);
  ~Popup() override;

  const std::string& symbol() const { return m_symbol; }

  // Off-stage and hidden, as a closed popup waits.
  void park();
  // At the origin and visible.
  void show();

  // Undoes every binding. Derived popups that override it call it too.
  virtual void _remove();

 protected:
  // The first step of a popup's own _init(host, ...).
  void _init(MyClickManager* taps);

  // A drawn child by its dotted path. The path must be one of the contract's
  // children, so the contract test proves it is drawn: asking for another is
  // a programming error. nullptr when the content lacks it anyway.
  platform::DisplayObject* part(std::string_view path) const;
  template <class T>
  T* partAs(std::string_view path) const {
    return dynamic_cast<T*>(part(path));
  }

  Bindings bindings;

 private:
  std::string m_symbol;
  std::unordered_set<std::string> m_children;
};
