/*
 * Gives each savedata test a store of its own on disk and a Pro built from small in-memory tables.
 * SetUp makes the folder and opens the store, tests build a Savedata from the two, and TearDown
 * lets go of the store before deleting the folder. Reopening in the middle of a test shows what
 * reached the disk.
 */
#pragma once
// A store in its own temporary folder and small master tables, so each test
// sees exactly the rows it reasons about.
#include <unistd.h>
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "data/Pro.h"
#include "data/Savedata.h"
#include "platform/store/store.h"

// Area 1 has six properties, one more than can be held at once, and area 2 has one. The repayments
// 0, 100, 200 and 300 add up to 600, the figure that the debt tests subtract.
inline std::map<std::string, std::string> smallTables() {
  auto bukken = [](int area, int index, int sell) {
    return std::to_string(area) + ",区" + std::to_string(area) + ",1,物件" + std::to_string(area) + "-" +
           std::to_string(index) + ",100," + std::to_string(sell) + "," + std::to_string(index) +
           ",説明,3,住居,傷";
  };
  std::string chars;
  for (int no : {1, 2, 3}) {
    chars += std::to_string(no) + ",1,区,1,職,男,20,客" + std::to_string(no);
    for (int i = 8; i <= 16; ++i) chars += ",s";
    chars += ",1\r";
  }
  return {
      {"bukkenMasta", bukken(1, 1, 10) + "\r" + bukken(1, 2, 20) + "\r" + bukken(1, 3, 30) + "\r" +
                          bukken(1, 4, 40) + "\r" + bukken(1, 5, 50) + "\r" + bukken(1, 6, 60) + "\r" +
                          bukken(2, 1, 70)},
      {"charactorMasta", chars},
      {"debtMasta", "0,1,1,0\r100,1,1,1\r200,2,2,1\r300,2,2,2"},
      {"officeMasta", "1,a,1,0,o1,d,0\r2,b,2,2,o2,d,50"},
      {"atmMasta", "1,2,1\r2,3,2\r3,0,4"},
  };
}

class SavedataFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id separates test programs running side by side, and the counter separates tests
    // within one program.
    static std::atomic<int> counter{0};
    folder_ = std::filesystem::temp_directory_path() /
              ("kano_savedata_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    // An earlier run that ended early may have left a folder of this name, and its saved values
    // would be read as this test's start.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    so = openStore();
  }
  void TearDown() override {
    so.reset();
    std::filesystem::remove_all(folder_);
  }

  std::shared_ptr<platform::Store> openStore() { return platform::Store::open("game", folder_); }
  // Drops every reference so the next open reads the file.
  std::shared_ptr<platform::Store> reopenFromDisk() {
    so.reset();
    so = openStore();
    return so;
  }

  std::filesystem::path folder_;
  Pro pro{smallTables()};
  std::shared_ptr<platform::Store> so;
};
