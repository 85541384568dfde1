#include "app/src/logic/pipeline/scanner.h"

#include "app/src/logic/engines/engine_factory.h"
#include "app/src/logic/cache/scan_cache.h"

#include <QElapsedTimer>

#include <atomic>
#include <deque>
#include <mutex>
#include <thread>

namespace {

// How long one turn of handing events to the interface may last before it
// gives the event loop back (redraws, input), however many events wait.
constexpr qint64 kDeliverySliceMs = 8;

}  // namespace

// One worker: its thread, its cancel token, the events it sent that the
// interface has not taken yet, and whether the interface still listens.
struct DuplicateScanner::Session {
  std::thread thread;
  CancelToken cancel;
  std::atomic<bool> finished{false};
  StartCallback done;
  bool ready = false;

  // Events travel through this inbox rather than one queued call each, so
  // the interface can take them in time slices: a worker faster than the
  // window then never keeps the window from redrawing.
  std::mutex inboxMutex;
  std::deque<ScanEvent> inbox;
  bool deliveryPosted = false;  // a deliver() call is queued or running
};

DuplicateScanner::DuplicateScanner(const FileSystem& fs, QObject* parent, int readyTimeoutMs,
                                   std::shared_ptr<ScanCache> cache)
    : Scanner(parent),
      readyTimeoutMs_(readyTimeoutMs),
      cache_(std::move(cache)),
      runner_([&fs, cache = cache_](const ScanOptions& options, const CancelToken& cancel,
                                    const std::function<void(const ScanEvent&)>& emit) {
        runEngineFor(fs, options, cancel, emit, 0, cache.get());
      }) {
  readyTimer_.setSingleShot(true);
  connect(&readyTimer_, &QTimer::timeout, this, [this] {
    if (!session_ || session_->ready) return;
    StartCallback callback = std::move(session_->done);
    cleanUp();
    if (callback) callback(QStringLiteral("The scan worker did not report ready in time"));
  });
}

DuplicateScanner::~DuplicateScanner() { dispose(); }

void DuplicateScanner::clearCache() {
  if (cache_) cache_->clear(false);
}

void DuplicateScanner::start(const ScanOptions& options, StartCallback done) {
  if (session_ || disposed_) {
    done(disposed_ ? QStringLiteral("The scanner has been shut down") : QStringLiteral("A scan is already running"));
    return;
  }
  joinFinishedWorkers();
  auto session = std::make_shared<Session>();
  session->done = std::move(done);
  session_ = session;

  readyTimer_.start(readyTimeoutMs_);
  // Messages reach the handlers below through this object's event queue, in
  // the order the worker sent them; the handlers exist before the worker.
  auto post = [this, session](std::function<void()> message) {
    QMetaObject::invokeMethod(this, std::move(message), Qt::QueuedConnection);
  };
  try {
    session->thread = std::thread([options, session, post, runner = runner_, this] {
      post([this, session] { onReady(session); });
      runner(options, session->cancel, [&](const ScanEvent& event) {
        bool postDelivery = false;
        {
          const std::lock_guard<std::mutex> lock(session->inboxMutex);
          session->inbox.push_back(event);
          postDelivery = !std::exchange(session->deliveryPosted, true);
        }
        if (postDelivery) post([this, session] { deliver(session); });
      });
      session->finished = true;
    });
  } catch (const std::system_error& error) {
    StartCallback callback = std::move(session->done);
    cleanUp();
    callback(QString::fromUtf8(error.what()));
  }
}

void DuplicateScanner::onReady(const std::shared_ptr<Session>& session) {
  if (session_ != session || session->ready) return;
  session->ready = true;
  readyTimer_.stop();
  if (session->done) std::exchange(session->done, nullptr)(std::nullopt);
}

void DuplicateScanner::deliver(const std::shared_ptr<Session>& session) {
  QElapsedTimer slice;
  slice.start();
  for (;;) {
    ScanEvent next;
    {
      const std::lock_guard<std::mutex> lock(session->inboxMutex);
      // A session nobody listens to any more drops what is left.
      if (session_ != session) session->inbox.clear();
      if (session->inbox.empty()) {
        session->deliveryPosted = false;
        return;
      }
      next = std::move(session->inbox.front());
      session->inbox.pop_front();
    }
    onEvent(session, next);
    if (slice.elapsed() >= kDeliverySliceMs) {
      QMetaObject::invokeMethod(this, [this, session] { deliver(session); }, Qt::QueuedConnection);
      return;
    }
  }
}

void DuplicateScanner::onEvent(const std::shared_ptr<Session>& session, const ScanEvent& scanEvent) {
  if (session_ != session) return;
  Q_EMIT event(scanEvent);
  // A handler of the event may have disposed of the scanner or cleaned up.
  if (session_ == session && isTerminal(scanEvent)) cleanUp();
}

void DuplicateScanner::cancel() {
  if (session_ && session_->ready) session_->cancel.cancel();
}

void DuplicateScanner::cleanUp() {
  if (!session_) return;
  readyTimer_.stop();
  // The worker may still be finishing (or, after a missed ready deadline,
  // still scanning unobserved); it is joined later, never left dangling.
  retired_.push_back(std::move(session_));
  session_.reset();
}

void DuplicateScanner::joinFinishedWorkers() {
  for (auto it = retired_.begin(); it != retired_.end();) {
    if ((*it)->finished && (*it)->thread.joinable()) {
      (*it)->thread.join();
      it = retired_.erase(it);
    } else {
      ++it;
    }
  }
}

void DuplicateScanner::dispose() {
  if (disposed_) return;
  disposed_ = true;
  if (session_) session_->cancel.cancel();
  cleanUp();
  for (const auto& session : retired_) {
    session->cancel.cancel();
    if (session->thread.joinable()) session->thread.join();
  }
  retired_.clear();
  Q_EMIT closed();
}
