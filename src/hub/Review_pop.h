#pragma once
// The store-review request the hub offers on arrival: yes opens the review
// page, either answer ends the request for good.
#include <vector>

#include "platform/clip/clip_contract.h"
#include "platform/display/movie_clip.h"

class Main;

class Review_pop : public platform::MovieClip {
 public:
  static constexpr const char* SYMBOL = "Review_pop";
  static std::vector<platform::ClipContract> contracts();

  Review_pop();
  ~Review_pop() override;

  void _init(Main& main);
  void _start();
  void _remove();

  void _yes();
  void _no();

 private:
  void close();

  Main* m_main = nullptr;
};
