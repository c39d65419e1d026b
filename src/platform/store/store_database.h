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

  // Opens or creates the file. Only a file that is no store (SQLite calls
  // it not a database or malformed, or a value does not parse) is moved aside
  // to "<file>.corrupt-<unix time>", side files with it. A locked file is
  // waited for and tried again; a file that cannot be read for any other
  // reason is left as it is. When `content` is given it receives what the
  // file holds. False (logged) when no usable file could be opened.
  bool open(Record* content);
  bool isOpen() const { return m_db != nullptr; }
  // What the file holds, read through a read-only connection of its own:
  // nothing is created, moved or written. Empty when there is no file; false
  // when there is one that cannot be read.
  static bool peek(const std::filesystem::path& file, Record* content);
  // True while a file sits at the path whose content never reached memory:
  // the next open moves it to "<file>.unread-<unix time>" before anything is
  // written, and writes nothing when that move fails.
  bool holdsUnreadFile() const { return m_unread; }
  // Where the last file moved aside went; empty when none was.
  const std::filesystem::path& movedTo() const { return m_movedTo; }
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
  enum class ReadResult { Empty, Loaded, Busy, Corrupt, Unavailable };
  ReadResult attempt(Record* content);
  bool readableAgain();
  ReadResult read(Record* content);
  bool columnsAreOurs() const;
  ReadResult failure(const char* what) const;
  bool ready();
  bool prepareSchema();
  bool moveAside(const char* tag);
  bool exec(const char* sql);
  void logFailure(const char* what) const;

  std::filesystem::path m_file;
  sqlite3* m_db = nullptr;
  std::uintmax_t m_device = 0;
  std::uintmax_t m_inode = 0;
  bool m_unread = false;
  std::filesystem::path m_movedTo;
};

}  // namespace platform
