/*
 * Tests the option controllers over two kinds of store: MemorySettings, which keeps typed values
 * in a map and logs its writes, and a JsonSettingsService in a temporary directory, which shows
 * what reaches the file and survives a restart. Many tests seed a raw stored value, build a
 * controller on it and compare what value() makes of it; others set a value and look at the stored
 * form. Some register the entries on a StateContainer to follow the start-up migration, or to
 * carry the options into a ScanRequest.
 */
#include "app/src/di/option_controllers.h"

#include "app/src/di/sorvinde_app_spec.h"
#include "app/src/di/sorvinde_entries.h"
#include "core/src/app/state_container.h"
#include "core/src/platform/native_path.h"
#include "testing/temp_tree.h"

#include <QPromise>
#include <QVariant>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <vector>

namespace {

using std::chrono::seconds;

// An in-memory store that records every write.
class MemorySettings final : public SettingsService {
 public:
  std::optional<QString> getString(const QString& key) const override { return typed<QString>(key, QMetaType::QString); }
  std::optional<std::int64_t> getInt(const QString& key) const override {
    // The type must be exactly LongLong, so tests seed numbers as qlonglong; a plain int in the
    // map would read as absent.
    return typed<qlonglong>(key, QMetaType::LongLong);
  }
  std::optional<bool> getBool(const QString& key) const override { return typed<bool>(key, QMetaType::Bool); }
  SettingsWrite setString(const QString& key, const QString& value) override { return set(key, value); }
  SettingsWrite setInt(const QString& key, std::int64_t value) override { return set(key, qlonglong(value)); }
  SettingsWrite setBool(const QString& key, bool value) override { return set(key, value); }

  // Public so that a test can seed a stored value directly, without the seeding showing up in
  // writes.
  std::map<QString, QVariant> values;
  // Keeps repeated writes of one key as separate entries in call order, which the map of values
  // cannot show.
  std::vector<std::pair<QString, QVariant>> writes;

 private:
  // Reads without converting: a value of another type counts as absent, just as a missing key
  // does. A number stored where a text is asked for therefore gives nullopt, and the controller
  // falls back to its default.
  template <class T>
  std::optional<T> typed(const QString& key, QMetaType::Type type) const {
    const auto it = values.find(key);
    if (it == values.end() || it->second.typeId() != type) return std::nullopt;
    return it->second.value<T>();
  }
  SettingsWrite set(const QString& key, const QVariant& value) {
    values[key] = value;
    writes.emplace_back(key, value);
    // The returned future is already finished and holds an empty optional, so a caller can ask for
    // its result at once without an event loop or a second thread.
    QPromise<std::optional<QString>> done;
    done.start();
    done.addResult(std::optional<QString>());
    done.finish();
    return done.future();
  }
};

// Binary mode keeps the bytes as they are for exact comparison. A file that cannot be opened gives
// an empty string.
std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A real store in TOVREL_DATA_DIR, as the application finds it.
class StoredSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Whether the variable was set is kept apart from its value, because an unset variable and one
    // set to nothing both come back as empty bytes, and TearDown has to restore the right one of
    // the two.
    hadDataDir_ = qEnvironmentVariableIsSet("TOVREL_DATA_DIR");
    oldDataDir_ = qgetenv("TOVREL_DATA_DIR");
    qputenv("TOVREL_DATA_DIR", QByteArray::fromStdString(tree.root()));
  }
  void TearDown() override {
    if (hadDataDir_) qputenv("TOVREL_DATA_DIR", oldDataDir_);
    else qunsetenv("TOVREL_DATA_DIR");
  }
  // Each call builds a new store over the same directory, so destroying one store and opening
  // another stands for a restart of the application.
  std::unique_ptr<JsonSettingsService> open() {
    return std::make_unique<JsonSettingsService>(settingsDirectory(sorvindeAppSpec()));
  }
  std::string file() const { return tree.path("sorvinde/settings.json"); }

  TempTree tree;

 private:
  bool hadDataDir_ = false;
  QByteArray oldDataDir_;
};

TEST_F(StoredSettingsTest, FirstRunGivesDefaultsAndWritesTheMigration) {
  auto store = open();
  EXPECT_TRUE(FoldersController(*store).value().isEmpty());
  EXPECT_EQ(ScanModeController(*store).value(), ScanMode::exact);
  EXPECT_EQ(ExactMinSizeController(*store).value(), 1048576);
  EXPECT_EQ(ImageMinSizeController(*store).value(), 10240);
  EXPECT_EQ(MusicFieldsController(*store).value(), AudioMatchFields::titleArtist);
  EXPECT_FALSE(MusicFuzzyController(*store).value());
  EXPECT_EQ(MusicFuzzyPercentController(*store).value(), 80);
  EXPECT_EQ(MusicToleranceController(*store).value(), std::nullopt);
  EXPECT_EQ(SoundDurationController(*store).value(), SoundDurationChoice::autoChoice());
  // Pending writes are waited for first; otherwise a file written slightly later would escape the
  // check that none exists.
  store->waitForWrites();
  EXPECT_FALSE(std::ifstream(file()).good()) << "reading defaults writes nothing";

  resetMatchDefaultsIfNeeded(*store);  // as the start-up does
  EXPECT_EQ(SoundThresholdController(*store).value(), 95);
  EXPECT_EQ(ImageSimilarityPercentController(*store).value(), 95);
  // The store is destroyed before the file is read, so the test also expects the migration's
  // writes to be on disk by the time the destructor returns.
  store.reset();
  EXPECT_EQ(readAll(file()),
            "{\n  \"defaults.matchV2\": true,\n  \"mode.images.similarity\": 95,\n  \"mode.sound.threshold\": 95\n}");
}

// The stored 85 and 60 both become 95 and the flag is written. The user then picks 85 again, and
// at the second start the flag keeps the migration from replacing it. 85 lies within the allowed
// 80 to 100, so clamping plays no part in the result.
TEST_F(StoredSettingsTest, MigrationReplacesOldPercentsOnce) {
  tree.write("sorvinde/settings.json", R"({"mode.images.similarity": 85, "mode.sound.threshold": 60})");
  {
    auto store = open();
    resetMatchDefaultsIfNeeded(*store);  // as the start-up does
    EXPECT_EQ(ImageSimilarityPercentController(*store).value(), 95);
    EXPECT_EQ(SoundThresholdController(*store).value(), 95);
    store->waitForWrites();
    // Keys that were in the file keep their places and the new flag is appended after them, unlike
    // the first run, where the flag comes first.
    EXPECT_EQ(readAll(file()),
              "{\n  \"mode.images.similarity\": 95,\n  \"mode.sound.threshold\": 95,\n  \"defaults.matchV2\": true\n}");
    // Written right before the store goes out of scope, so the choice has to survive the store's
    // destruction to be found by the next one.
    ImageSimilarityPercentController(*store).set(85);
  }
  auto store = open();
  resetMatchDefaultsIfNeeded(*store);
  EXPECT_EQ(ImageSimilarityPercentController(*store).value(), 85);
}

// The migration runs when the entries are registered at start-up, before
// and without any controller being read; the controllers then read its result.
TEST(OptionControllersTest, StartUpRunsTheMigrationOnce) {
  for (const bool flagged : {false, true}) {
    SCOPED_TRACE(flagged ? "flag set" : "no flag");
    auto owned = std::make_unique<MemorySettings>();
    // The reference is taken before ownership moves to the container, so that the test can still
    // look at the writes and values afterwards.
    MemorySettings& settings = *owned;
    if (flagged) settings.values["defaults.matchV2"] = true;
    settings.values["mode.images.similarity"] = qlonglong(85);
    StateContainer container;
    container.supplySettings(std::move(owned));
    defineSorvindeEntries(container);
    // Without the flag there are three writes: the two percents and the flag itself. With it
    // nothing is written, and the stored 85 is read back unchanged.
    EXPECT_EQ(settings.writes.size(), flagged ? 0u : 3u);
    EXPECT_EQ(container.get<ImageSimilarityPercentController>().value(), flagged ? 85 : 95);
    EXPECT_EQ(settings.values["defaults.matchV2"], QVariant(true));
  }
}

// Image similarity is held to 80 to 100 and the sound threshold to 50 to 100 on reading, so 60
// reads as 80 and 200 as 100. The fuzzy percent and the minimum sizes are read as stored: 30 stays
// 30 here, although setting 30 stores 50, and a minimum size of -5 stays -5.
TEST(OptionControllersTest, ReadingClampsWhereTheOptionSaysSo) {
  const struct {
    const char* key;
    std::int64_t stored;
    std::int64_t expected;
  } cases[] = {
      {"mode.images.similarity", 60, 80},    {"mode.images.similarity", 101, 100},
      {"mode.images.similarity", 85, 85},    {"mode.sound.threshold", 30, 50},
      {"mode.sound.threshold", 200, 100},    {"mode.music.fuzzyPercent", 30, 30},
      {"minSizeBytes", -5, -5},              {"mode.images.minSize", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
    MemorySettings settings;
    settings.values["defaults.matchV2"] = true;
    settings.values[c.key] = qlonglong(c.stored);
    // The controllers are different types, so a lambda called on the spot picks one by key and
    // widens its value to a common integer type. A key not named in the conditions falls through
    // to the image minimum size, so a new key in the table needs a branch of its own.
    const std::int64_t read = [&]() -> std::int64_t {
      const QString key = c.key;
      if (key == "mode.images.similarity") return ImageSimilarityPercentController(settings).value();
      if (key == "mode.sound.threshold") return SoundThresholdController(settings).value();
      if (key == "mode.music.fuzzyPercent") return MusicFuzzyPercentController(settings).value();
      if (key == "minSizeBytes") return ExactMinSizeController(settings).value();
      return ImageMinSizeController(settings).value();
    }();
    EXPECT_EQ(read, c.expected);
    // The stored number stays until the user picks a value.
    EXPECT_TRUE(settings.writes.empty());
  }
}

// Out-of-range numbers are clamped before they are stored: 70 becomes 80, 30 becomes 50 and 101
// becomes 100, while the minimum size 5 is kept. The store thus holds the same number that value()
// returns.
TEST(OptionControllersTest, SettingClampsStoresAndNotifies) {
  MemorySettings settings;
  settings.values["defaults.matchV2"] = true;
  ImageSimilarityPercentController similarity(settings);
  MusicFuzzyPercentController fuzzyPercent(settings);
  SoundThresholdController threshold(settings);
  ExactMinSizeController minSize(settings);
  int notified = 0;
  QObject::connect(&fuzzyPercent, &OptionController::changed, [&] {
    ++notified;
    EXPECT_EQ(fuzzyPercent.value(), 50);  // the new value is in place when observers hear of it
  });

  similarity.set(70);
  // The set call hands back the store's future, and its empty result is what the in-memory store
  // reports for a finished write.
  EXPECT_EQ(fuzzyPercent.set(30).result(), std::nullopt);
  threshold.set(101);
  minSize.set(5);
  // The four set calls give one notification, because the observer is connected to the fuzzy
  // percent alone and the other controllers emit on their own objects.
  EXPECT_EQ(notified, 1);
  EXPECT_EQ(similarity.value(), 80);
  EXPECT_EQ(settings.values["mode.images.similarity"], QVariant(qlonglong(80)));
  EXPECT_EQ(settings.values["mode.music.fuzzyPercent"], QVariant(qlonglong(50)));
  EXPECT_EQ(settings.values["mode.sound.threshold"], QVariant(qlonglong(100)));
  EXPECT_EQ(settings.values["minSizeBytes"], QVariant(qlonglong(5)));
}

// One text is stored under four keys at once, so each row shows both the option that knows the
// word and the ones that must fall back to their defaults. Matching is exact: "Images" gives the
// exact mode, and " 5" or "5.5" is not a number. "7" is read as seconds by the tolerance and the
// sound duration, while the mode and the fields ignore it.
TEST(OptionControllersTest, TextOptionsReadTheirForms) {
  struct TextCase {
    const char* stored;
    ScanMode mode;
    AudioMatchFields fields;
    std::optional<seconds> tolerance;
    SoundDurationChoice duration;
  };
  const TextCase textCases[] = {
      {"images", ScanMode::images, AudioMatchFields::titleArtist, std::nullopt, SoundDurationChoice::autoChoice()},
      {"Images", ScanMode::exact, AudioMatchFields::titleArtist, std::nullopt, SoundDurationChoice::autoChoice()},
      {"title", ScanMode::exact, AudioMatchFields::title, std::nullopt, SoundDurationChoice::autoChoice()},
      {"Title", ScanMode::exact, AudioMatchFields::titleArtist, std::nullopt, SoundDurationChoice::autoChoice()},
      {"7", ScanMode::exact, AudioMatchFields::titleArtist, seconds(7), SoundDurationChoice::custom(seconds(7))},
      {"null", ScanMode::exact, AudioMatchFields::titleArtist, std::nullopt, SoundDurationChoice::autoChoice()},
      {"ignore", ScanMode::exact, AudioMatchFields::titleArtist, std::nullopt, SoundDurationChoice::ignoreChoice()},
      {"auto", ScanMode::exact, AudioMatchFields::titleArtist, std::nullopt, SoundDurationChoice::autoChoice()},
      {"", ScanMode::exact, AudioMatchFields::titleArtist, std::nullopt, SoundDurationChoice::autoChoice()},
      {"5.5", ScanMode::exact, AudioMatchFields::titleArtist, std::nullopt, SoundDurationChoice::autoChoice()},
      {" 5", ScanMode::exact, AudioMatchFields::titleArtist, std::nullopt, SoundDurationChoice::autoChoice()},
  };
  for (const TextCase& c : textCases) {
    SCOPED_TRACE(c.stored);
    MemorySettings settings;
    for (const char* key : {"mode", "mode.music.fields", "mode.music.tolerance", "mode.sound.duration"})
      settings.values[key] = QString(c.stored);
    EXPECT_EQ(ScanModeController(settings).value(), c.mode);
    EXPECT_EQ(MusicFieldsController(settings).value(), c.fields);
    EXPECT_EQ(MusicToleranceController(settings).value(), c.tolerance);
    EXPECT_EQ(SoundDurationController(settings).value(), c.duration);
  }

  // Numbers stored as JSON numbers rather than texts are not these options' forms.
  MemorySettings numbers;
  // The values would be valid as texts, but the store reports a number as no text at all, so both
  // options give their defaults. Likewise the text "true" is no boolean.
  numbers.values["mode.music.tolerance"] = qlonglong(5);
  numbers.values["mode.sound.duration"] = qlonglong(7);
  numbers.values["mode.music.fuzzy"] = QString("true");
  EXPECT_EQ(MusicToleranceController(numbers).value(), std::nullopt);
  EXPECT_EQ(SoundDurationController(numbers).value(), SoundDurationChoice::autoChoice());
  EXPECT_FALSE(MusicFuzzyController(numbers).value());
}

// Every set call appends one entry to writes, so the expected list checks the stored texts and
// their order together. The controllers built for a single call share nothing but the store.
TEST(OptionControllersTest, TextOptionsWriteTheirForms) {
  MemorySettings settings;
  ScanModeController(settings).set(ScanMode::sound);
  MusicFieldsController(settings).set(AudioMatchFields::title);
  MusicFieldsController(settings).set(AudioMatchFields::titleArtist);
  MusicFuzzyController(settings).set(true);
  MusicToleranceController tolerance(settings);
  tolerance.set(seconds(5));
  // Having no tolerance is stored as the text "null" and the key stays in place, so the write log
  // shows an explicit choice.
  tolerance.set(std::nullopt);
  SoundDurationController duration(settings);
  duration.set(SoundDurationChoice::custom(seconds(12)));
  duration.set(SoundDurationChoice::ignoreChoice());
  duration.set(SoundDurationChoice::autoChoice());

  const std::vector<std::pair<QString, QVariant>> expected = {
      {"mode", QString("sound")},
      {"mode.music.fields", QString("title")},
      {"mode.music.fields", QString("titleArtist")},
      {"mode.music.fuzzy", true},
      {"mode.music.tolerance", QString("5")},
      {"mode.music.tolerance", QString("null")},
      {"mode.sound.duration", QString("12")},
      {"mode.sound.duration", QString("ignore")},
      {"mode.sound.duration", QString("auto")},
  };
  EXPECT_EQ(settings.writes, expected);
  EXPECT_EQ(ScanModeController(settings).value(), ScanMode::sound);
}

TEST(SoundDurationChoiceTest, SameModeAndDurationIsTheSameChoice) {
  EXPECT_EQ(SoundDurationChoice::custom(seconds(7)), SoundDurationChoice::custom(seconds(7)));
  EXPECT_NE(SoundDurationChoice::custom(seconds(7)), SoundDurationChoice::custom(seconds(8)));
  // Both have a length that could be taken for nothing, but the modes differ: zero seconds is a
  // custom choice with a duration present.
  EXPECT_NE(SoundDurationChoice::custom(seconds(0)), SoundDurationChoice::autoChoice());
  // Compares addresses: repeated calls return the one shared object.
  EXPECT_EQ(&SoundDurationChoice::ignoreChoice(), &SoundDurationChoice::ignoreChoice());
}

// The list is stored as a text that holds a JSON array. Entries that are not texts are skipped,
// including a nested array with a path in it, so five entries give two folders. Anything that is
// not such an array gives an empty list, even 100000 nested brackets, which must not bring the
// reader down. Reading never rewrites the stored text.
TEST(FoldersControllerTest, ReadsOnlyTheTextsOfAStoredArray) {
  const struct {
    const char* name;
    std::optional<QVariant> stored;
    QStringList expected;
  } cases[] = {
      {"texts among others", QString(R"(["/a", 3, null, "/b", ["/nested"]])"), {"/a", "/b"}},
      {"absent", std::nullopt, {}},
      {"empty text", QString(""), {}},
      {"malformed", QString(R"(["/a", )"), {}},
      {"object", QString(R"({"0": "/a"})"), {}},
      {"not a text", qlonglong(1), {}},
      {"deeply nested", QString(100000, '[') + QString(100000, ']'), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MemorySettings settings;
    // For the absent case the key is left out of the map altogether, which differs from storing an
    // empty text.
    if (c.stored) settings.values["roots"] = *c.stored;
    EXPECT_EQ(FoldersController(settings).value(), c.expected);
    EXPECT_TRUE(settings.writes.empty());
  }
}

TEST(FoldersControllerTest, AddIgnoresTheSameFolderTwiceButNotAnotherCase) {
  // Linux names are case-sensitive: /music is another folder than /Music.
  MemorySettings settings;
  settings.values["roots"] = QString(R"(["/Music"])");
  FoldersController folders(settings);
  int notified = 0;
  QObject::connect(&folders, &OptionController::changed, [&] { ++notified; });

  folders.add("/Music");
  EXPECT_EQ(folders.value(), QStringList{"/Music"});
  EXPECT_TRUE(settings.writes.empty());
  EXPECT_EQ(notified, 0);

  folders.add("/music");
  EXPECT_EQ(folders.value(), QStringList({"/Music", "/music"}));
  ASSERT_EQ(settings.writes.size(), 1u);
  // The array is written without spaces and in the order the folders were added.
  EXPECT_EQ(settings.writes.back().second, QVariant(QString(R"(["/Music","/music"])")));

  folders.remove("/music");
  EXPECT_EQ(folders.value(), QStringList{"/Music"});
  folders.add("/Photos/Été");
  folders.remove("/Music");
  EXPECT_EQ(folders.value(), QStringList{"/Photos/Été"});
  EXPECT_EQ(settings.writes.back().second, QVariant(QString(R"(["/Photos/Été"])")));
  // Four changes were made: two additions and two removals. The repeated /Music at the start is
  // not among them.
  EXPECT_EQ(notified, 4);
}

TEST_F(StoredSettingsTest, FolderNamesThatAreNotUtf8SurviveAndKeepTheFileValid) {
  // The byte E9 alone is not valid UTF-8, so this name cannot be put into a JSON text as it
  // stands. The controller has to return the same path after a restart, or the folder could no
  // longer be found on disk.
  const QString odd = pathFromNative(std::string("/data/caf\xE9"));
  {
    auto store = open();
    FoldersController folders(*store);
    folders.add("/plain");
    folders.add(odd);
    EXPECT_EQ(folders.value(), (QStringList{"/plain", odd}));
    // Another option is written to the same file after the odd name, and reading it back below
    // shows that the whole file still parses.
    ScanModeController(*store).set(ScanMode::music);
  }
  auto store = open();
  EXPECT_EQ(ScanModeController(*store).value(), ScanMode::music);
  EXPECT_EQ(FoldersController(*store).value(), (QStringList{"/plain", odd}));
  // Only the odd name takes the form of a file URL with its byte percent-encoded; the ordinary
  // path is stored as plain text.
  EXPECT_EQ(store->getString("roots"), QStringLiteral(R"(["/plain","file:///data/caf%E9"])"));
}

// Reference folders, exclusions, the keep rule and the largest size live
// under keys of their own: a settings file from before them reads as none,
// and they survive a restart beside the folder list.
TEST_F(StoredSettingsTest, KeepAndExclusionSettingsStartEmptyAndSurviveARestart) {
  // The folder list is a JSON text inside a JSON string, hence the escaped quotes within the file.
  tree.write("sorvinde/settings.json", R"({"roots": "[\"/plain\",\"/photos\"]", "mode": "images"})");
  const QString odd = pathFromNative(std::string("/data/caf\xE9"));
  {
    auto store = open();
    EXPECT_TRUE(ReferenceFoldersController(*store).value().isEmpty());
    EXPECT_TRUE(ExclusionsController(*store).value().isEmpty());
    EXPECT_EQ(KeepRuleController(*store).value(), KeepRule::oldest);
    EXPECT_EQ(MaxSizeController(*store).value(), 0);

    ReferenceFoldersController reference(*store);
    reference.mark("/photos", true);
    reference.mark(odd, true);
    reference.mark("/photos", true);  // once only
    // Unmarks the odd folder again, so after the restart /photos must be the one reference folder
    // left, and listed once.
    reference.mark(odd, false);
    ExclusionsController exclusions(*store);
    // Patterns are trimmed before they are compared and stored. The next call therefore finds
    // "*.tmp" already present and returns false, and a pattern of blanks is refused since nothing
    // is left of it.
    EXPECT_TRUE(exclusions.add("  *.tmp "));
    EXPECT_FALSE(exclusions.add("*.tmp"));
    EXPECT_FALSE(exclusions.add("   "));
    EXPECT_TRUE(exclusions.add("*/cache/*"));
    exclusions.remove("*.tmp");
    KeepRuleController(*store).set(KeepRule::shortestPath);
    MaxSizeController(*store).set(-5);  // clamped: no limit
    EXPECT_EQ(MaxSizeController(*store).value(), 0);
    // Replaces the clamped zero with 104857600, which is 100 times 1048576, so the check after the
    // restart cannot pass on the default.
    MaxSizeController(*store).set(104857600);
  }
  auto store = open();
  EXPECT_EQ(FoldersController(*store).value(), (QStringList{"/plain", "/photos"}));
  EXPECT_EQ(ReferenceFoldersController(*store).value(), QStringList{"/photos"});
  EXPECT_EQ(ExclusionsController(*store).value(), QStringList{"*/cache/*"});
  EXPECT_EQ(KeepRuleController(*store).value(), KeepRule::shortestPath);
  EXPECT_EQ(MaxSizeController(*store).value(), 104857600);
  // The stored text has its own spelling with a hyphen, separate from the enumerator's name;
  // changing it would make existing files read as another rule.
  EXPECT_EQ(store->getString("keep.rule"), QStringLiteral("shortest-path"));
}

// The roots are passed in by the caller, while limits, rule and reference folders come from the
// options. Of the stored references /ref and /gone only /ref is among the roots /data and /ref, so
// it alone reaches the request.
TEST(OptionControllersTest, TheRequestGetsTheLimitsTheReferenceFoldersAmongItsRootsAndTheRule) {
  auto settings = std::make_unique<MemorySettings>();
  settings->values["exclusions"] = QStringLiteral(R"(["*.tmp"])");
  settings->values["scan.maxSize"] = qlonglong(5000);
  settings->values["keep.rule"] = QStringLiteral("largest");
  // A reference folder no longer in the list does not count.
  settings->values["roots.reference"] = QStringLiteral(R"(["/ref", "/gone"])");
  StateContainer container;
  container.supplySettings(std::move(settings));
  defineSorvindeEntries(container);
  // Declared after the container, so the options are gone before the controllers they refer to.
  const OptionControllers options = optionControllersOf(container);
  const QStringList roots = {"/data", "/ref"};
  const ScanRequest request = scanRequestFromControllers(roots, ScanMode::music, options);
  EXPECT_EQ(request.mode(), ScanMode::music);
  EXPECT_EQ(request.roots(), roots);
  EXPECT_EQ(request.limits().exclusions, QStringList{"*.tmp"});
  EXPECT_EQ(request.limits().maxSize, 5000);
  EXPECT_EQ(request.keepRule, KeepRule::largest);
  EXPECT_EQ(request.referenceFolders, QStringList{"/ref"});
}

// The two options treat bad values differently. A similarity of 40 is raised to its lower bound
// 70, but a tolerance of 150 is not pulled to a limit: it gives the default 10, as the unreadable
// "ten" does. The similarity "95" stored as text is no number and gives the default 90.
TEST(OptionControllersTest, AVideosScanCarriesTheVideosOptionsAsStoredAndAsSet) {
  struct Case {
    const char* name;
    std::map<QString, QVariant> stored;
    int similarity;
    std::int64_t minSize;
    std::optional<int> tolerance;
  };
  const Case cases[] = {
      {"nothing stored", {}, 90, 1048576, 10},
      {"stored values", {{"mode.videos.similarity", qlonglong(80)}, {"mode.videos.minSize", qlonglong(0)},
                         {"mode.videos.durationTolerance", QString("20")}}, 80, 0, 20},
      {"ignore", {{"mode.videos.durationTolerance", QString("ignore")}}, 90, 1048576, std::nullopt},
      {"out of range", {{"mode.videos.similarity", qlonglong(40)}, {"mode.videos.durationTolerance", QString("150")}},
       70, 1048576, 10},
      {"not a number", {{"mode.videos.durationTolerance", QString("ten")}, {"mode.videos.similarity", QString("95")}},
       90, 1048576, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto settings = std::make_unique<MemorySettings>();
    settings->values = c.stored;
    // Set after the assignment above, which replaces the whole map and would drop a flag put in
    // earlier.
    settings->values["defaults.matchV2"] = true;
    StateContainer container;
    container.supplySettings(std::move(settings));
    defineSorvindeEntries(container);
    const ScanRequest request = scanRequestFromControllers({"/v"}, ScanMode::videos, optionControllersOf(container));
    // Stops the test if the mode is wrong, because std::get throws when the variant holds another
    // mode's options.
    ASSERT_EQ(request.mode(), ScanMode::videos);
    const auto& videos = std::get<VideoScanOptions>(request.options);
    EXPECT_EQ(videos.similarity, c.similarity);
    EXPECT_EQ(videos.minSize, c.minSize);
    EXPECT_EQ(videos.durationTolerance, c.tolerance);
  }

  MemorySettings settings;
  VideoSimilarityController similarity(settings);
  VideoDurationToleranceController tolerance(settings);
  similarity.set(101);
  // For videos the absence of a tolerance is stored as "ignore", where the music tolerance writes
  // "null"; the two forms must not be mixed up.
  tolerance.set(std::nullopt);
  EXPECT_EQ(similarity.value(), 100);
  EXPECT_EQ(settings.values["mode.videos.similarity"], QVariant(qlonglong(100)));
  EXPECT_EQ(settings.values["mode.videos.durationTolerance"], QVariant(QString("ignore")));
  tolerance.set(5);
  // Read through a second controller, so the 5 has to come from the store and not from a value
  // held by the first.
  EXPECT_EQ(VideoDurationToleranceController(settings).value(), 5);
}

}  // namespace
