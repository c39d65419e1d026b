#pragma once
// The store-review request the hub offers on arrival: yes opens the review
// page, either answer ends the request for good.
#include <vector>

#include "common/Popup.h"

class Main;

class Review_pop : public Popup {
 public:
  static constexpr const char* SYMBOL = "Review_pop";
  static std::vector<platform::ClipContract> contracts();

  Review_pop() : Popup(contracts().front()) { name = "review_pop"; }

  void _init(Main& main);
  void _start() { show(); }
  void _remove() override;

  void _yes();
  void _no();

 private:
  Main* m_main = nullptr;
};
