/*
 * Tests the settings store, its JSON encoding and the file replacement beneath it against real
 * files in a temporary folder. Values are set through a store, and the file is then compared byte
 * for byte, so key order and indentation are part of the expected result. Where timing or failure
 * matters, the store is given a writer function that delays, records or refuses the write, in
 * several cases before handing it to replaceFile. Some stores are closed in an inner scope, so
 * that what follows sees the file they left.
 */
#include "core/src/services/settings.h"

#include "core/src/platform/native_path.h"
#include "core/src/services/settings_file.h"
#include "testing/temp_tree.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

namespace {

// A file that cannot be opened reads as an empty string, the same as an empty file; exists() tells
// the two apart.
std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool exists(const std::string& path) { return std::filesystem::exists(path); }

// gtest builds a new fixture for each test, so no settings file carries over. The tree is a member
// and so outlives the stores a test body creates.
class SettingsStoreTest : public ::testing::Test {
 protected:
  QString folder() const { return pathFromNative(tree.path("data")); }
  std::string file() const { return tree.path("data/settings.json"); }
  void writeFile(const std::string& content) const { tree.write("data/settings.json", content); }

  TempTree tree;
};

TEST(SettingsEncodingTest, WritesTheFixedPrettyFormat) {
  nlohmann::ordered_json map = nlohmann::ordered_json::object();
  EXPECT_EQ(encodeSettings(map), "{}");
  map["themeMode"] = "dark";
  map["minSizeBytes"] = 1048576;
  EXPECT_EQ(encodeSettings(map), "{\n  \"themeMode\": \"dark\",\n  \"minSizeBytes\": 1048576\n}");
  map = nlohmann::ordered_json::object();
  map["locale"] = "Ünïcødé 日本";
  EXPECT_EQ(encodeSettings(map), "{\n  \"locale\": \"Ünïcødé 日本\"\n}");
}

TEST(SettingsEncodingTest, ReplacesInvalidUtf8InsteadOfThrowing) {
  nlohmann::ordered_json map;
  // E9 opens a three-byte UTF-8 sequence that is never completed here, so it is replaced by
  // U+FFFD, the bytes EF BF BD.
  map["roots"] = std::string("/data/caf\xE9");
  const std::string text = encodeSettings(map);
  const auto reparsed = nlohmann::ordered_json::parse(text);
  EXPECT_EQ(reparsed["roots"], "/data/caf\xEF\xBF\xBD");
}

TEST_F(SettingsStoreTest, FourLineFileAfterTwoSets) {
  JsonSettingsService store(folder());
  store.setString("themeMode", "dark");
  SettingsWrite last = store.setInt("minSizeBytes", 1048576);
  EXPECT_EQ(last.result(), std::nullopt);
  EXPECT_EQ(readAll(file()), "{\n  \"themeMode\": \"dark\",\n  \"minSizeBytes\": 1048576\n}");
  EXPECT_FALSE(exists(file() + ".tmp"));
}

TEST_F(SettingsStoreTest, TypedGettersGiveNothingForOtherTypes) {
  writeFile(R"({"int": 95, "negative": -3, "real": 95.0, "text": "5", "flag": true,
                "nothing": null, "huge": 18446744073709551615, "list": [1]})");
  JsonSettingsService store(folder());
  struct Case {
    const char* key;
    std::optional<std::int64_t> asInt;
    std::optional<QString> asString;
    std::optional<bool> asBool;
  };
  // 95.0 is a real number and gives no integer. 18446744073709551615 is 2^64 - 1, above the int64
  // maximum of 2^63 - 1, so it gives none either instead of wrapping round.
  const Case cases[] = {
      {"int", 95, {}, {}},       {"negative", -3, {}, {}}, {"real", {}, {}, {}},    {"text", {}, QString("5"), {}},
      {"flag", {}, {}, true},    {"nothing", {}, {}, {}},  {"huge", {}, {}, {}},    {"list", {}, {}, {}},
      {"missing", {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(store.getInt(c.key), c.asInt);
    EXPECT_EQ(store.getString(c.key), c.asString);
    EXPECT_EQ(store.getBool(c.key), c.asBool);
  }
}

// The damaged files of the test below, beside the settings file.
std::vector<std::string> damagedFilesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    // The prefix leaves out settings.json itself and its .tmp file.
    if (name.starts_with("settings.json.damaged-")) names.push_back(entry.path().string());
  }
  return names;
}

TEST_F(SettingsStoreTest, DamagedFilesLoadEmptyAndAreKeptAsideOnFirstSet) {
  // The brackets balance, so this is well-formed JSON that the store still has to treat as
  // damaged.
  const std::string nested = "{\"a\":" + std::string(200000, '[') + std::string(200000, ']') + "}";
  // The ten bytes before the run of x and the two after it put the content 12 bytes over the
  // limit.
  const std::string oversized = "{\"mode\": \"" + std::string(JsonSettingsService::kMaxFileBytes, 'x') + "\"}";
  const struct {
    const char* name;
    std::string content;
  } cases[] = {
      {"empty", ""},
      {"truncated", "{\"mode\": \"images\", \"minSizeBytes\": 10"},
      {"array", "[{\"mode\": \"images\"}]"},
      {"text", "\"mode\""},
      {"number", "42"},
      {"invalid utf-8", "{\"mode\": \"im\xFFges\"}"},
      {"oversized", oversized},
      {"deeply nested", nested},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(c.content);
    {
      JsonSettingsService store(folder());
      EXPECT_EQ(store.getString("mode"), std::nullopt);
      // The name is already settled at load, although no file of that name exists until the first
      // set.
      EXPECT_TRUE(store.damagedFileKeptAs().has_value());
    }
    // Loading alone never rewrites the file.
    EXPECT_EQ(readAll(file()), c.content);
    EXPECT_TRUE(damagedFilesIn(tree.path("data")).empty());
    JsonSettingsService store(folder());
    const std::optional<QString> keptAs = store.damagedFileKeptAs();
    ASSERT_TRUE(keptAs.has_value());
    // Named by the local time, e.g. settings.json.damaged-20261216T041500.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("/settings\\.json\\.damaged-\\d{8}T\\d{6}$"))
                    .match(*keptAs)
                    .hasMatch())
        << keptAs->toStdString();
    EXPECT_EQ(store.setBool("fresh", true).result(), std::nullopt);
    EXPECT_EQ(readAll(file()), "{\n  \"fresh\": true\n}");
    EXPECT_EQ(readAll(toNativePath(*keptAs)), c.content);
    EXPECT_EQ(damagedFilesIn(tree.path("data")).size(), 1u);
    // The next case expects exactly one kept file again.
    for (const std::string& kept : damagedFilesIn(tree.path("data"))) std::filesystem::remove(kept);
  }
}

TEST_F(SettingsStoreTest, ADamagedFileIsNeverWrittenOverAndTwoAreKeptApart) {
  // A sound file and a missing one are no damage.
  EXPECT_FALSE(JsonSettingsService(folder()).damagedFileKeptAs().has_value());
  writeFile("{\"locale\": \"de\"}");
  EXPECT_FALSE(JsonSettingsService(folder()).damagedFileKeptAs().has_value());

  // Two damaged files within one second get two names.
  writeFile("{\"locale\": \"de\", \"mode\": ");
  {
    JsonSettingsService store(folder());
    EXPECT_EQ(store.setString("locale", "en").result(), std::nullopt);
  }
  writeFile("{\"locale\": \"fr\", ");
  {
    JsonSettingsService store(folder());
    EXPECT_EQ(store.setString("locale", "en").result(), std::nullopt);
  }
  std::vector<std::string> kept = damagedFilesIn(tree.path("data"));
  ASSERT_EQ(kept.size(), 2u);
  std::vector<std::string> contents{readAll(kept[0]), readAll(kept[1])};
  // Directory order is unspecified, so the contents are sorted before comparing; "de" comes before
  // "fr".
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"{\"locale\": \"de\", \"mode\": ", "{\"locale\": \"fr\", "}));
}

// Opening a store creates the folder, but neither that nor a getter creates the file.
TEST_F(SettingsStoreTest, NoFileUntilTheFirstSet) {
  {
    JsonSettingsService store(folder());
    EXPECT_EQ(store.getBool("any"), std::nullopt);
  }
  EXPECT_TRUE(std::filesystem::is_directory(tree.path("data")));
  EXPECT_FALSE(exists(file()));
}

TEST_F(SettingsStoreTest, SetIsVisibleAtOnceAndKeepsKeyOrder) {
  writeFile("{\"b\": 1, \"a\": 2}");
  JsonSettingsService store(folder());
  // A writer that never finishes in time proves the getter does not wait.
  std::atomic<bool> release{false};
  JsonSettingsService slow(pathFromNative(tree.path("slow")), [&](const QString&, const std::string&) {
    while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return std::optional<QString>();
  });
  SettingsWrite pending = slow.setInt("k", 7);
  EXPECT_EQ(slow.getInt("k"), 7);
  // EXPECT goes on after a failure; an ASSERT here would leave the test before release is set,
  // with the writer still looping.
  EXPECT_FALSE(pending.isFinished());
  release = true;
  pending.waitForFinished();

  store.setInt("c", 3);
  // b is already in the file, so its new value keeps the first place, while c is new and goes to
  // the end.
  store.setInt("b", 10);
  store.waitForWrites();
  EXPECT_EQ(readAll(file()), "{\n  \"b\": 10,\n  \"a\": 2,\n  \"c\": 3\n}");
  JsonSettingsService reloaded(folder());
  EXPECT_EQ(reloaded.getInt("b"), 10);
}

TEST_F(SettingsStoreTest, WritesRunInOrderAndAFailureDoesNotStopTheNext) {
  std::mutex mutex;
  std::vector<std::string> written;
  JsonSettingsService store(folder(), [&](const QString& path, const std::string& bytes) -> std::optional<QString> {
    std::lock_guard lock(mutex);
    written.push_back(bytes);
    // This call returns before touching the file, so key two first reaches the disk with the third
    // write, which takes it from the store's memory.
    if (written.size() == 2) return QString("disk full");
    return replaceFile(path, bytes);
  });
  SettingsWrite first = store.setString("one", "1");
  first.waitForFinished();  // so each write sees exactly one more key
  SettingsWrite second = store.setString("two", "2");
  second.waitForFinished();
  SettingsWrite third = store.setString("three", "3");

  EXPECT_EQ(first.result(), std::nullopt);
  EXPECT_EQ(second.result(), QString("disk full"));
  EXPECT_EQ(third.result(), std::nullopt);
  // The third result has been fetched, so the writer is done with the vector and it can be read
  // without the mutex.
  ASSERT_EQ(written.size(), 3u);
  EXPECT_EQ(written[1], "{\n  \"one\": \"1\",\n  \"two\": \"2\"\n}");
  EXPECT_EQ(readAll(file()), "{\n  \"one\": \"1\",\n  \"two\": \"2\",\n  \"three\": \"3\"\n}");
  EXPECT_EQ(store.getString("two"), QString("2"));
}

// Three sets in a row must give three writer calls, not one merged call. What the first two carry
// is not checked; the last has to hold n = 3.
TEST_F(SettingsStoreTest, QuickSetsAllReachTheFileInOrder) {
  std::mutex mutex;
  std::vector<std::string> written;
  JsonSettingsService store(folder(), [&](const QString& path, const std::string& bytes) {
    std::lock_guard lock(mutex);
    written.push_back(bytes);
    return replaceFile(path, bytes);
  });
  store.setInt("n", 1);
  store.setInt("n", 2);
  store.setInt("n", 3).waitForFinished();
  EXPECT_EQ(written.size(), 3u);
  EXPECT_EQ(written.back(), "{\n  \"n\": 3\n}");
  EXPECT_EQ(readAll(file()), "{\n  \"n\": 3\n}");
}

TEST_F(SettingsStoreTest, UnwritableFileFailsThenRecovers) {
  writeFile("{\"mode\": \"music\"}");
  // A folder in the way of the temporary file fails the write even for root.
  tree.mkdir("data/settings.json.tmp/blocker");
  JsonSettingsService store(folder());
  // Opening the .tmp path for writing fails on a folder, before the target is touched, so the
  // error names the .tmp path.
  const std::optional<QString> error = store.setString("mode", "sound").result();
  ASSERT_TRUE(error.has_value());
  EXPECT_TRUE(error->contains("settings.json.tmp")) << error->toStdString();
  EXPECT_EQ(store.getString("mode"), QString("sound"));
  EXPECT_EQ(readAll(file()), "{\"mode\": \"music\"}");

  std::filesystem::remove_all(tree.path("data/settings.json.tmp"));
  // A set writes the whole map, so the value refused before reaches the file with this one.
  EXPECT_EQ(store.setInt("minSizeBytes", 5).result(), std::nullopt);
  EXPECT_EQ(readAll(file()), "{\n  \"mode\": \"sound\",\n  \"minSizeBytes\": 5\n}");
}

TEST_F(SettingsStoreTest, PendingWriteFinishesBeforeTheStoreGoes) {
  {
    JsonSettingsService store(folder(), [](const QString& path, const std::string& bytes) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      return replaceFile(path, bytes);
    });
    // The returned write is not waited for; leaving the scope has to wait out the 100 ms delay, or
    // the file would be missing below.
    store.setString("last", "change");
  }
  EXPECT_EQ(readAll(file()), "{\n  \"last\": \"change\"\n}");
}

TEST_F(SettingsStoreTest, TextThatIsNotUtf8KeepsTheFileValid) {
  const QString oddFolder = pathFromNative(std::string("/music/caf\xE9"));
  {
    JsonSettingsService store(folder());
    store.setString("roots", oddFolder);
    // In memory the value comes back unchanged; only in the file, and so after a reload, does
    // U+FFFD stand in place of the byte E9.
    EXPECT_EQ(store.getString("roots"), oddFolder);
    store.setString("mode", "sound");
  }
  JsonSettingsService reloaded(folder());
  EXPECT_EQ(reloaded.getString("mode"), QString("sound"));
  EXPECT_EQ(reloaded.getString("roots"), QString("/music/caf\uFFFD"));
}

TEST(SettingsFolderTest, CreatesMissingParents) {
  TempTree tree;
  JsonSettingsService store(pathFromNative(tree.path("a/b/c")));
  EXPECT_TRUE(std::filesystem::is_directory(tree.path("a/b/c")));
  EXPECT_EQ(store.filePath(), pathFromNative(tree.path("a/b/c/settings.json")));
}

TEST(SettingsFolderTest, UncreatableFolderThrowsNamingIt) {
  TempTree tree;
  tree.write("plain-file", "x");
  // A regular file stands where the parent folder would have to be, so the path cannot be created,
  // even by root.
  const QString folder = pathFromNative(tree.path("plain-file/sorvinde"));
  try {
    JsonSettingsService store(folder);
    FAIL() << "expected SettingsFolderError";
  } catch (const SettingsFolderError& e) {
    EXPECT_TRUE(QString::fromUtf8(e.what()).contains(folder)) << e.what();
  }
}

TEST(ReplaceFileTest, RefusedRenameFallsBackToCopy) {
  TempTree tree;
  const std::string target = tree.write("settings.json", "old");
  // A rename function returns 0 or an errno value; EBUSY sends replaceFile down its copy path.
  const auto refuse = [](const std::string&, const std::string&) { return EBUSY; };
  EXPECT_EQ(replaceFile(pathFromNative(target), "new", refuse), std::nullopt);
  EXPECT_EQ(readAll(target), "new");
  EXPECT_FALSE(exists(target + ".tmp"));
}

TEST(ReplaceFileTest, FailedFallbackReportsAndKeepsTheTemporaryFile) {
  TempTree tree;
  // A non-empty folder named like the target defeats both rename and copy.
  tree.write("settings.json/inside", "x");
  const std::string target = tree.path("settings.json");
  // Writing the .tmp file succeeds; the copy then fails to open a folder for writing, and
  // replaceFile returns before the unlink.
  EXPECT_TRUE(replaceFile(pathFromNative(target), "new").has_value());
  EXPECT_EQ(readAll(target + ".tmp"), "new");
}

}  // namespace
