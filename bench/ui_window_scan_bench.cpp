// The whole window scanning a folder in exact mode, from the scan button to
// the finished list, for comparison with sorvinde-scan on the same folder
// (bench/window_vs_cli.sh). The folder comes from SORVINDE_BENCH_TREE.
#include "app/src/di/option_controllers.h"
#include "app/src/di/scan_controller.h"
#include "app/src/di/sorvinde_app_spec.h"
#include "app/src/ui/home.h"
#include "app/src/ui/results_area.h"
#include "app/src/ui/results_list.h"
#include "core/src/app/bootstrap.h"
#include "core/src/app/state_container.h"
#include "core/src/platform/native_path.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void BM_WindowExactScan(benchmark::State& state) {
  const QByteArray tree = qgetenv("SORVINDE_BENCH_TREE");
  if (tree.isEmpty()) {
    state.SkipWithError("set SORVINDE_BENCH_TREE to the folder to scan");
    return;
  }
  for (auto _ : state) {
    QTemporaryDir data;
    qputenv("TOVREL_DATA_DIR", data.path().toUtf8());
    auto running = TovrelBootstrap::start(sorvindeAppSpec(), buildSorvindeHome, {defineSorvindeHomeEntries});
    StateContainer& c = running->container();
    c.get<ExactMinSizeController>().set(0);
    c.get<FoldersController>().add(pathFromNative(tree.toStdString()));
    ScanController& scan = c.get<ScanController>();
    ResultsArea* area = running->window().findChild<ResultsArea*>();
    QElapsedTimer wall;
    wall.start();
    scan.start(ScanRequest{ExactScanOptions{{pathFromNative(tree.toStdString())}, 1}});
    while (scan.progressState().isRunning() || area->list()->isRunning() ||
           area->list()->groups().size() != scan.state().groups.size()) {
      // Sleep until something happens, as the window's own loop does:
      // polling would take a core from the scan.
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    state.counters["window_wall_ms"] = wall.nsecsElapsed() / 1e6;
    state.counters["groups"] = static_cast<double>(scan.state().groups.size());
  }
}
BENCHMARK(BM_WindowExactScan)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
