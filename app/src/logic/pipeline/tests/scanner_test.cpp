/*
 * Exercises DuplicateScanner with real worker threads, running either an exact scan over a
 * temporary tree or the scripted slowScan. The scanner posts the worker's messages to the thread
 * that owns it, so a test sees none of them until it pumps the event loop, which spinUntil does
 * while Listener records what arrives.
 */
#include "app/src/logic/pipeline/scanner.h"

#include "app/src/logic/engines/scan_engine.h"

#include "core/src/platform/native_path.h"
#include "testing/temp_tree.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// Runs the event loop until `done` holds or five seconds pass.
bool spinUntil(const std::function<bool()>& done) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < 5000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  // Asked once more, so a condition met by the last pump still counts although the time has run
  // out.
  return done();
}

struct Listener {
  std::vector<ScanEvent> events;
  bool closed = false;
  explicit Listener(Scanner& scanner) {
    QObject::connect(&scanner, &Scanner::event, [this](const ScanEvent& e) { events.push_back(e); });
    QObject::connect(&scanner, &Scanner::closed, [this] { closed = true; });
  }
  bool ended() const { return !events.empty() && isTerminal(events.back()); }
};

// A scan that reports progress until it is cancelled (or 5 s pass).
void slowScan(const ScanOptions&, const CancelToken& cancel, const std::function<void(const ScanEvent&)>& emit) {
  runEngine([&](const EmitFn& e) {
    for (int i = 0; i < 500; ++i) {
      // Checked before each progress event, so a cancel takes effect after about one 10 ms pause.
      // The tests below rely on runEngine turning this exception into a CancelledEvent.
      if (cancel.isCancelled()) throw ScanCancelledException{};
      e(HashingEvent{i, std::nullopt, "/f"});
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    e(CompletedEvent{});
  }, emit);
}

TEST(DuplicateScanner, RunsARealExactScanToCompletion) {
  TempTree tree;
  tree.write("a", "same");
  tree.write("b", "same");
  DuplicateScanner scanner(localFileSystem());
  Listener listener(scanner);
  // The outer optional tells whether the callback ran, the inner one carries its error, so a
  // callback that was never made cannot pass for success.
  std::optional<std::optional<QString>> started;
  scanner.start(ExactScanOptions{{pathFromNative(tree.root())}, 1}, [&](auto error) { started = error; });
  ASSERT_TRUE(spinUntil([&] { return listener.ended(); }));
  ASSERT_TRUE(started.has_value());
  EXPECT_FALSE(started->has_value());
  EXPECT_TRUE(std::holds_alternative<CompletedEvent>(listener.events.back()));
  int groups = 0;
  for (const ScanEvent& e : listener.events) groups += std::holds_alternative<GroupFoundEvent>(e) ? 1 : 0;
  EXPECT_EQ(groups, 1);
  // Holds without another wait, because the scanner cleans up in the same call that emitted the
  // terminal event.
  EXPECT_FALSE(scanner.isRunning());
  // After completion a cancel changes nothing and a new scan is accepted.
  scanner.cancel();
  bool restarted = false;
  scanner.start(ExactScanOptions{{pathFromNative(tree.root())}, 1}, [&](auto error) { restarted = !error; });
  EXPECT_TRUE(spinUntil([&] { return restarted && !scanner.isRunning(); }));
}

TEST(DuplicateScanner, SecondStartFailsWhileTheFirstGoesOn) {
  DuplicateScanner scanner(localFileSystem());
  scanner.setRunnerForTesting(slowScan);
  Listener listener(scanner);
  scanner.start(ExactScanOptions{}, [](auto) {});
  std::optional<QString> secondError;
  scanner.start(ExactScanOptions{}, [&](auto error) { secondError = error.value_or(QString()); });
  // Checked without pumping the loop: start() refuses a second scan by calling the callback before
  // it returns.
  EXPECT_EQ(secondError, QString("A scan is already running"));
  ASSERT_TRUE(spinUntil([&] { return listener.events.size() >= 3; }));
  scanner.cancel();
  ASSERT_TRUE(spinUntil([&] { return listener.ended(); }));
  EXPECT_TRUE(std::holds_alternative<CancelledEvent>(listener.events.back()));
  EXPECT_FALSE(scanner.isRunning());
}

TEST(DuplicateScanner, CancelBeforeReadyIsDroppedAndCancelAfterStopsTheScan) {
  DuplicateScanner scanner(localFileSystem());
  scanner.setRunnerForTesting(slowScan);
  Listener listener(scanner);
  bool ready = false;
  scanner.start(ExactScanOptions{}, [&](auto error) { ready = !error; });
  scanner.cancel();  // no command channel yet: dropped
  // Had the early cancel reached the token, slowScan would have stopped at its next check; further
  // progress and no terminal event show that it was dropped.
  ASSERT_TRUE(spinUntil([&] { return ready && listener.events.size() >= 2; }));
  EXPECT_FALSE(listener.ended());
  scanner.cancel();
  ASSERT_TRUE(spinUntil([&] { return listener.ended(); }));
  EXPECT_TRUE(std::holds_alternative<CancelledEvent>(listener.events.back()));
  int terminals = 0;
  for (const ScanEvent& e : listener.events) terminals += isTerminal(e) ? 1 : 0;
  EXPECT_EQ(terminals, 1);
}

TEST(DuplicateScanner, DisposeDuringAScanDeliversNothingMoreAndClosesTheChannel) {
  DuplicateScanner scanner(localFileSystem());
  scanner.setRunnerForTesting(slowScan);
  Listener listener(scanner);
  scanner.start(ExactScanOptions{}, [](auto) {});
  ASSERT_TRUE(spinUntil([&] { return listener.events.size() >= 2; }));
  scanner.dispose();
  const std::size_t seen = listener.events.size();
  EXPECT_TRUE(listener.closed);
  // Runs any delivery still queued from before dispose(); deliver() finds its session gone and
  // empties the inbox instead of emitting.
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_EQ(listener.events.size(), seen);
  std::optional<QString> error;
  scanner.start(ExactScanOptions{}, [&](auto e) { error = e.value_or(QString()); });
  EXPECT_TRUE(error.has_value() && !error->isEmpty());
}

TEST(DuplicateScanner, DestroyingTheScannerMidScanJoinsTheWorker) {
  std::atomic<bool> workerExited{false};
  {
    DuplicateScanner scanner(localFileSystem());
    scanner.setRunnerForTesting([&](const ScanOptions& o, const CancelToken& c, const auto& emit) {
      slowScan(o, c, emit);
      workerExited = true;
    });
    scanner.start(ExactScanOptions{}, [](auto) {});
    // True as soon as start() has set its session, so the destructor may meet a worker that has
    // only just begun.
    spinUntil([&] { return scanner.isRunning(); });
  }
  // The destructor has joined the worker by now; without that join, this read could come before
  // the flag is set.
  EXPECT_TRUE(workerExited);
}

}  // namespace
