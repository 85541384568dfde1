#include "app/src/di/sorvinde_entries.h"

#include "app/src/di/option_controllers.h"
#include "app/src/di/scan_controller.h"
#include "app/src/di/sorvinde_app_spec.h"
#include "app/src/logic/scanner.h"
#include "core/src/app/state_container.h"
#include "core/src/app/taskbar_busy_controller.h"
#include "core/src/platform/native_path.h"
#include "testing/temp_tree.h"

#include <gtest/gtest.h>

namespace {

TEST(SorvindeEntriesTest, ControllersShareTheSuppliedStoreAndScannerIsDisposed) {
  TempTree tree;
  bool closed = false;
  {
    StateContainer container;
    container.supplyAppSpec(sorvindeAppSpec());
    container.supplySettings(std::make_unique<JsonSettingsService>(pathFromNative(tree.path("settings"))));
    defineSorvindeEntries(container);

    ScanController& scan = container.get<ScanController>();
    EXPECT_EQ(scan.state().phase, ScanPhase::idle);
    QObject::connect(&container.get<Scanner>(), &Scanner::closed, [&] { closed = true; });

    container.get<ScanModeController>().set(ScanMode::images);
    EXPECT_EQ(container.settings().getString("mode"), QString("images"));
    EXPECT_EQ(container.get<ImageSimilarityPercentController>().value(), 95);
    EXPECT_EQ(&container.get<FoldersController>(), &container.get<FoldersController>());
    EXPECT_FALSE(container.get<TovrelTaskbarBusyController>().isBusy());
  }
  EXPECT_TRUE(closed);
}

TEST(SorvindeEntriesTest, IdentityValues) {
  const AppSpec& spec = sorvindeAppSpec();
  EXPECT_EQ(spec.id, "sorvinde");
  EXPECT_EQ(spec.name, "Sorvinde");
  EXPECT_EQ(spec.version, "0.6.1");
  EXPECT_EQ(spec.vendor, "Tovrel");
  EXPECT_EQ(spec.windowSize, QSizeF(1100, 760));
  EXPECT_EQ(spec.minWindowSize, QSizeF(680, 480));
}

}  // namespace
