#pragma once
// An ad slot: a web view placed over a drawn placeholder. Until the ad pages
// exist it keeps its started/suspended state and shows nothing.
#include "platform/display/display_object.h"

class Ad {
 public:
  Ad(int width, int height) : width(width), height(height) {}
  virtual ~Ad() = default;

  virtual void _start(platform::DisplayObject* placeholder = nullptr);
  virtual void _start_no_reload(platform::DisplayObject* placeholder = nullptr);
  virtual void _stop();
  virtual void _chudan();
  virtual void _onActive();
  virtual void _reload_sec_over() {}

  // A good page has loaded.
  virtual bool is_conmplete() const { return false; }
  bool is_start() const { return StartFlg == 1 && is_conmplete(); }

  int width;
  int height;
  int StartFlg = 0;
  int chudanFlg = 0;
  int start_reload_flg = 1;
};
