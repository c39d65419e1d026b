#pragma once
// The SQLite file behind one store: one row per key, the value as JSON text.
// WAL with synchronous=NORMAL: a commit survives a killed process, and a
// flush costs no fsync.
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/store/value.h"

struct sqlite3;

namespace platform {

class StoreDatabase {
 public:
  using Rows = std::vector<std::pair<std::string, std::string>>;

  explicit StoreDatabase(std::filesystem::path file);
  ~StoreDatabase();
  StoreDatabase(const StoreDatabase&) = delete;
  StoreDatabase& operator=(const StoreDatabase&) = delete;

  // Opens or creates the file. A file that is there but cannot be read is
  // moved aside to "<file>.corrupt-<unix time>" first, never overwritten.
  // When `content` is given it receives what the file holds. False (logged)
  // when no usable file could be opened.
  bool open(Record* content);
  bool isOpen() const { return m_db != nullptr; }
  // What the file holds, read through a read-only connection of its own:
  // nothing is created, moved or written. Empty when there is no file; false
  // when there is one that cannot be read.
  static bool peek(const std::filesystem::path& file, Record* content);
  // False once the file at the path is not the one held open (deleted,
  // moved or replaced since), so a write would go nowhere.
  bool stillAtPath() const;
  // Replaces every row in one transaction; on failure nothing changes.
  bool write(const Rows& rows);
  void close();
  // Closes without touching the files now under the path, which may belong
  // to someone else: no checkpoint, no log deleted by name.
  void abandon();

 private:
  enum class ReadResult { Empty, Loaded, Unreadable };
  ReadResult read(Record* content);
  bool prepareSchema();
  bool moveAside();
  bool exec(const char* sql);
  void logFailure(const char* what) const;

  std::filesystem::path m_file;
  sqlite3* m_db = nullptr;
  std::uintmax_t m_device = 0;
  std::uintmax_t m_inode = 0;
};

}  // namespace platform
