#pragma once
// One of the last sales: who bought which property. Customer 0 = empty.
class SellLog {
 public:
  SellLog(int charIndex, int bukkenAreaIndex, int bukkenDataIndex)
      : charIndex_(charIndex), bukkenAreaIndex_(bukkenAreaIndex), bukkenDataIndex_(bukkenDataIndex) {}

  int getCharNo() const { return charIndex_; }
  int getAreaNo() const { return bukkenAreaIndex_; }
  int getDataNo() const { return bukkenDataIndex_; }

 private:
  int charIndex_;
  int bukkenAreaIndex_;
  int bukkenDataIndex_;
};
