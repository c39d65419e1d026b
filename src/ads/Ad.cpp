#include "ads/Ad.h"

void Ad::_start(platform::DisplayObject*) {
  StartFlg = 1;
  start_reload_flg = 1;
}

void Ad::_start_no_reload(platform::DisplayObject* placeholder) {
  _start(placeholder);
  start_reload_flg = 0;
}

void Ad::_stop() {
  StartFlg = 0;
  chudanFlg = 0;
}

void Ad::_chudan() {
  if (StartFlg) chudanFlg = 1;
}

void Ad::_onActive() { chudanFlg = 0; }
