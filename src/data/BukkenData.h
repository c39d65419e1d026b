#pragma once
// One property of the master table; identified by its area and index.
#include <cstdint>
#include <string>

#include "data/MasterText.h"

class BukkenData {
 public:
  static inline const std::string GENRE_1 = "住居";
  static inline const std::string GENRE_2 = "施設";
  static inline const std::string GENRE_3 = "土地";

  explicit BukkenData(const MasterRow& cells);

  int getAreaNo() const { return _areaNo; }
  const std::string& getAreaName() const { return _areaName; }
  int getRarerity() const { return _rarerity; }
  const std::string& getBukkenName() const { return _name; }
  std::int64_t getBuyValue() const;
  std::int64_t getSellValue() const;
  int getIndex() const { return _dataIndex; }
  const std::string& getDetailText() const { return _detailText; }
  int getDefaultStock() const { return _defaultStock; }
  const std::string& getGenre() const { return genre_str; }
  const std::string& getAccident() const { return accident; }
  // The cells this row was built from, so an equal row can be made again.
  MasterRow getMySource() const { return mySource; }

 private:
  MasterRow mySource;
  int _areaNo;
  std::string _areaName;
  int _rarerity;
  std::string _name;
  std::int64_t _buy_value;
  std::int64_t _sell_value;
  int _dataIndex;
  std::string _detailText;
  int _defaultStock;
  std::string genre_str;
  std::string accident;
};
