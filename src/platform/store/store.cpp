/*
 * Keeps named key-value stores in memory and writes each one out whole on flush. A process-wide
 * registry maps file paths to weak pointers, so opening a path again returns the living store, and
 * the destructor removes the entry. Reads and edits touch only m_values; the file is read when a
 * store is constructed or when savedValues is asked for. flush encodes all values first, reopens
 * the database if necessary and then hands over the rows. The registry's mutex guards the map
 * alone, not the values inside a store.
 */
#include "platform/store/store.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <mutex>
#include <string_view>
#include <system_error>

#include "platform/core/log.h"
#include "platform/store/store_database.h"
#include "platform/store/value_json.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

// Weak pointers, so that being listed here does not keep a store alive.
struct Registry {
  std::mutex mutex;
  std::map<fs::path, std::weak_ptr<Store>> open;
};

Registry& registry() {
  static Registry r;
  return r;
}

// Spelled out as ranges because isalnum depends on the locale, and file names must not change with
// it.
bool isKept(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

fs::path homeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return fs::current_path();
}

}  // namespace

std::shared_ptr<Store> Store::open(const std::string& name) {
  return open(name, defaultFolder());
}

std::shared_ptr<Store> Store::open(const std::string& name, const fs::path& folder) {
  std::error_code ec;
  // Made canonical so that different spellings of one folder lead to the same registry key. The
  // folder need not exist yet.
  fs::path path = fs::weakly_canonical(fs::absolute(folder, ec), ec) / fileName(name);
  auto& r = registry();
  // Held through the construction below, so two threads cannot both open a database on the same
  // path.
  std::lock_guard lock(r.mutex);
  if (auto it = r.open.find(path); it != r.open.end()) {
    if (auto existing = it->second.lock()) return existing;
  }
  std::shared_ptr<Store> store(new Store(name, path));
  r.open[path] = store;
  return store;
}

fs::path Store::defaultFolder() {
  // A relative XDG_DATA_HOME is to be ignored.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  fs::path base = xdg && fs::path(xdg).is_absolute() ? fs::path(xdg) : homeFolder() / ".local" / "share";
  return base / "kanomeria";
}

// Each byte outside the kept set takes three characters: "a b" becomes "a%20b.store". '%' itself
// becomes %25, so two different names cannot share a file.
std::string Store::fileName(const std::string& name) {
  static constexpr std::string_view hex = "0123456789ABCDEF";
  static constexpr std::string_view suffix = ".store";
  // A lone '%' is no encoding of anything else, so the empty name stays apart.
  if (name.empty()) return std::string("%").append(suffix);
  std::string out;
  out.reserve(name.size() * 3 + suffix.size());
  // Unsigned, because a negative char would give a negative index into hex.
  for (unsigned char c : name) {
    if (isKept(c)) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(hex[c >> 4]);
      out.push_back(hex[c & 0xF]);
    }
  }
  out.append(suffix);
  return out;
}

bool Store::flushAll() {
  std::vector<std::shared_ptr<Store>> stores;
  {
    // The lock covers only the collecting. A reference taken here may turn out to be the last one,
    // and the destructor locks the same mutex, so stores must be flushed and released after it is
    // let go.
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    for (auto& [path, weak] : r.open) {
      if (auto s = weak.lock()) stores.push_back(std::move(s));
    }
  }
  bool ok = true;
  // flush stands before ok so that a failed store does not keep the remaining ones from being
  // tried.
  for (auto& s : stores) ok = s->flush() && ok;
  return ok;
}

Store::Store(std::string name, fs::path path)
    : m_name(std::move(name)), m_path(std::move(path)), m_database(std::make_unique<StoreDatabase>(m_path)) {
  // A failure is not fatal here: flush opens the database again when it finds it closed.
  m_database->open(&m_values);
}

Store::~Store() {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  // Between the last reference going away and this lock, another thread may have opened the path
  // anew. Its entry is not expired and must stay.
  if (auto it = r.open.find(m_path); it != r.open.end() && it->second.expired()) r.open.erase(it);
}

bool Store::has(const std::string& key) const {
  return m_values.contains(key);
}

Value Store::get(const std::string& key) const {
  auto it = m_values.find(key);
  return it == m_values.end() ? Value() : it->second;
}

void Store::set(const std::string& key, Value value) {
  m_values.insert_or_assign(key, std::move(value));
}

bool Store::remove(const std::string& key) {
  return m_values.erase(key) > 0;
}

void Store::clear() {
  m_values.clear();
}

std::vector<std::string> Store::keys() const {
  std::vector<std::string> out;
  out.reserve(m_values.size());
  for (const auto& [key, value] : m_values) out.push_back(key);
  return out;
}

std::int64_t Store::readInt(const std::string& key) const {
  return get(key).toInt();
}
double Store::readReal(const std::string& key) const {
  return get(key).toReal();
}
std::string Store::readText(const std::string& key) const {
  return get(key).toText();
}
bool Store::readBool(const std::string& key) const {
  return get(key).toBool();
}
ListRef Store::readList(const std::string& key) const {
  return get(key).asList();
}
RecordRef Store::readRecord(const std::string& key) const {
  return get(key).asRecord();
}

std::optional<Record> Store::savedValues() const {
  Record saved;
  if (!StoreDatabase::peek(m_path, &saved)) return std::nullopt;
  return saved;
}

void Store::onMovedAside(MovedAsideListener listener) {
  m_movedAsideListener = std::move(listener);
  // Forgetting what was told lets a new listener hear of a move that happened before it was set.
  m_toldMovedTo.clear();
  tellMovedAside();
}

void Store::tellMovedAside() {
  const fs::path& moved = m_database->movedTo();
  if (moved.empty() || moved == m_toldMovedTo || !m_movedAsideListener) return;
  // Noted before the call, so a listener that flushes is not told of the same move again.
  m_toldMovedTo = moved;
  m_movedAsideListener(moved);
}

bool Store::flush() {
  // All values are encoded before the file is touched, so one that cannot be saved leaves the old
  // content whole.
  StoreDatabase::Rows rows;
  rows.reserve(m_values.size());
  for (const auto& [key, value] : m_values) {
    auto text = ValueJson::encode(value);
    if (!text) {
      logError("store " + m_name + ": key " + key + " nests too deep to save; nothing written");
      return false;
    }
    rows.emplace_back(key, std::move(*text));
  }
  if (m_database->isOpen() && !m_database->stillAtPath()) {
    logWarn("store " + m_name + ": " + m_path.string() + " was moved or replaced; opening it again");
    m_database->abandon();
  }
  if (!m_database->isOpen()) {
    // No content is asked for: memory holds the newer values and must not be overwritten by the
    // file's.
    bool opened = m_database->open(nullptr);
    // Told before the result is checked, since the old file may have been moved even if opening
    // then failed.
    tellMovedAside();
    if (!opened) {
      logError("store " + m_name + ": not saved, the file cannot be opened");
      return false;
    }
  }
  if (!m_database->write(rows)) {
    logError("store " + m_name + ": not saved");
    return false;
  }
  return true;
}

}  // namespace platform
