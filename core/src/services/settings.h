#pragma once
// The settings store: a flat, insertion-ordered map from text keys to scalar
// values (text, integer, boolean or null), mirrored to settings.json in the
// settings folder.
//
// Thread rules: every method belongs to the thread that created the store
// (the interface thread). Setters change the map at once and hand the file
// write to the store's own writer thread; writes run one at a time, in the
// order of the set calls, and each writes the whole map as it stands when
// that write begins. A failed write is reported through its completion and
// does not stop later writes. Destroying the store waits for the writes that
// are still pending, so the last change reaches the disk before exit.
#include <QFuture>
#include <QString>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

// Completion of one write: nullopt once the file holds the change, else the
// error text. Ignoring it is allowed.
using SettingsWrite = QFuture<std::optional<QString>>;

class SettingsService {
 public:
  virtual ~SettingsService() = default;

  // The stored value when it has the asked type, else nullopt (missing key,
  // null, real number, or a value of another type). Never touch the disk.
  virtual std::optional<QString> getString(const QString& key) const = 0;
  virtual std::optional<std::int64_t> getInt(const QString& key) const = 0;
  virtual std::optional<bool> getBool(const QString& key) const = 0;

  // Visible to the getters as soon as they return; a new key goes last.
  virtual SettingsWrite setString(const QString& key, const QString& value) = 0;
  virtual SettingsWrite setInt(const QString& key, std::int64_t value) = 0;
  virtual SettingsWrite setBool(const QString& key, bool value) = 0;

  // When the settings file found at start-up was damaged: the path it is
  // kept under, so the user's old settings are not lost. Reported for the
  // window to tell the user; nothing when the file was sound or missing.
  virtual std::optional<QString> damagedFileKeptAs() const { return std::nullopt; }
};

// The settings folder could not be created; start-up cannot go on.
class SettingsFolderError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class JsonSettingsService final : public SettingsService {
 public:
  // Writes `bytes` as the whole settings file at `path`; nullopt or the error.
  using FileWriter = std::function<std::optional<QString>(const QString& path, const std::string& bytes)>;

  // Creates the folder if needed (throws SettingsFolderError naming it) and
  // loads settings.json synchronously. A missing file gives empty settings.
  // So does a damaged one (unreadable, oversized, malformed, nested too deep,
  // or a top level that is not an object), which stays in place until the
  // first write: that write first renames it to
  // "settings.json.damaged-<local time, 20261216T041500>" (see
  // damagedFileKeptAs), and fails without touching it while the rename does.
  explicit JsonSettingsService(const QString& folder);
  // Same, writing through `writer` instead of the durable file replace.
  JsonSettingsService(const QString& folder, FileWriter writer);
  ~JsonSettingsService() override;
  JsonSettingsService(const JsonSettingsService&) = delete;
  JsonSettingsService& operator=(const JsonSettingsService&) = delete;

  const QString& filePath() const { return path_; }

  std::optional<QString> getString(const QString& key) const override;
  std::optional<std::int64_t> getInt(const QString& key) const override;
  std::optional<bool> getBool(const QString& key) const override;

  SettingsWrite setString(const QString& key, const QString& value) override;
  SettingsWrite setInt(const QString& key, std::int64_t value) override;
  SettingsWrite setBool(const QString& key, bool value) override;

  std::optional<QString> damagedFileKeptAs() const override { return damagedKeptAs_; }

  // Blocks until every write started so far has finished.
  void waitForWrites();

  // Files above this size are treated as damaged rather than loaded.
  static constexpr std::size_t kMaxFileBytes = 4u << 20;

 private:
  const nlohmann::ordered_json* find(const QString& key) const;
  SettingsWrite set(const QString& key, nlohmann::ordered_json value);

  class Writer;
  QString path_;
  std::optional<QString> damagedKeptAs_;
  bool damagedStillInPlace_ = false;
  nlohmann::ordered_json values_;
  std::unique_ptr<Writer> writer_;
};

// The file text of a settings map: two-space indent, non-ASCII unescaped,
// "{}" when empty, no trailing line break. Text that is not valid UTF-8 is
// written with replacement characters instead of failing.
std::string encodeSettings(const nlohmann::ordered_json& values);
