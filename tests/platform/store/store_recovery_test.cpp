// A save is never lost to a passing error: a locked or briefly unwritable file
// is left as it is until it can be moved aside, a broken one is moved aside at
// once, and in every case the old bytes stay on disk under some name.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>

#include <sqlite3.h>

#include "platform/store/store.h"
#include "store_test_support.h"

using platform::Store;
using platform::Value;
namespace fs = std::filesystem;

namespace {

std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The name of a file in the folder that holds exactly these bytes, if any.
std::string holderOf(const fs::path& folder, const std::string& bytes) {
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file() && bytesOf(entry.path()) == bytes) return entry.path().filename().string();
  return {};
}

void saveOldGame(const fs::path& folder) {
  auto store = Store::open("game", folder);
  store->set("money", 1000.0);
  auto days = Value::list();
  for (int i = 0; i < 3000; ++i) days.asList()->push_back(i);  // several pages, so a cut one shows
  store->set("days", days);
  ASSERT_TRUE(store->flush());
}

// Another program's connection that keeps every reader out until closed.
class ExclusiveHolder {
 public:
  explicit ExclusiveHolder(const fs::path& file) {
    EXPECT_EQ(sqlite3_open(file.c_str(), &m_db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(m_db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
              SQLITE_OK);
  }
  ~ExclusiveHolder() { release(); }
  void release() {
    if (m_db) sqlite3_close(m_db);
    m_db = nullptr;
  }

 private:
  sqlite3* m_db = nullptr;
};

// A folder nobody may write in for a while. Root may write anywhere, so a
// root test drops to an ordinary user while the folder is read-only.
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(const fs::path& folder) : m_folder(folder) {
    if (::geteuid() == 0) {
      for (const auto& p : {folder.parent_path(), folder}) ::chmod(p.c_str(), 0755);
      for (const auto& entry : fs::recursive_directory_iterator(folder))
        EXPECT_EQ(::chown(entry.path().c_str(), kNobody, kNobody), 0);
      EXPECT_EQ(::chown(folder.c_str(), kNobody, kNobody), 0);
      EXPECT_EQ(::seteuid(kNobody), 0);
      m_dropped = true;
    }
    ::chmod(folder.c_str(), 0555);
  }
  ~ReadOnlyFolder() { heal(); }
  void heal() {
    ::chmod(m_folder.c_str(), 0755);
    if (m_dropped) {
      EXPECT_EQ(::seteuid(0), 0);
    }
    m_dropped = false;
  }

 private:
  static constexpr uid_t kNobody = 65534;
  fs::path m_folder;
  bool m_dropped = false;
};

}  // namespace

TEST_F(StoreTest, PassingErrorsAndBrokenFilesKeepTheOldBytes) {
  struct Case {
    const char* what;
    // Breaks the saved file; returns what mends it (nothing for a file that stays broken).
    std::function<std::function<void()>(const fs::path& folder, const fs::path& file)> breakIt;
    const char* logged;
    bool movedAtOpen;
  };
  const std::vector<Case> cases = {
      {"locked by another program",
       [](const fs::path&, const fs::path& file) {
         auto holder = std::make_shared<ExclusiveHolder>(file);
         return [holder] { holder->release(); };
       },
       "stays locked", false},
      {"folder read-only for a while",
       [](const fs::path& folder, const fs::path&) {
         auto guard = std::make_shared<ReadOnlyFolder>(folder);
         return [guard] { guard->heal(); };
       },
       "cannot be read now", false},
      {"garbage",
       [](const fs::path&, const fs::path& file) {
         std::ofstream(file, std::ios::binary | std::ios::trunc) << "money=1000 and then some garbage";
         return std::function<void()>{};
       },
       "moved to", true},
      {"truncated",
       [](const fs::path&, const fs::path& file) {
         fs::resize_file(file, fs::file_size(file) / 2);
         return std::function<void()>{};
       },
       "moved to", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path folder = root() / "save";
    fs::remove_all(folder);
    saveOldGame(folder);
    const fs::path file = folder / Store::fileName("game");
    auto mend = c.breakIt(folder, file);
    const std::string old = bytesOf(file);
    std::vector<fs::path> told;

    auto store = Store::open("game", folder);
    store->onMovedAside([&](const fs::path& to) { told.push_back(to); });
    EXPECT_FALSE(store->has("money"));
    ASSERT_FALSE(errors().empty());
    EXPECT_NE(errors().back().find(c.movedAtOpen ? "moved to" : c.logged), std::string::npos) << errors().back();
    EXPECT_NE(errors().back().find(file.string()), std::string::npos) << errors().back();
    EXPECT_EQ(told.size(), c.movedAtOpen ? 1u : 0u);
    if (!c.movedAtOpen) {
      // The new game is not written over the unread save while it stays out of reach.
      store->set("money", 5.0);
      EXPECT_FALSE(store->flush());
      EXPECT_EQ(bytesOf(file), old);
    }
    if (mend) mend();

    store->set("money", 5.0);
    EXPECT_TRUE(store->flush());
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(bytesOf(told[0]), old) << told[0];
    EXPECT_NE(holderOf(folder, old), "");
    store.reset();
    EXPECT_EQ(Store::open("game", folder)->get("money"), Value(5.0));
    fs::remove_all(folder);
  }
}

TEST_F(StoreTest, BrokenFileThatCannotBeMovedIsNeverWrittenOver) {
  const fs::path folder = root() / "save";
  saveOldGame(folder);
  const fs::path file = folder / Store::fileName("game");
  std::ofstream(file, std::ios::binary | std::ios::trunc) << "not a database at all, but somebody's";
  const std::string old = bytesOf(file);
  {
    ReadOnlyFolder readOnly(folder);
    auto store = Store::open("game", folder);
    store->set("money", 5.0);
    EXPECT_FALSE(store->flush());
    EXPECT_FALSE(store->flush());
    EXPECT_EQ(bytesOf(file), old);
  }
  EXPECT_TRUE(std::any_of(errors().begin(), errors().end(),
                          [](const std::string& e) { return e.find("cannot move") != std::string::npos; }));
}
