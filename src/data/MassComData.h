#pragma once
// The press visitor of the day's end: a customer with its own name and lines.
#include <string>

#include "data/CharData.h"

class MassComData : public CharData {
 public:
  static constexpr int SKIN_NO = 30;
  // The first row of the press table: name, first line, second line.
  explicit MassComData(const MasterRow& cells);

  const std::string& getFirstSerifu() const { return first_serifu; }
  const std::string& getSecondSerifu() const { return second_serifu; }

 private:
  std::string first_serifu;
  std::string second_serifu;
};
