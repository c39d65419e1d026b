#pragma once
// Which offices the player may see and buy, and what a purchase or a move
// writes into the game state.
#include <cstdint>
#include <memory>
#include <string>

class OfficeMastaType;
class Savedata;

class OfficeRules {
 public:
  static constexpr int OFFICE_COUNT = 8;
  static constexpr int PAGE_MAX = 4;
  static constexpr const char* LOCKED_NAME = "?????";

  // Office shown in cell 1 or 2 of a page.
  static int officeOf(int page_no, int cell) { return (page_no - 1) * 2 + cell; }
  static bool isUnlocked(int debtStep, const OfficeMastaType& office);
  static bool isBought(const Savedata& savedata, int officeNo);
  // Still to repay before the office unlocks (0 or less once it has).
  static std::int64_t stillToRepay(Savedata& savedata, const OfficeMastaType& office);

  // What one list cell shows.
  struct Cell {
    int officeNo = 0;
    std::string name;
    std::int64_t stillToRepay = 0;
    bool unlocked = false;
    bool bought = false;
    bool current = false;
  };
  static Cell cell(Savedata& savedata, const OfficeMastaType& office);

  enum class Deal { Refused, Bought, Moved };
  // Owned: the office becomes current. Not owned: bought when the money is
  // there, else refused with nothing written. An accepted deal is saved.
  static Deal buyOrMove(Savedata& savedata, const OfficeMastaType& office);
};
