/*
 * Covers how the stored theme text is read at the start, the order in which toggle steps through
 * the modes, and what remains after a failed write. Settings live in a temporary folder. Whether a
 * mode was saved is checked by opening a second store on that folder, after the first write's
 * result has come in.
 */
#include "core/src/app/theme_mode_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/src/platform/native_path.h"
#include "testing/temp_tree.h"

namespace {

class ThemeModeControllerTest : public ::testing::Test {
 protected:
  // Every call makes a new service on the same folder, so it sees what an earlier one has written
  // to disk rather than that one's memory.
  std::unique_ptr<JsonSettingsService> openStore() {
    return std::make_unique<JsonSettingsService>(pathFromNative(tree_.path("settings")));
  }
  TempTree tree_;
};

TEST_F(ThemeModeControllerTest, StoredTextDecidesTheStartingMode) {
  // Text is matched exactly: a capital letter or a leading blank already gives system.
  const struct {
    const char* stored;  // nullptr: key missing
    ThemeMode expected;
  } cases[] = {
      {"light", ThemeMode::light}, {"dark", ThemeMode::dark},     {"system", ThemeMode::system},
      {"Dark", ThemeMode::system}, {" dark", ThemeMode::system},  {nullptr, ThemeMode::system},
  };
  for (const auto& c : cases) {
    // A folder for each case keeps the previous value from turning up in the case with the missing
    // key.
    TempTree tree;
    auto store = std::make_unique<JsonSettingsService>(pathFromNative(tree.path("s")));
    // The write is not awaited; the same store returns the new value at once.
    if (c.stored) store->setString(kThemeModeKey, QString::fromUtf8(c.stored));
    EXPECT_EQ(ThemeModeController(*store).mode(), c.expected) << (c.stored ? c.stored : "(missing)");
  }
}

TEST_F(ThemeModeControllerTest, NumberStoredUnderTheKeyGivesSystem) {
  auto store = openStore();
  // A value of another type counts like a missing one and does not pick a mode by number.
  store->setInt(kThemeModeKey, 2);
  EXPECT_EQ(ThemeModeController(*store).mode(), ThemeMode::system);
}

// Each press changes the window first: from following the system to the
// opposite of its look, then to its look fixed, then back to following it.
TEST_F(ThemeModeControllerTest, TogglesLeaveTheSystemsLookFirstAndEachIsSaved) {
  struct Case {
    TovrelBrightness system;
    std::vector<ThemeMode> expected;
  };
  const Case cases[] = {
      {TovrelBrightness::light, {ThemeMode::dark, ThemeMode::light, ThemeMode::system}},
      {TovrelBrightness::dark, {ThemeMode::light, ThemeMode::dark, ThemeMode::system}},
  };
  for (const Case& c : cases) {
    auto store = openStore();
    // Both cases share the fixture's folder, so the starting mode is written explicitly.
    store->setString(kThemeModeKey, "system");
    ThemeModeController controller(*store);
    std::vector<ThemeMode> changed;
    QObject::connect(&controller, &ThemeModeController::changed, [&](ThemeMode mode) { changed.push_back(mode); });
    for (ThemeMode mode : c.expected) {
      const SettingsWrite write = controller.toggle(c.system);
      // Published before the write is awaited.
      EXPECT_EQ(controller.mode(), mode);
      // Waits for the write, where no value means success. The new store on the next line may only
      // be opened after this.
      EXPECT_EQ(write.result(), std::nullopt);
      EXPECT_EQ(ThemeModeController(*openStore()).mode(), mode) << "not persisted: " << themeModeText(mode).toStdString();
    }
    EXPECT_EQ(changed, c.expected);
  }
}

TEST_F(ThemeModeControllerTest, FailedWriteReachesTheCallerAndTheModeStays) {
  // The second argument takes the place of the file write; the text it returns is the error passed
  // to the caller.
  JsonSettingsService store(pathFromNative(tree_.path("settings")),
                            [](const QString&, const std::string&) { return std::optional<QString>("disk full"); });
  ThemeModeController controller(store);
  EXPECT_EQ(controller.set(ThemeMode::dark).result(), QString("disk full"));
  // The mode is not rolled back, so the choice holds for this controller though it was not saved.
  EXPECT_EQ(controller.mode(), ThemeMode::dark);
}

}  // namespace
