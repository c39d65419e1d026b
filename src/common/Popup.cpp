/*
 * Builds a popup from its contract, hides it, and checks child lookups against the paths that
 * contract names. Symbol and paths are copied, so the contract may go away after construction.
 */
#include "common/Popup.h"

#include "common/PopTools.h"
#include "common/ProgrammingError.h"
#include "platform/clip/clip_library.h"

Popup::Popup(const platform::ClipContract& contract)
    : bindings(*this), m_symbol(contract.symbol), m_children(contract.children.begin(), contract.children.end()) {
  platform::ClipLibrary::instance().buildInto(*this, m_symbol);
  stop();
  visible = false;
}

// Before the clip itself goes: the bindings still reach a whole object.
Popup::~Popup() { bindings.clear(); }

void Popup::park() { PopTools::park(*this); }

void Popup::show() {
  x = 0;
  y = 0;
  visible = true;
}

void Popup::_init(MyClickManager* taps) {
  // Cleared first, so a second _init() without _remove() in between does not stack new bindings on
  // the old.
  bindings.clear();
  bindings.use(taps);
}

void Popup::_remove() { bindings.clear(); }

platform::DisplayObject* Popup::part(std::string_view path) const {
  if (!m_children.contains(std::string(path)))
    programmingError(m_symbol + ": '" + std::string(path) + "' is not in its contract");
  return find(path);
}
