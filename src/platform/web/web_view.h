#pragma once
// A web page shown over the game in a rectangle of stage units. Whatever the
// backend, its events reach the handlers only from the factory's pump(),
// between frames, never inside a call; a new load drops the late events of
// the one before.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/display/geometry.h"

namespace platform {

class WebView {
 public:
  struct Navigation {
    std::string url;
    bool byTap = false;     // the player's tap on a link, not a redirect
    std::uint64_t tap = 0;  // which press it came from (0 for a redirect)
  };
  struct Handlers {
    std::function<void()> complete;                     // the page finished loading
    std::function<void(const std::string& why)> error;  // the page could not be loaded
    // Asked before the view goes to another address: a link the player
    // tapped, or a redirect of a load. False keeps the view where it is.
    // Never asked for the app's own load().
    std::function<bool(const Navigation&)> navigating;
  };

  virtual ~WebView() = default;

  void setHandlers(Handlers handlers) { m_handlers = std::move(handlers); }

  // False, with nothing started, for an address that is not a plain http(s)
  // address with a host. A load under way is replaced.
  virtual bool load(const std::string& url) = 0;
  virtual void stop() = 0;
  virtual void setRect(const Rect& stageRect) = 0;
  virtual Rect rect() const = 0;
  virtual void attach() = 0;
  virtual void detach() = 0;
  virtual bool attached() const = 0;
  // The address as the view was last sent to it: the app's load or a
  // navigation let through.
  virtual std::string location() const = 0;
  // The title of the page shown, "" when it has none.
  virtual std::string title() const = 0;

 protected:
  const Handlers& handlers() const { return m_handlers; }

 private:
  Handlers m_handlers;
};

class WebViewFactory {
 public:
  virtual ~WebViewFactory() = default;
  virtual std::shared_ptr<WebView> create() = 0;
  // Delivers the events of every view made here (the main loop calls it).
  virtual void pump() = 0;
};

}  // namespace platform
