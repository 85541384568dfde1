#include "core/src/services/settings.h"

#include "core/src/platform/native_path.h"
#include "core/src/services/settings_file.h"

#include <QDateTime>
#include <QDir>
#include <QPromise>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <limits>
#include <mutex>
#include <thread>

using nlohmann::ordered_json;

namespace {

QString joinSettingsPath(const QString& folder) {
  const QString separator = QDir::separator();
  if (folder.endsWith(separator) || folder.endsWith(QLatin1Char('/'))) return folder + QStringLiteral("settings.json");
  return folder + separator + QStringLiteral("settings.json");
}

// Keys and texts keep bytes that are not valid UTF-8 in memory; only the file
// writer replaces them.
std::string toJsonText(const QString& text) { return toNativePath(text); }
QString fromJsonText(const std::string& text) { return pathFromNative(text); }

// The store only ever writes scalars under the top level. Deeper values are
// kept as read, but a file nested beyond this is damaged: copying or writing
// such a value would recurse that deep.
constexpr int kMaxDepth = 64;

// The settings as read; nothing when a file is there but cannot be used.
std::optional<ordered_json> load(const QString& path) {
  const std::optional<std::string> bytes = readBoundedFile(path, JsonSettingsService::kMaxFileBytes);
  if (!bytes) {
    if (pathExists(path)) return std::nullopt;
    return ordered_json::object();
  }
  bool tooDeep = false;
  // Dropping every value below the limit keeps the parsed tree shallow.
  const auto limitDepth = [&tooDeep](int depth, ordered_json::parse_event_t, ordered_json&) {
    if (depth > kMaxDepth) tooDeep = true;
    return depth <= kMaxDepth;
  };
  ordered_json parsed = ordered_json::parse(*bytes, limitDepth, /*allow_exceptions=*/false);
  if (tooDeep || !parsed.is_object()) return std::nullopt;
  return parsed;
}

// A free name beside `path` for its damaged file, stamped with the time.
QString damagedFileName(const QString& path) {
  const QString stamped =
      path + QStringLiteral(".damaged-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd'T'HHmmss"));
  QString name = stamped;
  for (int n = 2; pathExists(name); ++n) name = stamped + u'-' + QString::number(n);
  return name;
}

SettingsWrite failedWrite(const QString& error) {
  QPromise<std::optional<QString>> promise;
  promise.start();
  promise.addResult(std::optional<QString>(error));
  promise.finish();
  return promise.future();
}

}  // namespace

std::string encodeSettings(const ordered_json& values) {
  return values.dump(2, ' ', /*ensure_ascii=*/false, ordered_json::error_handler_t::replace);
}

// One thread that runs the queued writes in order. Each write takes the
// newest encoded map at the moment it begins.
class JsonSettingsService::Writer {
 public:
  Writer(QString path, FileWriter write) : path_(std::move(path)), write_(std::move(write)) {}

  ~Writer() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

  SettingsWrite enqueue(std::string encodedMap) {
    QPromise<std::optional<QString>> promise;
    SettingsWrite completion = promise.future();
    promise.start();
    {
      std::lock_guard lock(mutex_);
      latest_ = std::move(encodedMap);
      jobs_.push_back(std::move(promise));
      ++started_;
      if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    wake_.notify_all();
    return completion;
  }

  void waitForAll() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return finished_ == started_; });
  }

 private:
  void run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      // Pending writes are finished even when the store is going away.
      if (jobs_.empty()) return;
      QPromise<std::optional<QString>> job = std::move(jobs_.front());
      jobs_.pop_front();
      const std::string bytes = latest_;
      lock.unlock();
      std::optional<QString> error;
      try {
        error = write_(path_, bytes);
      } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
      }
      job.addResult(error);
      job.finish();
      lock.lock();
      ++finished_;
      idle_.notify_all();
    }
  }

  const QString path_;
  const FileWriter write_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<QPromise<std::optional<QString>>> jobs_;
  std::string latest_;
  std::uint64_t started_ = 0;
  std::uint64_t finished_ = 0;
  bool stopping_ = false;
  std::thread thread_;
};

JsonSettingsService::JsonSettingsService(const QString& folder)
    : JsonSettingsService(folder, [](const QString& path, const std::string& bytes) { return replaceFile(path, bytes); }) {}

JsonSettingsService::JsonSettingsService(const QString& folder, FileWriter writer) : path_(joinSettingsPath(folder)) {
  if (const std::optional<QString> error = createFolder(folder)) throw SettingsFolderError(error->toStdString());
  if (std::optional<ordered_json> loaded = load(path_)) {
    values_ = std::move(*loaded);
  } else {
    values_ = ordered_json::object();
    damagedKeptAs_ = damagedFileName(path_);
    damagedStillInPlace_ = true;
  }
  writer_ = std::make_unique<Writer>(path_, std::move(writer));
}

JsonSettingsService::~JsonSettingsService() = default;

const ordered_json* JsonSettingsService::find(const QString& key) const {
  const auto it = values_.find(toJsonText(key));
  return it == values_.end() ? nullptr : &*it;
}

std::optional<QString> JsonSettingsService::getString(const QString& key) const {
  const ordered_json* value = find(key);
  if (!value || !value->is_string()) return std::nullopt;
  return fromJsonText(value->get_ref<const std::string&>());
}

std::optional<std::int64_t> JsonSettingsService::getInt(const QString& key) const {
  const ordered_json* value = find(key);
  if (!value) return std::nullopt;
  // The parser reads non-negative numbers as unsigned; they are integers too.
  if (value->is_number_unsigned()) {
    const auto n = value->get<std::uint64_t>();
    if (n > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
    return static_cast<std::int64_t>(n);
  }
  if (value->is_number_integer()) return value->get<std::int64_t>();
  return std::nullopt;
}

std::optional<bool> JsonSettingsService::getBool(const QString& key) const {
  const ordered_json* value = find(key);
  if (!value || !value->is_boolean()) return std::nullopt;
  return value->get<bool>();
}

SettingsWrite JsonSettingsService::setString(const QString& key, const QString& value) {
  return set(key, toJsonText(value));
}

SettingsWrite JsonSettingsService::setInt(const QString& key, std::int64_t value) { return set(key, value); }

SettingsWrite JsonSettingsService::setBool(const QString& key, bool value) { return set(key, value); }

SettingsWrite JsonSettingsService::set(const QString& key, ordered_json value) {
  values_[toJsonText(key)] = std::move(value);
  // The user's damaged file is moved aside, never written over. A rename
  // within one folder is one quick call, fine on this thread.
  if (damagedStillInPlace_) {
    const int error = renameNative(toNativePath(path_), toNativePath(*damagedKeptAs_));
    // Gone meanwhile: nothing left to keep.
    if (error != 0 && error != ENOENT) {
      return failedWrite(QStringLiteral("Cannot keep the damaged %1 as %2: %3")
                             .arg(displayPath(path_), displayPath(*damagedKeptAs_),
                                  QString::fromLocal8Bit(std::strerror(error))));
    }
    damagedStillInPlace_ = false;
  }
  return writer_->enqueue(encodeSettings(values_));
}

void JsonSettingsService::waitForWrites() { writer_->waitForAll(); }
