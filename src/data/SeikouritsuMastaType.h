#pragma once
// Success rates in percent for one reputation, and the press visit's rate.
#include "data/MasterText.h"

class SeikouritsuMastaType {
 public:
  explicit SeikouritsuMastaType(const MasterRow& cells);

  int getNormalSeikouritsu() const { return _normal; }
  int getDoubleSeikouritsu() const { return _double; }
  int getTripleSeikouritsu() const { return _triple; }
  int getBossyuHasseiritsu() const { return _hassei; }

 private:
  int _normal;
  int _double;
  int _triple;
  int _hassei;
};
