/*
 * Values go into a Store with set(), reach the disk only with a flush, and are compared after the
 * store is opened again. While a handle to a store is alive, open() with the same name and folder
 * returns that same object, so a test that wants to read the file first lets its handle go, by
 * closing an inner block or with reset(). The later tests put damaged, foreign, empty or
 * unreachable files in the way and check what memory, the file and the log hold afterwards. All of
 * them work below the fixture's root() folder.
 */
#include "platform/store/store.h"

#include <sqlite3.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "store_test_support.h"

namespace fs = std::filesystem;
using platform::List;
using platform::Store;
using platform::Value;

namespace {

// One key for each kind of value and its edge cases. int_max has no exact double, so a reader that
// went through double would change it, and whole_real loses its kind if 1000.0 is written as 1000.
// Every call builds new values, so the expected side shares no lists with a store.
std::vector<std::pair<std::string, Value>> everyShape() {
  return {
      {"null", Value()},
      {"true", true},
      {"false", false},
      {"int", 42},
      {"negative", -7},
      {"int_max", std::numeric_limits<std::int64_t>::max()},
      {"int_min", std::numeric_limits<std::int64_t>::min()},
      {"whole_real", 1000.0},
      {"real", 0.1},
      {"huge_real", -2.5e300},
      {"text", "カノメリア \"quoted\" \\ back\nslash"},
      {"empty_text", ""},
      {"empty_list", Value::list()},
      {"flags", Value::list({1, 1, 0, 0, 0, 0, 0, 0, 0})},
      {"slots", Value::list({Value::list({3, 12, 5}), Value::list({0, 0, 0})})},
      {"record", Value::record({{"名前", "x"},
                                {"deep", Value::list({Value::record({{"n", 1.5}, {"l", Value::list()}})})},
                                {"none", Value()}})},
      {"mixed", Value::list({Value(), true, 2, 3.5, "four", Value::record()})},
  };
}

}  // namespace

// The first handle ends with the inner block. If it were still alive, the second open() would
// return the same object and the comparison would never touch the file.
TEST_F(StoreTest, EveryShapeSurvivesFlushAndReopen) {
  {
    auto store = Store::open("shapes", root());
    for (const auto& [key, value] : everyShape()) store->set(key, value);
    ASSERT_TRUE(store->flush());
  }
  auto store = Store::open("shapes", root());
  for (const auto& [key, value] : everyShape()) {
    ASSERT_TRUE(store->has(key)) << key;
    EXPECT_EQ(store->get(key), value) << key;
  }
  // The kind is checked apart from equality, so that a real that came back as an integer is caught
  // however == treats 1000 and 1000.0.
  EXPECT_TRUE(store->get("whole_real").isReal());
  EXPECT_TRUE(store->get("int").isInt());
  // The loop above finds missing keys; the count finds extra ones.
  EXPECT_EQ(store->keys().size(), everyShape().size());
  EXPECT_TRUE(errors().empty());
}

TEST_F(StoreTest, ListEditedInPlaceReachesTheFileWithAnyFlush) {
  {
    auto store = Store::open("game", root());
    store->set("boughtOffice", Value::list({1, 1, 0, 0}));
    ASSERT_TRUE(store->flush());
    // The holder keeps the list and edits it; a flush by someone else who
    // opened the same store writes the edit.
    auto held = store->readList("boughtOffice");
    (*held)[2] = 1;
    // The held pointer is the store's own list, so {1, 1, 0, 0} becomes {1, 1, 1, 0, {7}} without
    // any set() for that key.
    held->push_back(Value::list({7}));
    auto other = Store::open("game", root());
    EXPECT_EQ(other.get(), store.get());
    other->set("tutorial", 3);
    // Only "tutorial" was set since the last flush, yet the edited list has to be written too.
    ASSERT_TRUE(Store::flushAll());
  }
  auto store = Store::open("game", root());
  EXPECT_EQ(store->get("boughtOffice"), Value::list({1, 1, 1, 0, Value::list({7})}));
  EXPECT_EQ(store->readInt("tutorial"), 3);
}

TEST_F(StoreTest, ReopenReadsWhatWasFlushedAndNotWhatWasNot) {
  {
    auto store = Store::open("game", root());
    store->set("money", 1000.0);
    store->set("gone", 1);
    ASSERT_TRUE(store->flush());
    // "gone" is already in the file from the first flush, so the second one must delete it there
    // and not just write the keys that remain.
    store->remove("gone");
    store->set("days", 2);
    ASSERT_TRUE(store->flush());
    // Nothing after the last flush may survive: letting the handle go does not save, so money
    // stays 1000.0 and "late" never appears.
    store->set("money", 5.0);
    store->set("late", 1);
    store->readList("nothing");
  }
  auto store = Store::open("game", root());
  EXPECT_EQ(store->get("money"), Value(1000.0));
  EXPECT_EQ(store->readInt("days"), 2);
  EXPECT_FALSE(store->has("gone"));
  EXPECT_FALSE(store->has("late"));
}

TEST_F(StoreTest, DeepCopyIsIndependentWhileGetIsShared) {
  auto store = Store::open("game", root());
  store->set("zukan", Value::list({Value::list({0, 1}), Value::list()}));
  // get() hands out the same nested lists the store holds, while deepCopy() makes new ones at each
  // level. Writing 2 through shared turns the store's {0, 1} into {2, 1} and leaves the copy at
  // {0, 1}; the 9 pushed into the copy's second list leaves the store's second list empty.
  Value shared = store->get("zukan");
  Value copy = shared.deepCopy();
  (*shared.at(0).asList())[0] = 2;
  (*copy.at(1).asList()).push_back(9);
  EXPECT_EQ(store->get("zukan"), Value::list({Value::list({2, 1}), Value::list()}));
  EXPECT_EQ(copy, Value::list({Value::list({0, 1}), Value::list({9})}));
}

TEST_F(StoreTest, NumberReadersAreLenient) {
  auto store = Store::open("game", root());
  // Reals are cut towards zero, so 3.9 gives 3 and -3.9 gives -3. Reals beyond the 64-bit range
  // stop at its ends. Null, text, booleans, lists and NaN read as 0, even the text "12".
  const std::vector<std::pair<Value, std::int64_t>> cases = {
      {Value(), 0},
      {Value(12), 12},
      {Value(3.9), 3},
      {Value(-3.9), -3},
      {Value("12"), 0},
      {Value(true), 0},
      {Value::list({1}), 0},
      {Value(std::nan("")), 0},
      {Value(1e30), std::numeric_limits<std::int64_t>::max()},
      {Value(-1e30), std::numeric_limits<std::int64_t>::min()},
  };
  for (const auto& [value, expected] : cases) {
    store->set("k", value);
    EXPECT_EQ(store->readInt("k"), expected) << static_cast<int>(value.type());
  }
  EXPECT_EQ(store->readInt("missing"), 0);
  EXPECT_EQ(store->readReal("missing"), 0.0);
  // An integer reads as a real, but a number is not turned into text. readList gives a null
  // pointer for a value of another type, so callers must check it before use.
  store->set("k", 7);
  EXPECT_EQ(store->readReal("k"), 7.0);
  EXPECT_EQ(store->readText("k"), "");
  EXPECT_EQ(store->readList("k"), nullptr);
}

TEST_F(StoreTest, FileNameCannotLeaveTheFolder) {
  // Bytes that are not plain name characters become % and two hex digits, so one kana takes three
  // groups. The % itself becomes %25, which keeps "a/b" (a%2Fb) apart from a name that already
  // reads "a%2Fb" (a%252Fb). The empty name gets a lone %, which no encoded byte produces. The
  // name with a NUL needs its length given, or the string would end after "a".
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"../x", "%2E%2E%2Fx.store"},
      {"a/b", "a%2Fb.store"},
      {"a%2Fb", "a%252Fb.store"},
      {"..", "%2E%2E.store"},
      {"カノメリア", "%E3%82%AB%E3%83%8E%E3%83%A1%E3%83%AA%E3%82%A2.store"},
      {"ng_ad_string", "ng_ad_string.store"},
      {std::string("a\0b", 3), "a%00b.store"},
      {"", "%.store"},
  };
  for (const auto& [name, file] : cases) {
    EXPECT_EQ(Store::fileName(name), file) << name;
    auto store = Store::open(name, root() / "in");
    store->set("k", 1);
    EXPECT_TRUE(store->flush()) << name;
    // root() may pass through a symbolic link in the temporary path, so the expected folder is
    // resolved before the comparison.
    EXPECT_EQ(store->path().parent_path(), fs::weakly_canonical(root() / "in")) << name;
  }
  // Nothing was written beside the folder.
  std::vector<fs::path> outside;
  for (const auto& entry : fs::directory_iterator(root())) outside.push_back(entry.path().filename());
  EXPECT_EQ(outside, std::vector<fs::path>{"in"});
}

TEST_F(StoreTest, DefaultFolderFollowsXdgDataHome) {
  // The value is copied into a string at once, because the pointer from getenv may no longer hold
  // after setenv. The checks below are EXPECT and not ASSERT, so a failure still reaches the lines
  // that put the environment back.
  const char* savedXdg = std::getenv("XDG_DATA_HOME");
  std::string restore = savedXdg ? savedXdg : "";
  std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  setenv("XDG_DATA_HOME", root().c_str(), 1);
  EXPECT_EQ(Store::defaultFolder(), root() / "kanomeria");
  // The XDG rules tell programs to ignore a relative path here, so the folder falls back to
  // .local/share below HOME.
  setenv("XDG_DATA_HOME", "relative/dir", 1);
  setenv("HOME", "/home/player", 1);
  EXPECT_EQ(Store::defaultFolder(), fs::path("/home/player/.local/share/kanomeria"));
  // An unset variable is not the same as an empty one, so it is unset again and not set to "".
  if (savedXdg)
    setenv("XDG_DATA_HOME", restore.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
  setenv("HOME", home.c_str(), 1);
}

namespace {

// Goes straight to SQLite, which creates the file, so that a test can lay down tables and values
// without a Store taking part. It returns void because ASSERT_EQ needs that.
void writeForeignDatabase(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

// Matches the file name followed by ".corrupt-" and whatever comes after. Directory order is not
// fixed, so callers check the count before they use an entry.
std::vector<fs::path> corruptCopies(const fs::path& folder, const std::string& file) {
  std::vector<fs::path> out;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename().string().starts_with(file + ".corrupt-")) out.push_back(entry.path());
  }
  return out;
}

}  // namespace

TEST_F(StoreTest, UnreadableFileIsMovedAsideAndStoreStartsEmpty) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
  };
  const std::vector<Case> cases = {
      {"not a database", [](const fs::path& f) { std::ofstream(f) << "money=1000 and then some garbage"; }},
      {"another schema",
       [](const fs::path& f) {
         writeForeignDatabase(f, "CREATE TABLE save(x); INSERT INTO save VALUES(1)");
       }},
      {"unreadable value",
       [](const fs::path& f) {
         // "money" can be read and "days" is a list that never closes: one bad value is enough to
         // set the whole file aside.
         writeForeignDatabase(
             f,
             "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID;"
             "PRAGMA user_version=1;"
             "INSERT INTO kv VALUES('money', '1000'), ('days', '[1, 2');");
       }},
      // Our table with another value type: SQLite would turn the saved "1000.0" into 1000.
      {"our table with another column type",
       [](const fs::path& f) {
         writeForeignDatabase(f,
                              "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value NUMBER NOT NULL) WITHOUT ROWID;"
                              "PRAGMA user_version=1;"
                              "INSERT INTO kv VALUES('money', '1000.0');");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::path folder = root() / c.what;
    fs::create_directories(folder);
    const std::string file = Store::fileName("game");
    c.make(folder / file);
    // The bytes are read before open() touches the file, so the copy moved aside can be compared
    // with them byte for byte.
    std::ifstream in(folder / file, std::ios::binary);
    std::string original((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    auto store = Store::open("game", folder);
    EXPECT_TRUE(store->keys().empty());
    EXPECT_FALSE(errors().empty());
    auto copies = corruptCopies(folder, file);
    ASSERT_EQ(copies.size(), 1u);
    std::ifstream moved(copies[0], std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(moved)), std::istreambuf_iterator<char>()),
              original);

    // With the old file moved away its name is free, so the store must be able to save there and
    // read the value back.
    store->set("money", 1000.0);
    EXPECT_TRUE(store->flush());
    store.reset();
    EXPECT_EQ(Store::open("game", folder)->get("money"), Value(1000.0));
  }
}

TEST_F(StoreTest, EmptyFileIsAFirstRunNotACorruptOne) {
  // The temporary stream creates a file of zero bytes and closes it on the same line. SQLite takes
  // such a file for an empty database.
  std::ofstream(root() / Store::fileName("game"));
  auto store = Store::open("game", root());
  EXPECT_TRUE(errors().empty());
  EXPECT_TRUE(corruptCopies(root(), Store::fileName("game")).empty());
  store->set("ini", 1);
  EXPECT_TRUE(store->flush());
}

TEST_F(StoreTest, FailedFlushKeepsOldFileAndMemory) {
  fs::path folder = root() / "save";
  auto store = Store::open("game", folder);
  store->set("money", 1000.0);
  ASSERT_TRUE(store->flush());

  // The folder is taken away and a plain file put in its way: even root
  // cannot create the store file below a regular file.
  fs::rename(folder, root() / "kept");
  std::ofstream(folder) << "in the way";
  store->set("money", 2000.0);
  EXPECT_FALSE(store->flush());
  EXPECT_FALSE(errors().empty());
  EXPECT_EQ(store->get("money"), Value(2000.0));
  // The other folder makes this a separate store, which reads the file as the first flush left it.
  // The temporary handle is gone at the end of the statement, before the folder is moved back.
  EXPECT_EQ(Store::open("game", root() / "kept")->get("money"), Value(1000.0));

  // Once the way is clear again the same store saves.
  fs::remove(folder);
  fs::rename(root() / "kept", folder);
  // No set() comes between the failed flush and this one, so the store must still know that 2000.0
  // is unsaved.
  EXPECT_TRUE(store->flush());
  store.reset();
  EXPECT_EQ(Store::open("game", folder)->get("money"), Value(2000.0));
}

TEST_F(StoreTest, FlushOfAValueTooDeepToSaveWritesNothing) {
  auto store = Store::open("game", root());
  store->set("money", 1000.0);
  ASSERT_TRUE(store->flush());
  auto loop = Value::list();
  // The value and its list are shared, so the list now contains itself and its nesting has no end.
  loop.asList()->push_back(loop);
  store->set("loop", loop);
  // Changed in the same flush as the endless list. The file must keep 1000.0, which shows that a
  // flush writes all its changes or none.
  store->set("money", 1.0);
  EXPECT_FALSE(store->flush());
  loop.asList()->clear();  // break the cycle so it can be freed
  store.reset();
  auto reopened = Store::open("game", root());
  EXPECT_EQ(reopened->get("money"), Value(1000.0));
  EXPECT_FALSE(reopened->has("loop"));
}

TEST_F(StoreTest, ValuesJsonCannotHoldAreSavedAndTold) {
  {
    auto store = Store::open("game", root());
    // JSON has no NaN and no infinity, so both come back as null, the infinity still inside its
    // list. The byte 0xFF is never valid UTF-8 and comes back as U+FFFD. The flush succeeds all
    // the same and logs one line for each of the three.
    store->set("nan", std::nan(""));
    store->set("inf", Value::list({HUGE_VAL}));
    store->set("bytes", "ok\xff");
    EXPECT_TRUE(store->flush());
  }
  EXPECT_EQ(errors().size(), 3u);
  auto store = Store::open("game", root());
  EXPECT_TRUE(store->get("nan").isNull());
  EXPECT_EQ(store->get("inf"), Value::list({Value()}));
  EXPECT_EQ(store->readText("bytes"), "ok\uFFFD");
}

TEST_F(StoreTest, StoreThatCannotBeCreatedStaysUsableInMemory) {
  std::ofstream(root() / "file") << "x";
  // "file" is a regular file, so no folder can be made below it. open() still returns a store that
  // works in memory; only flushing reports the failure, and flushAll() reports it too while the
  // handle is held.
  auto store = Store::open("game", root() / "file" / "sub");
  store->set("k", 1);
  EXPECT_EQ(store->readInt("k"), 1);
  EXPECT_FALSE(store->flush());
  EXPECT_FALSE(Store::flushAll());
}

TEST_F(StoreTest, SavedValuesReadTheDiskNotMemory) {
  auto store = Store::open("game", root());
  store->set("money", 1000);
  ASSERT_TRUE(store->flush());
  store->set("money", 5);
  store->set("late", 1);
  // Reads the file anew and leaves memory alone: 1000 is on disk while the store already holds 5.
  auto saved = store->savedValues();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->at("money"), Value(1000));
  EXPECT_FALSE(saved->contains("late"));
  ASSERT_TRUE(store->flush());
  EXPECT_EQ(store->savedValues()->at("money"), Value(5));

  const fs::path file = root() / Store::fileName("game");
  // SQLite may keep recent writes in the -wal file beside the database, so the side files go as
  // well. Removing one that does not exist is no error.
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file.string() + suffix);
  // A missing file counts as nothing saved, which is an empty result and not a failure, and asking
  // must not create it.
  ASSERT_TRUE(store->savedValues());
  EXPECT_TRUE(store->savedValues()->empty());
  EXPECT_FALSE(fs::exists(file));

  std::ofstream(file) << "not a database";
  // Unlike open(), this only reports a file it cannot read and leaves it where it is.
  EXPECT_FALSE(store->savedValues());
  EXPECT_TRUE(corruptCopies(root(), Store::fileName("game")).empty());
}
