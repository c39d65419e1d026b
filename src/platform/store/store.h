#pragma once
// A named local key-value store, kept in memory and written out whole by
// flush(). Opening the same name in the same folder twice gives the same
// store. Reads never touch the disk; a crash loses only what was not flushed,
// and so does dropping the last reference: nothing flushes on its own.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/value.h"

namespace platform {

class StoreDatabase;

class Store {
 public:
  // In defaultFolder(). Never null: when the file cannot be opened the store
  // starts empty in memory and every flush tries the file again, moving an
  // unread file aside first so nothing in it is lost.
  static std::shared_ptr<Store> open(const std::string& name);
  static std::shared_ptr<Store> open(const std::string& name, const std::filesystem::path& folder);
  // $XDG_DATA_HOME/kanomeria, else ~/.local/share/kanomeria.
  static std::filesystem::path defaultFolder();
  // The file a name is kept in: ASCII letters, digits, '-' and '_' stay,
  // every other byte becomes %XX, so no name can reach outside the folder.
  static std::string fileName(const std::string& name);
  // Flushes every store that is open; false when any of them failed. The
  // app calls it on every way out (window closed, SIGTERM, SIGINT).
  static bool flushAll();

  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  const std::string& name() const { return m_name; }
  const std::filesystem::path& path() const { return m_path; }

  // True for a key that is set, even to null.
  bool has(const std::string& key) const;
  // A null value when the key is missing. Lists and records come back
  // shared: editing them edits the store.
  Value get(const std::string& key) const;
  void set(const std::string& key, Value value);
  // False when the key was not there.
  bool remove(const std::string& key);
  void clear();
  std::vector<std::string> keys() const;

  // Missing or not a number reads 0; a real is truncated toward zero.
  std::int64_t readInt(const std::string& key) const;
  // Missing or not a number reads 0.
  double readReal(const std::string& key) const;
  // Missing or not a text reads "".
  std::string readText(const std::string& key) const;
  // Missing or not a bool reads false.
  bool readBool(const std::string& key) const;
  // Null when the key does not hold a list (or record).
  ListRef readList(const std::string& key) const;
  RecordRef readRecord(const std::string& key) const;

  // The values the file holds now, read afresh from disk: what the game
  // would load after a restart, unflushed changes left out. Null when the
  // file cannot be read.
  std::optional<Record> savedValues() const;

  // Called with the new name of a file that was moved aside (unreadable, or
  // never read before the first save); at once when that already happened.
  using MovedAsideListener = std::function<void(const std::filesystem::path&)>;
  void onMovedAside(MovedAsideListener listener);

  // Writes the whole store as it is now in one transaction. On failure the
  // file keeps its previous content, memory is untouched, and it is logged.
  bool flush();

 private:
  Store(std::string name, std::filesystem::path path);
  void tellMovedAside();

  std::string m_name;
  std::filesystem::path m_path;
  Record m_values;
  std::unique_ptr<StoreDatabase> m_database;
  MovedAsideListener m_movedAsideListener;
  std::filesystem::path m_toldMovedTo;
};

}  // namespace platform
