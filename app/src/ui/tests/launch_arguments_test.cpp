/*
 * Checks the command line from raw bytes to its effect on the program. parseLaunchArguments turns
 * arguments and a working directory into an action, folders and a scan flag, and
 * applyLaunchArguments then puts the folders into the container's list and may queue a scan. The
 * table test covers parsing alone; the fixture runs both steps on real folders with a scanner that
 * records what was started. A queued scan shows up once the event loop has run.
 */
#include "app/src/ui/launch_arguments.h"

#include "app/src/di/option_controllers.h"
#include "app/src/di/scan_controller.h"
#include "app/src/di/sorvinde_app_spec.h"
#include "app/src/di/sorvinde_entries.h"
#include "app/src/logic/pipeline/scanner.h"
#include "app/src/ui/tests/hand_fed_entries.h"
#include "core/src/app/locale_controller.h"
#include "core/src/app/state_container.h"
#include "core/src/platform/native_path.h"
#include "core/src/services/settings.h"
#include "testing/temp_tree.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

using Action = LaunchArguments::Action;

TEST(LaunchArgumentsTest, ParsesFoldersScanHelpAndRejectsUnknownOptions) {
  const std::string cwd = "/home/ann";
  const struct {
    std::vector<std::string> args;
    // When true, unknown options with a single dash are passed over, though their values are then
    // read as folders: "xcb" becomes /home/ann/xcb. Unknown options with two dashes stay an error
    // either way.
    bool toolkitOptionsLeft;
    Action action;
    // Absolute and normalized: "../bob/./x//" from /home/ann gives /home/bob/x. Help, version and
    // errors return no folders, even when "/a" came first.
    std::vector<std::string> folders;
    bool scan;
  } cases[] = {
      {{}, false, Action::start, {}, false},
      {{"/data/photos", "Music/"}, false, Action::start, {"/data/photos", "/home/ann/Music"}, false},
      {{"--scan", "."}, false, Action::start, {"/home/ann"}, true},
      {{"../bob/./x//"}, false, Action::start, {"/home/bob/x"}, false},
      {{std::string("/caf\xe9")}, false, Action::start, {std::string("/caf\xe9")}, false},  // not UTF-8: exact
      {{"--", "--scan", "-h"}, false, Action::start, {"/home/ann/--scan", "/home/ann/-h"}, false},
      {{"/a", "--help", "--bogus"}, false, Action::help, {}, false},
      {{"-h"}, true, Action::help, {}, false},
      {{"/a", "--version", "--bogus"}, false, Action::version, {}, false},
      {{"--version"}, true, Action::version, {}, false},
      {{"--bogus"}, false, Action::usageError, {}, false},
      {{"-platform", "xcb"}, false, Action::usageError, {}, false},  // the toolkit would have taken it out
      {{"-platform", "xcb", "--scan"}, true, Action::start, {"/home/ann/xcb"}, true},
      {{"-style", "x", "--bogus"}, true, Action::usageError, {}, false},
  };
  for (const auto& c : cases) {
    const LaunchArguments launch = parseLaunchArguments(c.args, cwd, c.toolkitOptionsLeft);
    // front() on an empty vector is undefined, so the case without arguments needs its own label.
    const std::string label = c.args.empty() ? "(none)" : c.args.front();
    EXPECT_EQ(launch.action, c.action) << label;
    EXPECT_EQ(launch.scan, c.scan) << label;
    std::vector<std::string> folders;
    // Compared as native bytes, so that a name that is not valid UTF-8 must come back unchanged.
    for (const QString& folder : launch.folders) folders.push_back(toNativePath(folder));
    EXPECT_EQ(folders, c.folders) << label;
    // An error text is present exactly when the action is usageError.
    EXPECT_EQ(launch.error.empty(), c.action != Action::usageError) << label;
  }
}

// --version answers like --help, before a display is needed: the name the
// program is run by and its version, one line.
TEST(LaunchArgumentsTest, VersionIsTheProgramsNameAndVersionOnOneLine) {
  EXPECT_EQ(launchVersion(), "sorvinde " + sorvindeAppSpec().version.toStdString() + "\n");
  EXPECT_FALSE(sorvindeAppSpec().version.isEmpty());
  EXPECT_EQ(std::string(kLaunchUsage).back(), '\n');
}

// Wires a container to settings in a temporary tree and to the recording scanner. The tree is
// declared first and so destroyed last, and the destructor disposes the container while the tree
// and the scanner pointer still exist.
class LaunchFixture : public ::testing::Test {
 protected:
  LaunchFixture() {
    container.supplyAppSpec(sorvindeAppSpec());
    container.supplySettings(std::make_unique<JsonSettingsService>(pathFromNative(tree.path("settings"))));
    defineEntriesOverHandFedScanner(container, scanner);
  }
  ~LaunchFixture() override { container.dispose(); }

  // The tree's root serves as working directory, so "photos" means the folder made by
  // tree.mkdir("photos").
  LaunchArguments launch(std::vector<std::string> args) { return parseLaunchArguments(args, tree.root()); }
  const QStringList& listed() { return container.get<FoldersController>().value(); }
  void runEventLoop() { QCoreApplication::processEvents(); }
  // The pointer starts out null, which counts as no scan started.
  int scansStarted() { return scanner ? static_cast<int>(scanner->started.size()) : 0; }

  TempTree tree;
  StateContainer container;
  HandFedScanner* scanner = nullptr;
};

TEST_F(LaunchFixture, ListsExistingFoldersByteExactAndLeavesOutTheRest) {
  tree.mkdir("photos");
  tree.mkdir(std::string("caf\xe9"));
  tree.write("file.txt", "x");
  // Five arguments leave two folders: "missing" does not exist, "file.txt" is not a folder, and
  // "photos/" is "photos" again.
  applyLaunchArguments(container, launch({"photos", std::string("caf\xe9"), "missing", "file.txt", "photos/"}));

  ASSERT_EQ(listed().size(), 2);
  EXPECT_EQ(toNativePath(listed()[0]), tree.path("photos"));
  EXPECT_EQ(toNativePath(listed()[1]), tree.path(std::string("caf\xe9")));
  // Kept like folders added by hand: a new session reads them back.
  EXPECT_EQ(FoldersController(container.settings()).value(), listed());
  runEventLoop();
  EXPECT_EQ(scansStarted(), 0);
}

TEST_F(LaunchFixture, ScanStartsOnceTheEventLoopRunsWithTheWholeList) {
  tree.mkdir("earlier");
  tree.mkdir("given");
  container.get<FoldersController>().add(pathFromNative(tree.path("earlier")));
  applyLaunchArguments(container, launch({"--scan", "given"}));
  // Applying the arguments only queues the scan; nothing may start before events are processed.
  EXPECT_EQ(scansStarted(), 0);

  runEventLoop();
  // Must stop the test on failure, because the next check reads started[0].
  ASSERT_EQ(scansStarted(), 1);
  EXPECT_EQ(rootsOf(scanner->started[0]),
            (QStringList{pathFromNative(tree.path("earlier")), pathFromNative(tree.path("given"))}));
}

TEST_F(LaunchFixture, ScanWithNothingToScanDoesNothing) {
  // The scan flag is set, but its one folder is dropped and the list stays empty, so no scan may
  // start.
  applyLaunchArguments(container, launch({"--scan", "missing"}));
  runEventLoop();
  EXPECT_TRUE(listed().isEmpty());
  EXPECT_EQ(scansStarted(), 0);
}

}  // namespace
