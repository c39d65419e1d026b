/*
 * SetUp makes the folder before it hooks the log, and TearDown unhooks the log before it removes
 * the folder.
 */
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/log.h"

// A fresh folder per test, removed afterwards, and the error lines logged
// meanwhile.
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "kano_store_XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so pattern holds the real path afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_root = pattern;
    platform::setLogSink([this](platform::LogLevel level, std::string_view line) {
      if (level >= platform::LogLevel::Warn) m_errors.emplace_back(line);
    });
  }
  void TearDown() override {
    // The sink captures this, so it must be gone before the fixture is destroyed.
    platform::setLogSink({});
    std::error_code ec;
    std::filesystem::remove_all(m_root, ec);
  }
  const std::filesystem::path& root() const { return m_root; }
  const std::vector<std::string>& errors() const { return m_errors; }

 private:
  std::filesystem::path m_root;
  std::vector<std::string> m_errors;
};
