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

constexpr int kSchemaVersion = 1;
constexpr const char* kSidecars[] = {"", "-wal", "-shm", "-journal"};

struct Statement {
  sqlite3_stmt* stmt = nullptr;
  ~Statement() { sqlite3_finalize(stmt); }
};

bool prepare(sqlite3* db, const char* sql, Statement& s) {
  return sqlite3_prepare_v2(db, sql, -1, &s.stmt, nullptr) == SQLITE_OK;
}

std::string columnText(sqlite3_stmt* stmt, int column) {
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
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (sqlite3_open_v2(m_file.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
      logFailure("cannot open");
      close();
      return false;
    }
    sqlite3_busy_timeout(m_db, 2000);
    Record loaded;
    auto result = read(&loaded);
    if (result != ReadResult::Unreadable) {
      // A save that can be read but not written is still shown; its flushes
      // fail and leave it as it is.
      if (content) *content = std::move(loaded);
      if (!prepareSchema()) {
        close();
        return false;
      }
      struct stat st {};
      if (::stat(m_file.c_str(), &st) == 0) {
        m_device = st.st_dev;
        m_inode = st.st_ino;
      }
      return true;
    }
    abandon();
    if (attempt > 0 || !moveAside()) return false;
  }
  return false;
}

bool StoreDatabase::peek(const fs::path& file, Record* content) {
  std::error_code ec;
  if (!fs::exists(file, ec)) return !ec;
  StoreDatabase reader(file);
  if (sqlite3_open_v2(file.c_str(), &reader.m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    reader.logFailure("cannot open to read");
    return false;
  }
  sqlite3_busy_timeout(reader.m_db, 2000);
  bool ok = reader.read(content) != ReadResult::Unreadable;
  // The writer's log stays for the writer to checkpoint.
  reader.abandon();
  return ok;
}

StoreDatabase::ReadResult StoreDatabase::read(Record* content) {
  Statement tables;
  if (!prepare(m_db, "SELECT name FROM sqlite_master WHERE type = 'table'", tables)) {
    logFailure("cannot read");
    return ReadResult::Unreadable;
  }
  bool anyTable = false;
  bool ours = false;
  int rc;
  while ((rc = sqlite3_step(tables.stmt)) == SQLITE_ROW) {
    anyTable = true;
    ours = ours || columnText(tables.stmt, 0) == "kv";
  }
  if (rc != SQLITE_DONE) {
    logFailure("cannot read");
    return ReadResult::Unreadable;
  }
  if (!anyTable) return ReadResult::Empty;

  Statement version;
  if (!ours || !prepare(m_db, "PRAGMA user_version", version) || sqlite3_step(version.stmt) != SQLITE_ROW ||
      sqlite3_column_int(version.stmt, 0) != kSchemaVersion) {
    logError("store: " + m_file.string() + " is not a store file of this game");
    return ReadResult::Unreadable;
  }
  Statement rows;
  if (!prepare(m_db, "SELECT key, value FROM kv", rows)) {
    logFailure("cannot read");
    return ReadResult::Unreadable;
  }
  while ((rc = sqlite3_step(rows.stmt)) == SQLITE_ROW) {
    auto key = columnText(rows.stmt, 0);
    auto value = ValueJson::decode(columnText(rows.stmt, 1));
    if (!value) {
      logError("store: " + m_file.string() + " holds an unreadable value for key " + key);
      return ReadResult::Unreadable;
    }
    content->insert_or_assign(std::move(key), std::move(*value));
  }
  if (rc != SQLITE_DONE) {
    logFailure("cannot read");
    return ReadResult::Unreadable;
  }
  return ReadResult::Loaded;
}

bool StoreDatabase::prepareSchema() {
  if (!exec("PRAGMA journal_mode=WAL") || !exec("PRAGMA synchronous=NORMAL")) return false;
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

bool StoreDatabase::moveAside() {
  auto seconds =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  std::string base = m_file.string() + ".corrupt-" + std::to_string(seconds);
  std::string target = base;
  std::error_code ec;
  for (int n = 2; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
  for (const char* suffix : kSidecars) {
    fs::path from = m_file.string() + suffix;
    if (!fs::exists(fs::symlink_status(from, ec))) continue;
    fs::rename(from, target + suffix, ec);
    if (ec) {
      logError("store: cannot move unreadable " + from.string() + " aside: " + ec.message());
      return false;
    }
  }
  logError("store: unreadable " + m_file.string() + " moved to " + target + "; starting empty");
  return true;
}

bool StoreDatabase::stillAtPath() const {
  struct stat st {};
  return m_db && ::stat(m_file.c_str(), &st) == 0 && st.st_dev == m_device && st.st_ino == m_inode;
}

bool StoreDatabase::write(const Rows& rows) {
  if (!m_db) return false;
  if (!exec("BEGIN IMMEDIATE")) return false;
  Statement insert;
  bool ok = exec("DELETE FROM kv") && prepare(m_db, "INSERT INTO kv(key, value) VALUES(?1, ?2)", insert);
  for (auto it = rows.begin(); ok && it != rows.end(); ++it) {
    ok = sqlite3_bind_text(insert.stmt, 1, it->first.data(), static_cast<int>(it->first.size()),
                           SQLITE_STATIC) == SQLITE_OK &&
         sqlite3_bind_text(insert.stmt, 2, it->second.data(), static_cast<int>(it->second.size()),
                           SQLITE_STATIC) == SQLITE_OK &&
         sqlite3_step(insert.stmt) == SQLITE_DONE;
    if (!ok) logFailure("cannot write");
    sqlite3_reset(insert.stmt);
  }
  if (ok && exec("COMMIT")) return true;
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
  if (m_db) sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  close();
}

void StoreDatabase::close() {
  if (m_db) sqlite3_close_v2(m_db);
  m_db = nullptr;
  m_device = m_inode = 0;
}

}  // namespace platform
