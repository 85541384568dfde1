// The window's time to its first paint, from the launch of the process:
// what a user waits for after starting the program. The launch time comes
// from SORVINDE_BENCH_LAUNCHED_NS (CLOCK_REALTIME nanoseconds, taken by
// bench/first_paint.sh right before it starts this program); CPU time is the
// process's own up to the paint. One iteration: a process paints first once.
#include "app/src/di/sorvinde_app_spec.h"
#include "app/src/ui/home.h"
#include "core/src/app/bootstrap.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <ctime>

namespace {

std::int64_t realtimeNs() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return std::int64_t{now.tv_sec} * 1000000000 + now.tv_nsec;
}

double cpuMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

// Notes the first paint of any widget of the window.
class FirstPaint : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !painted && watched->isWidgetType()) {
      painted = true;
      atNs = realtimeNs();
      cpu = cpuMs();
    }
    return false;
  }
  bool painted = false;
  std::int64_t atNs = 0;
  double cpu = 0;
};

void BM_FirstPaint(benchmark::State& state) {
  const QByteArray launched = qgetenv("SORVINDE_BENCH_LAUNCHED_NS");
  for (auto _ : state) {
    QTemporaryDir data;
    qputenv("TOVREL_DATA_DIR", data.path().toUtf8());
    FirstPaint paint;
    qApp->installEventFilter(&paint);
    auto running = TovrelBootstrap::start(sorvindeAppSpec(), buildSorvindeHome, {defineSorvindeHomeEntries});
    while (!paint.painted) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    qApp->removeEventFilter(&paint);
    if (!launched.isEmpty()) state.counters["first_paint_ms"] = (paint.atNs - launched.toLongLong()) / 1e6;
    state.counters["cpu_to_paint_ms"] = paint.cpu;
  }
}
BENCHMARK(BM_FirstPaint)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
