#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class DisplayObject;

namespace events {
inline constexpr const char* MouseDown = "mouseDown";
inline constexpr const char* MouseUp = "mouseUp";
inline constexpr const char* MouseMove = "mouseMove";
// Sent to an object (not bubbling) when the pointer leaves it and everything inside it.
inline constexpr const char* RollOut = "rollOut";
}  // namespace events

struct Event {
  std::string type;
  bool bubbles = false;
  DisplayObject* target = nullptr;
  DisplayObject* currentTarget = nullptr;
  // The pointer position in stage coordinates (design units).
  double stageX = 0;
  double stageY = 0;
  // Which physical press this event belongs to (0 when none): lets a handler
  // that runs twice for one tap tell the runs apart from the next tap.
  std::uint64_t tapSerial = 0;
};

using ListenerId = std::uint64_t;
using Listener = std::function<void(Event&)>;

// Listeners per event type, kept in the order they were added.
class EventDispatcher {
 public:
  ListenerId addEventListener(const std::string& type, Listener fn);
  void removeEventListener(ListenerId id);
  void removeEventListeners(const std::string& type);
  bool hasEventListener(const std::string& type) const;

 protected:
  friend class DisplayObject;
  // Runs this object's listeners of e.type, looked up now; a listener removed
  // by an earlier one in the same pass does not run.
  void invokeListeners(Event& e);

 private:
  struct Entry {
    ListenerId id;
    std::string type;
    std::shared_ptr<Listener> fn;
  };
  std::vector<Entry> m_listeners;
};

}  // namespace platform
