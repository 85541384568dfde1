#pragma once
// The scan service of the interface thread. One DuplicateScanner lives for the
// whole run; each start() runs one engine on a worker thread of its own. The
// worker shares nothing with the interface thread but copied events and its
// cancel token: it reports ready once running, then its events reach the
// interface thread's event loop through an inbox, in the order they were
// sent, in time slices that leave room for redraws; cancel() sets the token,
// which the engine checks between pieces of work.
//
// Thread rules: every method, every signal and the start callback belong to
// the thread that owns the scanner (the interface thread, which must run a Qt
// event loop).
#include "app/src/logic/scan/models.h"
#include "core/src/platform/file_system.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ScanCache;

class Scanner : public QObject {
  Q_OBJECT
 public:
  // Called once: nullopt when the worker reported ready, else the error text
  // (for example "A scan is already running").
  using StartCallback = std::function<void(std::optional<QString> error)>;

  using QObject::QObject;
  ~Scanner() override = default;

  virtual void start(const ScanOptions& options, StartCallback done) = 0;
  // Sends "cancel" if a worker is known; otherwise nothing.
  virtual void cancel() = 0;
  // Stops the running worker (no further event), closes the event channel.
  virtual void dispose() = 0;
  virtual bool isRunning() const = 0;
  // Empties the scan cache, if the scanner keeps one; returns at once (the
  // cache's own thread does it).
  virtual void clearCache() {}

 Q_SIGNALS:
  // The event channel: every event of every scan, no buffering, no replay.
  void event(const ScanEvent& event);
  // The event channel has closed (dispose).
  void closed();
};

class DuplicateScanner final : public Scanner {
  Q_OBJECT
 public:
  // Scans read through `fs`, which must outlive the scanner. `readyTimeoutMs`:
  // how long start() waits for the worker's ready message. Scans read and
  // fill `cache` when one is given; every worker holds it, so it outlives the
  // last of them.
  explicit DuplicateScanner(const FileSystem& fs, QObject* parent = nullptr, int readyTimeoutMs = 10000,
                            std::shared_ptr<ScanCache> cache = nullptr);
  // Same as dispose(): a worker never outlives its scanner.
  ~DuplicateScanner() override;

  void start(const ScanOptions& options, StartCallback done) override;
  void cancel() override;
  void dispose() override;
  bool isRunning() const override { return session_ != nullptr; }
  void clearCache() override;

  // Replaces what the worker runs; for tests of the protocol.
  using ScanRunner = std::function<void(const ScanOptions&, const CancelToken&, const std::function<void(const ScanEvent&)>&)>;
  void setRunnerForTesting(ScanRunner runner) { runner_ = std::move(runner); }

 private:
  struct Session;
  void onReady(const std::shared_ptr<Session>& session);
  void deliver(const std::shared_ptr<Session>& session);
  void onEvent(const std::shared_ptr<Session>& session, const ScanEvent& scanEvent);
  void cleanUp();
  void joinFinishedWorkers();

  int readyTimeoutMs_;
  std::shared_ptr<ScanCache> cache_;
  QTimer readyTimer_;
  ScanRunner runner_;
  std::shared_ptr<Session> session_;
  // Workers whose scans are over (or no longer observed), joined before
  // they could outlive the scanner.
  std::vector<std::shared_ptr<Session>> retired_;
  bool disposed_ = false;
};
