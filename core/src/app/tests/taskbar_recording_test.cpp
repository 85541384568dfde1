// A recording of the main window's icon across a busy period, for people to
// look at: with TOVREL_TASKBAR_RECORDING_DIR set it samples the window icon
// before, on every frame tick while busy, and after, and writes each sample
// plus one strip of them as PNGs (scripts/record_taskbar_icons.sh). Skipped
// otherwise.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QIcon>
#include <QMainWindow>
#include <QPainter>
#include <QWindow>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "core/src/app/taskbar_busy_controller.h"
#include "core/src/app/taskbar_icon_animation.h"

namespace {

// The image is what gets written to disk; key is the icon's cache key, which tells whether two
// samples hold the same icon without comparing pixels.
struct Sample {
  QString label;
  QImage icon;
  qint64 key;
};

// Reads the native window rather than the QMainWindow, because that is where the animator sets its
// frames.
Sample sample(QWindow* window, const QString& label) {
  const QIcon icon = window->icon();
  return {label, icon.pixmap(96, 96).toImage(), icon.cacheKey()};
}

void runEventsFor(int ms) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

QImage strip(const std::vector<Sample>& samples) {
  // A cell is a 96 pixel icon with 8 pixels on each side, with the label in a band of 18 below.
  // Fifteen samples give a sheet of 1680 x 130.
  constexpr int kCell = 112, kLabel = 18;
  QImage sheet(kCell * static_cast<int>(samples.size()), kCell + kLabel, QImage::Format_ARGB32);
  sheet.fill(QColor(0xF4, 0xF5, 0xFA));
  QPainter painter(&sheet);
  painter.setRenderHint(QPainter::TextAntialiasing);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const int x = static_cast<int>(i) * kCell;
    painter.drawImage(x + 8, 8, samples[i].icon);
    painter.drawText(QRect(x, kCell, kCell, kLabel), Qt::AlignCenter, samples[i].label);
  }
  return sheet;
}

TEST(TaskbarRecording, IconRocksWhileBusyAndReturnsAfter) {
  const QString out = qEnvironmentVariable("TOVREL_TASKBAR_RECORDING_DIR");
  if (out.isEmpty()) GTEST_SKIP() << "set TOVREL_TASKBAR_RECORDING_DIR to record";
  QDir().mkpath(out);

  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Sorvinde"));
  window.setWindowIcon(QIcon(QStringLiteral(":/assets/icon/icon.png")));
  window.resize(400, 300);
  window.show();
  // The handle exists only once the native window has been created, which show() sees to.
  QWindow* native = window.windowHandle();
  ASSERT_NE(native, nullptr);

  auto busy = std::make_unique<TovrelTaskbarBusyController>([] {
    TaskbarIconAnimatorConfig config;
    config.supported = true;  // recording runs under the harness on purpose
    return std::make_unique<TaskbarIconAnimator>(std::move(config));
  });
  std::vector<Sample> samples{sample(native, QStringLiteral("before"))};
  busy->set(true);
  // Shifts sampling by half a period, so that small timer delays neither skip a frame nor catch
  // one twice.
  runEventsFor(TaskbarIconAnimator::kPeriodMs / 2);  // sample between ticks
  // One full round of twelve frames and one more tick.
  for (int tick = 1; tick <= 13; ++tick) {
    runEventsFor(TaskbarIconAnimator::kPeriodMs);
    samples.push_back(sample(native, QStringLiteral("busy +%1 ms").arg(tick * TaskbarIconAnimator::kPeriodMs)));
  }
  busy->set(false);
  // Taken with no events processed in between, so the window's icon has to be back by the time
  // set(false) returns.
  samples.push_back(sample(native, QStringLiteral("after")));
  busy.reset();

  for (std::size_t i = 0; i < samples.size(); ++i) {
    // Two digits, as in icon_03.png, keep the files in time order when sorted by name.
    EXPECT_TRUE(samples[i].icon.save(QStringLiteral("%1/icon_%2.png").arg(out).arg(i, 2, 10, QLatin1Char('0'))));
  }
  EXPECT_TRUE(strip(samples).save(out + QStringLiteral("/taskbar_icons.png")));

  std::set<qint64> busyKeys;
  // Leaves out the first and last sample, which show the window at rest.
  for (std::size_t i = 1; i + 1 < samples.size(); ++i) busyKeys.insert(samples[i].key);
  // Twelve different frames are possible; asking for ten leaves room for a late tick on a busy
  // machine.
  EXPECT_GE(busyKeys.size(), 10u) << "the icon changes on every tick";
  EXPECT_EQ(busyKeys.count(samples.front().key), 0u);
  EXPECT_EQ(samples.back().key, samples.front().key) << "the window's own icon is back";
}

}  // namespace
