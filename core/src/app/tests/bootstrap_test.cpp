/*
 * Starts the whole shell through TovrelBootstrap::start and checks the window, the order in which
 * the entries are set up and torn down, and the refusal to start without a usable settings folder.
 * Each test first points TOVREL_DATA_DIR into its own scratch tree, because start takes the
 * settings folder from there. On success start returns an object that owns the window and the
 * container; on failure it returns null.
 */
#include "core/src/app/bootstrap.h"

#include <QDir>
#include <QMainWindow>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "core/src/app/state_container.h"
#include "core/src/app/theme_mode_controller.h"
#include "core/src/services/settings.h"
#include "testing/temp_tree.h"

namespace {

const AppSpec kApp{QStringLiteral("sorvinde"), QStringLiteral("Sorvinde"), QStringLiteral("0.6.1"),
                   QStringLiteral("Tovrel"),   QStringLiteral("https://tovrel.example"), QSizeF(1100, 760),
                   QSizeF(680, 480)};

class BootstrapTest : public ::testing::Test {
 protected:
  void useDataDir(const std::string& path) { ::setenv("TOVREL_DATA_DIR", path.c_str(), 1); }
  // The restore sits in the destructor, so it also runs when an ASSERT leaves the test body early.
  ~BootstrapTest() override {
    if (old_) ::setenv("TOVREL_DATA_DIR", old_->c_str(), 1);
    else ::unsetenv("TOVREL_DATA_DIR");
  }

  TempTree tree_;
  // Read while the fixture is constructed, before a test body can call useDataDir, so it holds the
  // outer value.
  std::optional<std::string> old_ =
      std::getenv("TOVREL_DATA_DIR") ? std::optional<std::string>(std::getenv("TOVREL_DATA_DIR")) : std::nullopt;
};

struct ExtraEntry {
  int value = 0;
};

TEST_F(BootstrapTest, StartsTheWindowSettingsAndEntries) {
  useDataDir(tree_.path("data"));
  std::vector<std::string> order;
  QWidget* home = nullptr;
  const std::vector<TovrelBootstrap::Entry> extras = {
      [&](StateContainer& c) {
        // The identity, the store and the shell's own entries come first.
        order.push_back("first:" + c.appSpec().id.toStdString());
        // This registers a factory and builds nothing yet; the get near the end of the test runs
        // it. A fresh store gives the mode "system", the comparison yields true, and value becomes
        // 1.
        c.define<ExtraEntry>([](StateContainer& cc) {
          return std::make_unique<ExtraEntry>(ExtraEntry{cc.get<ThemeModeController>().mode() == ThemeMode::system});
        });
      },
      [&](StateContainer&) { order.push_back("second"); },
  };

  // The assignment inside the return also keeps the pointer, so the test can compare it with the
  // central widget.
  auto running = TovrelBootstrap::start(kApp, [&](StateContainer&) { return home = new QWidget; }, extras);

  ASSERT_NE(running, nullptr);
  QMainWindow& window = running->window();
  EXPECT_EQ(window.size(), QSize(1100, 760));
  EXPECT_EQ(window.minimumSize(), QSize(680, 480));
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Sorvinde"));
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.centralWidget(), home);
  EXPECT_TRUE(QDir(QString::fromStdString(tree_.path("data/sorvinde"))).exists());
  EXPECT_EQ(order, (std::vector<std::string>{"first:sorvinde", "second"}));
  EXPECT_EQ(running->container().get<ExtraEntry>().value, 1);
  // No test code wrote this key: the start itself saved the language of the first run.
  EXPECT_EQ(running->container().settings().getString(QStringLiteral("locale")).has_value(), true);
}

TEST_F(BootstrapTest, UnusableSettingsFolderStopsStartUpWithAMessage) {
  // The data dir is a regular file here, so the folder "sorvinde" cannot be created beneath it.
  useDataDir(tree_.write("not-a-folder", "x"));
  bool homeBuilt = false;
  // Capturing has to begin before start, which writes its message to stderr during the call.
  testing::internal::CaptureStderr();
  auto running = TovrelBootstrap::start(kApp, [&](StateContainer&) {
    homeBuilt = true;
    return new QWidget;
  });
  const std::string message = testing::internal::GetCapturedStderr();
  EXPECT_EQ(running, nullptr);
  EXPECT_FALSE(homeBuilt);
  EXPECT_NE(message.find("Sorvinde cannot start: "), std::string::npos) << message;
  EXPECT_NE(message.find("not-a-folder/sorvinde"), std::string::npos) << message;
}

// Screens hold references into the container, so they must go first.
TEST_F(BootstrapTest, TeardownRemovesTheScreensBeforeTheEntries) {
  useDataDir(tree_.path("data"));
  std::vector<std::string> log;
  auto running = TovrelBootstrap::start(
      kApp,
      [&](StateContainer&) {
        auto* home = new QWidget;
        // The lambda writes to log by reference; log is declared before running and so outlives
        // the widget.
        QObject::connect(home, &QObject::destroyed, [&] { log.push_back("home"); });
        return home;
      },
      {[&](StateContainer& c) {
        c.supply(std::make_unique<ExtraEntry>(), [&](ExtraEntry&) { log.push_back("entry"); });
      }});
  ASSERT_NE(running, nullptr);
  // Destroys the window and the container now, so both lines are in the log before it is compared.
  running.reset();
  EXPECT_EQ(log, (std::vector<std::string>{"home", "entry"}));
}

}  // namespace
