#pragma once
// What the book remembers during one visit.
#include "data/Savedata.h"

struct ZukanState {
  // The book states as they were when the book opened, before the new marks
  // were cleared: the marks and the completion read this copy.
  Savedata::ZukanTable zukan_kaihou_status{};
  int selectTabNo = 1;
};
