/*
 * Guards one SQLite file so that content which never reached memory is not overwritten. open runs
 * attempts and acts on their ReadResult: a locked file is retried, a corrupt one is renamed once
 * and replaced by an empty one, and an unavailable one is left alone. After a good read, ready
 * sets up the schema and notes the file's identity, which stillAtPath later compares. m_unread
 * carries the need to move a file aside from one open to the next. m_db is null whenever no
 * connection is held.
 */
#include "platform/store/store_database.h"

#include <sys/stat.h>

#include <chrono>
#include <string_view>
#include <system_error>

#include <sqlite3.h>

#include "platform/core/log.h"
#include "platform/store/value_json.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

// Kept in the file's user_version. read reports any other number as Corrupt, so raising this
// without a migration would move existing stores aside.
constexpr int kSchemaVersion = 1;
// A lock held by another program is waited for this long, this many times.
constexpr int kBusyTimeoutMs = 1000;
constexpr int kBusyAttempts = 3;
// The empty suffix is the database itself. SQLite finds the others by name, so they have to be
// renamed along with it.
constexpr const char* kSidecars[] = {"", "-wal", "-shm", "-journal"};

// Finalizes on every way out of a scope; finalizing a null statement does nothing.
struct Statement {
  sqlite3_stmt* stmt = nullptr;
  ~Statement() { sqlite3_finalize(stmt); }
};

bool prepare(sqlite3* db, const char* sql, Statement& s) {
  return sqlite3_prepare_v2(db, sql, -1, &s.stmt, nullptr) == SQLITE_OK;
}

std::string columnText(sqlite3_stmt* stmt, int column) {
  // The text is fetched before its length, because the fetch may convert the value and change the
  // byte count. Using that count keeps embedded zero bytes.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)))
              : std::string();
}

}  // namespace

StoreDatabase::StoreDatabase(fs::path file) : m_file(std::move(file)) {}

StoreDatabase::~StoreDatabase() {
  close();
}

bool StoreDatabase::open(Record* content) {
  close();
  std::error_code ec;
  fs::create_directories(m_file.parent_path(), ec);
  if (ec) {
    logError("store: cannot create folder " + m_file.parent_path().string() + ": " + ec.message());
    return false;
  }
  // The link itself is examined, so a dangling symlink still counts as a file. When nothing is
  // there any more, nothing is left to protect.
  if (m_unread && !fs::exists(fs::symlink_status(m_file, ec))) m_unread = false;
  // What memory holds did not come from that file, so it must not replace it.
  if (m_unread && (!readableAgain() || !moveAside("unread"))) return false;
  // Must be asked before the first attempt, which creates a missing file.
  const bool existed = fs::exists(fs::symlink_status(m_file, ec));
  bool moved = false;
  for (int tries = 1;; ++tries) {
    switch (attempt(content)) {
      case ReadResult::Empty:
      case ReadResult::Loaded:
        return ready();
      case ReadResult::Busy:
        abandon();
        if (tries < kBusyAttempts) continue;
        logError("store: " + m_file.string() + " stays locked by another program; left as it is");
        // Memory lacks the file's content only if the caller wanted it and there was a file. A
        // flush opens with null content, and its failure alone does not mark the file.
        m_unread = m_unread || (content && existed);
        return false;
      case ReadResult::Corrupt:
        abandon();
        // One move per open: if the fresh file is also reported corrupt, open gives up instead of
        // renaming forever. The mark makes the next open try to move it again.
        if (moved || !moveAside("corrupt")) {
          m_unread = true;
          return false;
        }
        moved = true;
        continue;
      case ReadResult::Unavailable:
        abandon();
        logError("store: " + m_file.string() + " cannot be read now; left as it is");
        m_unread = m_unread || (content && existed);
        return false;
    }
  }
}

bool StoreDatabase::peek(const fs::path& file, Record* content) {
  std::error_code ec;
  // No file counts as success with nothing in it; a lookup that fails does not.
  if (!fs::exists(file, ec)) return !ec;
  StoreDatabase reader(file);
  if (sqlite3_open_v2(file.c_str(), &reader.m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    reader.logFailure("cannot open to read");
    return false;
  }
  sqlite3_busy_timeout(reader.m_db, kBusyTimeoutMs);
  auto result = reader.read(content);
  // The writer's log stays for the writer to checkpoint.
  reader.abandon();
  return result == ReadResult::Empty || result == ReadResult::Loaded;
}

bool StoreDatabase::readableAgain() {
  auto result = attempt(nullptr);
  abandon();
  // Corrupt counts as readable here, since the file is about to be moved aside anyway. Only a lock
  // or a passing failure is a reason to wait.
  if (result != ReadResult::Busy && result != ReadResult::Unavailable) return true;
  logError("store: " + m_file.string() + " still cannot be read; nothing is written over it");
  return false;
}

// Leaves the connection open whatever the result, so the caller must go on to ready or abandon.
StoreDatabase::ReadResult StoreDatabase::attempt(Record* content) {
  if (sqlite3_open_v2(m_file.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
    return failure("cannot open");
  sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
  // Read into a separate record, so a file that fails halfway leaves the caller's content as it
  // was.
  Record loaded;
  auto result = read(&loaded);
  // A save that can be read but not written is still shown; its flushes
  // fail and leave it as it is.
  if (content && (result == ReadResult::Empty || result == ReadResult::Loaded)) *content = std::move(loaded);
  return result;
}

StoreDatabase::ReadResult StoreDatabase::read(Record* content) {
  Statement tables;
  if (!prepare(m_db, "SELECT name FROM sqlite_master WHERE type = 'table'", tables)) return failure("cannot read");
  bool anyTable = false;
  bool ours = false;
  int rc;
  while ((rc = sqlite3_step(tables.stmt)) == SQLITE_ROW) {
    anyTable = true;
    ours = ours || columnText(tables.stmt, 0) == "kv";
  }
  if (rc != SQLITE_DONE) return failure("cannot read");
  // A database without tables is new or blank, and prepareSchema fills it in later.
  if (!anyTable) return ReadResult::Empty;

  Statement version;
  if (!ours || !columnsAreOurs() || !prepare(m_db, "PRAGMA user_version", version) ||
      sqlite3_step(version.stmt) != SQLITE_ROW || sqlite3_column_int(version.stmt, 0) != kSchemaVersion) {
    logError("store: " + m_file.string() + " is not a store file of this game");
    return ReadResult::Corrupt;
  }
  Statement rows;
  if (!prepare(m_db, "SELECT key, value FROM kv", rows)) return failure("cannot read");
  while ((rc = sqlite3_step(rows.stmt)) == SQLITE_ROW) {
    auto key = columnText(rows.stmt, 0);
    auto value = ValueJson::decode(columnText(rows.stmt, 1));
    // One bad value rejects the whole file. Loading just the rest would let the next flush erase
    // what was skipped.
    if (!value) {
      logError("store: " + m_file.string() + " holds an unreadable value for key " + key);
      return ReadResult::Corrupt;
    }
    content->insert_or_assign(std::move(key), std::move(*value));
  }
  if (rc != SQLITE_DONE) return failure("cannot read");
  return ReadResult::Loaded;
}

// Only two text columns keep every saved value as written: any other declared
// type lets SQLite convert "1000.0" to an integer on the next save.
bool StoreDatabase::columnsAreOurs() const {
  Statement info;
  if (!prepare(m_db, "PRAGMA table_info(kv)", info)) return false;
  int columns = 0;
  bool text = true;
  while (sqlite3_step(info.stmt) == SQLITE_ROW) {
    ++columns;
    const std::string name = columnText(info.stmt, 1);
    // In table_info, column 1 is the name and column 2 the declared type. Names are unique within
    // a table, so two columns that both pass must be key and value.
    text = text && (name == "key" || name == "value") && columnText(info.stmt, 2) == "TEXT";
  }
  return columns == 2 && text;
}

StoreDatabase::ReadResult StoreDatabase::failure(const char* what) const {
  logFailure(what);
  // Without a handle the open itself failed. Codes not listed, such as a denied permission or an
  // I/O error, say nothing about the content, so the file is not moved for them.
  switch (m_db ? sqlite3_errcode(m_db) : SQLITE_CANTOPEN) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return ReadResult::Busy;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return ReadResult::Corrupt;
    default:
      return ReadResult::Unavailable;
  }
}

bool StoreDatabase::ready() {
  if (!prepareSchema()) {
    close();
    return false;
  }
  // The schema has been written by now, so the file exists. Inode numbers are unique only within a
  // device, hence both are stored.
  struct stat st {};
  if (::stat(m_file.c_str(), &st) == 0) {
    m_device = st.st_dev;
    m_inode = st.st_ino;
  }
  return true;
}

bool StoreDatabase::prepareSchema() {
  // The journal mode has to be set before BEGIN, as SQLite cannot switch to WAL inside a
  // transaction.
  if (!exec("PRAGMA journal_mode=WAL") || !exec("PRAGMA synchronous=NORMAL")) return false;
  // Table and version are committed together: a table without its version would be taken for a
  // foreign file on the next read.
  if (!exec("BEGIN IMMEDIATE")) return false;
  const std::string create =
      "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID;"
      "PRAGMA user_version=" +
      std::to_string(kSchemaVersion);
  if (!exec(create.c_str()) || !exec("COMMIT")) {
    exec("ROLLBACK");
    return false;
  }
  return true;
}

// The connection must be closed before this. A false result means something may still sit at the
// path, and m_unread is left as it was.
bool StoreDatabase::moveAside(const char* tag) {
  auto seconds =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  std::string base = m_file.string() + "." + tag + "-" + std::to_string(seconds);
  std::string target = base;
  std::error_code ec;
  // A second move within the same second gets "-2", the next "-3", so an earlier copy is not
  // overwritten.
  for (int n = 2; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
  bool any = false;
  for (const char* suffix : kSidecars) {
    fs::path from = m_file.string() + suffix;
    if (!fs::exists(fs::symlink_status(from, ec))) continue;
    fs::rename(from, target + suffix, ec);
    if (ec) {
      logError("store: cannot move " + from.string() + " aside, so nothing is written over it: " + ec.message());
      return false;
    }
    any = true;
  }
  m_unread = false;
  // With nothing to move the path is free, and movedTo keeps its old value so that no new move is
  // reported.
  if (!any) return true;
  m_movedTo = target;
  logError("store: " + m_file.string() + " moved to " + target + "; starting empty");
  return true;
}

bool StoreDatabase::stillAtPath() const {
  struct stat st {};
  return m_db && ::stat(m_file.c_str(), &st) == 0 && st.st_dev == m_device && st.st_ino == m_inode;
}

// Takes the write lock up front, then deletes and inserts under it. A key given twice breaks the
// primary key and undoes the whole write.
bool StoreDatabase::write(const Rows& rows) {
  if (!m_db) return false;
  if (!exec("BEGIN IMMEDIATE")) return false;
  Statement insert;
  bool ok = exec("DELETE FROM kv") && prepare(m_db, "INSERT INTO kv(key, value) VALUES(?1, ?2)", insert);
  for (auto it = rows.begin(); ok && it != rows.end(); ++it) {
    // SQLITE_STATIC makes SQLite use the strings in place, which works because rows outlives the
    // statement.
    ok = sqlite3_bind_text(insert.stmt, 1, it->first.data(), static_cast<int>(it->first.size()),
                           SQLITE_STATIC) == SQLITE_OK &&
         sqlite3_bind_text(insert.stmt, 2, it->second.data(), static_cast<int>(it->second.size()),
                           SQLITE_STATIC) == SQLITE_OK &&
         sqlite3_step(insert.stmt) == SQLITE_DONE;
    if (!ok) logFailure("cannot write");
    // Needed before the next bind, and it leaves no statement running when COMMIT or ROLLBACK
    // comes.
    sqlite3_reset(insert.stmt);
  }
  if (ok && exec("COMMIT")) return true;
  // After some errors, such as a full disk, SQLite may already have rolled back by itself.
  // Autocommit is off only while a transaction is still open.
  if (!sqlite3_get_autocommit(m_db)) sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}

bool StoreDatabase::exec(const char* sql) {
  if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  logFailure(sql);
  return false;
}

void StoreDatabase::logFailure(const char* what) const {
  logError(std::string("store: ") + m_file.string() + ": " + what + ": " +
           (m_db ? sqlite3_errmsg(m_db) : "no database"));
}

void StoreDatabase::abandon() {
  // Normally the last connection to close copies the log into the database and deletes it. With
  // this set, committed rows stay in the log for the next one to open the file.
  if (m_db) sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  close();
}

void StoreDatabase::close() {
  if (m_db) sqlite3_close_v2(m_db);
  // Null marks the object closed, so calling this again does nothing. The zeroed identity belongs
  // to no open file.
  m_db = nullptr;
  m_device = m_inode = 0;
}

}  // namespace platform
