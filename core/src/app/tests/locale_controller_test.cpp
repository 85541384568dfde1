/*
 * Checks how the interface language is chosen at start, when that choice is saved, and how a later
 * change is published and stored. The tests feed TovrelLocaleController from FakeSources instead
 * of the real machine and keep its settings in a scratch folder. A second controller on the same
 * store plays the next run of the program, and a second store on the same folder shows what
 * reached the disk.
 */
#include "core/src/app/locale_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/src/platform/native_path.h"
#include "testing/temp_tree.h"

namespace {

// The decision's inputs, with a count of installer reads.
struct FakeSources {
  // In all three sources nullopt means that the source has nothing to say.
  std::optional<QString> environment;
  std::optional<QString> installer;
  std::optional<QString> system;
  int installerReads = 0;

  // The lambdas hold this and read the fields when called, so a test may change an input between
  // two controllers. The FakeSources object must outlive the controllers that use it.
  LocaleSources sources() {
    return LocaleSources{[this] { return environment; },
                         [this] {
                           ++installerReads;
                           return installer;
                         },
                         [this] { return system; }};
  }
};

class LocaleControllerTest : public ::testing::Test {
 protected:
  // Each call opens the same folder, so a new store sees what an earlier one wrote to disk.
  std::unique_ptr<JsonSettingsService> openStore() {
    return std::make_unique<JsonSettingsService>(pathFromNative(tree_.path("settings")));
  }
  TempTree tree_;
  FakeSources inputs_;
};

TEST_F(LocaleControllerTest, FirstRunTakesTheInstallerLanguageAndSavesIt) {
  inputs_.installer = "russian";
  inputs_.system = "de-DE";
  auto store = openStore();
  TovrelLocaleController controller(*store, inputs_.sources());
  EXPECT_EQ(controller.locale(), TovrelLocale::ru);
  EXPECT_EQ(inputs_.installerReads, 1);
  // The second store reads from disk, so the pending write of the first has to finish before it
  // opens.
  store->waitForWrites();
  EXPECT_EQ(openStore()->getString(kLocaleKey), QString("ru"));
}

TEST_F(LocaleControllerTest, FirstRunWithEnvironmentSavesThatLanguage) {
  inputs_.environment = "fr";
  inputs_.installer = "de";
  auto store = openStore();
  EXPECT_EQ(TovrelLocaleController(*store, inputs_.sources()).locale(), TovrelLocale::fr);
  EXPECT_EQ(store->getString(kLocaleKey), QString("fr"));
}

// The first controller saves "ja". The installer then says "ko", but the saved text is found
// first, so the count of reads stays at 1.
TEST_F(LocaleControllerTest, SecondRunDoesNotReadTheInstallerAgain) {
  inputs_.installer = "ja";
  auto store = openStore();
  TovrelLocaleController(*store, inputs_.sources());
  inputs_.installer = "ko";
  EXPECT_EQ(TovrelLocaleController(*store, inputs_.sources()).locale(), TovrelLocale::ja);
  EXPECT_EQ(inputs_.installerReads, 1);
}

// A saved text marks the run as not the first, even if it names no known language. The installer's
// "russian" is therefore passed over and "sv_SE.UTF-8" from the system decides.
TEST_F(LocaleControllerTest, UnknownSavedTextSkipsTheInstallerAndIsKept) {
  auto store = openStore();
  store->setString(kLocaleKey, "xx");
  inputs_.installer = "russian";
  inputs_.system = "sv_SE.UTF-8";
  EXPECT_EQ(TovrelLocaleController(*store, inputs_.sources()).locale(), TovrelLocale::sv);
  EXPECT_EQ(inputs_.installerReads, 0);
  EXPECT_EQ(store->getString(kLocaleKey), QString("xx"));
}

TEST_F(LocaleControllerTest, EnvironmentOverridesTheSavedChoiceWithoutChangingIt) {
  auto store = openStore();
  store->setString(kLocaleKey, "de");
  inputs_.environment = "ja";
  EXPECT_EQ(TovrelLocaleController(*store, inputs_.sources()).locale(), TovrelLocale::ja);
  EXPECT_EQ(store->getString(kLocaleKey), QString("de"));
}

TEST_F(LocaleControllerTest, SetPublishesAtOnceAndPersistsEvenAgainstTheEnvironment) {
  inputs_.environment = "ja";
  auto store = openStore();
  TovrelLocaleController controller(*store, inputs_.sources());
  std::vector<TovrelLocale> changed;
  QObject::connect(&controller, &TovrelLocaleController::changed,
                   [&](TovrelLocale locale) { changed.push_back(locale); });

  const SettingsWrite write = controller.set(TovrelLocale::pl);

  EXPECT_EQ(controller.locale(), TovrelLocale::pl);
  EXPECT_EQ(changed, std::vector<TovrelLocale>{TovrelLocale::pl});
  // An empty result means the write succeeded; a failed one carries the error text, as the next
  // test shows.
  EXPECT_EQ(write.result(), std::nullopt);
  EXPECT_EQ(openStore()->getString(kLocaleKey), QString("pl"));
}

TEST_F(LocaleControllerTest, FailedFirstRunSaveIsNotFatal) {
  // The second argument takes the place of the file writer. It returns an error text for each
  // write, so nothing can be saved.
  JsonSettingsService store(pathFromNative(tree_.path("settings")),
                            [](const QString&, const std::string&) { return std::optional<QString>("read-only"); });
  inputs_.system = "it_IT";
  TovrelLocaleController controller(store, inputs_.sources());
  EXPECT_EQ(controller.locale(), TovrelLocale::it);
  EXPECT_EQ(controller.set(TovrelLocale::nl).result(), QString("read-only"));
  // The new language holds in memory although its save failed.
  EXPECT_EQ(controller.locale(), TovrelLocale::nl);
}

}  // namespace
