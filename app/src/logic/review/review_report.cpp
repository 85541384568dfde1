#include "app/src/logic/review/review_report.h"

#include "core/src/platform/native_path.h"

#include <QByteArray>

#include <nlohmann/json.hpp>


#include <algorithm>
#include <limits>
#include <stdexcept>
#include <vector>

using Json = nlohmann::ordered_json;

namespace {

constexpr const char* kFormatName = "sorvinde-review";
// A report is objects in lists in objects, five levels at most.
constexpr int kMaxDepth = 6;
// The most keys an object of a report has is nine; past this many, an object
// is no part of a report (and the keys of one are compared with each other).
constexpr std::size_t kMaxKeys = 64;
constexpr std::int64_t kMaxFolders = 100'000;
constexpr std::size_t kMaxPathBytes = 65536;

std::string hexOf(const std::string& bytes) { return QByteArray::fromStdString(bytes).toHex().toStdString(); }

// "path" as display text, and "pathHex" with the exact bytes of a name that
// is not valid UTF-8 (the display text of any other is its bytes).
Json pathJson(const QString& path) {
  Json j{{"path", displayPath(path).toStdString()}};
  if (hasEscapedBytes(path)) j["pathHex"] = hexOf(toNativePath(path));
  return j;
}

// An exclusion pattern like a path: "pattern", and "patternHex" when its
// bytes are not valid UTF-8.
Json patternJson(const QString& pattern) {
  Json j{{"pattern", displayPath(pattern).toStdString()}};
  if (hasEscapedBytes(pattern)) j["patternHex"] = hexOf(toNativePath(pattern));
  return j;
}

Json optionsJson(const ScanOptions& options) {
  return std::visit(
      [](const auto& o) -> Json {
        using T = std::decay_t<decltype(o)>;
        if constexpr (std::is_same_v<T, ExactScanOptions>) {
          return Json{{"minSize", o.minSize}};
        } else if constexpr (std::is_same_v<T, ImageScanOptions>) {
          return Json{{"maxDistance", o.maxDistance}, {"minSize", o.minSize}, {"minDimension", o.minDimension}};
        } else if constexpr (std::is_same_v<T, AudioScanOptions>) {
          return Json{{"fields", nameOf(music_mode::fieldsNames, o.fields)},
                      {"fuzzy", o.fuzzy},
                      {"fuzzyPercent", o.fuzzyPercent},
                      {"toleranceMs", o.tolerance ? Json(o.tolerance->count()) : Json(nullptr)}};
        } else if constexpr (std::is_same_v<T, VideoScanOptions>) {
          return Json{{"similarity", o.similarity},
                      {"minSize", o.minSize},
                      {"durationTolerance", o.durationTolerance ? Json(*o.durationTolerance) : Json(nullptr)}};
        } else {
          return Json{{"threshold", o.threshold},
                      {"durationMode", nameOf(sound_mode::durationModeNames, o.durationMode)},
                      {"durationMs", o.duration.count()},
                      {"minSeconds", o.minSeconds}};
        }
      },
      options);
}

// ---- reading -------------------------------------------------------------

struct Bad : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The DOM builder, with limits on nesting, on the number of values and on the
// keys of an object, so a hostile file cannot make the tree deep or the parse
// unbounded. A key given twice in one object is refused: the tree would keep
// one of its values without a word, and a report read one way by this program
// and another way by a person or a script is not to be acted on.
class LimitedDom : public nlohmann::detail::json_sax_dom_parser<Json> {
 public:
  LimitedDom(Json& root, std::int64_t maxValues) : json_sax_dom_parser(root, false), maxValues_(maxValues) {}

  bool null() { return count() && json_sax_dom_parser::null(); }
  bool boolean(bool v) { return count() && json_sax_dom_parser::boolean(v); }
  bool number_integer(Json::number_integer_t v) { return count() && json_sax_dom_parser::number_integer(v); }
  bool number_unsigned(Json::number_unsigned_t v) { return count() && json_sax_dom_parser::number_unsigned(v); }
  bool number_float(Json::number_float_t v, const std::string& s) {
    return count() && json_sax_dom_parser::number_float(v, s);
  }
  bool string(std::string& v) { return count() && json_sax_dom_parser::string(v); }
  bool binary(Json::binary_t&) { return false; }
  bool start_object(std::size_t n) {
    if (!(count() && enter())) return false;
    keys_.emplace_back();
    return json_sax_dom_parser::start_object(n);
  }
  bool key(std::string& k) { return newKey(k) && json_sax_dom_parser::key(k); }
  bool end_object() {
    keys_.pop_back();
    return leave() && json_sax_dom_parser::end_object();
  }
  bool start_array(std::size_t n) { return count() && enter() && json_sax_dom_parser::start_array(n); }
  bool end_array() { return leave() && json_sax_dom_parser::end_array(); }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) {
    error = "not valid JSON at byte " + std::to_string(position) + " (" + e.what() + ")";
    return false;
  }

  std::string error;

 private:
  bool enter() {
    if (++depth_ > kMaxDepth) {
      error = "nested deeper than a report is";
      return false;
    }
    return true;
  }
  bool count() {
    if (++values_ > maxValues_) {
      error = "more values than a report holds";
      return false;
    }
    return true;
  }
  bool leave() {
    --depth_;
    return true;
  }
  // Keys go to the innermost open object: any list opened inside it since
  // has been closed.
  bool newKey(const std::string& k) {
    std::vector<std::string>& seen = keys_.back();
    if (std::find(seen.begin(), seen.end(), k) != seen.end()) {
      error = "\"" + k.substr(0, 40) + "\" twice in one object";
      return false;
    }
    if (seen.size() == kMaxKeys) {
      error = "an object with more keys than a report has";
      return false;
    }
    seen.push_back(k);
    return true;
  }
  std::int64_t maxValues_;
  std::vector<std::vector<std::string>> keys_;  // of each open object, innermost last
  int depth_ = 0;
  std::int64_t values_ = 0;
};

const Json& field(const Json& object, const char* name, const std::string& where) {
  const auto it = object.find(name);
  if (it == object.end()) throw Bad(where + ": \"" + name + "\" is missing");
  return *it;
}

const Json& objectField(const Json& object, const char* name, const std::string& where) {
  const Json& value = field(object, name, where);
  if (!value.is_object()) throw Bad(where + ": \"" + name + "\" is not an object");
  return value;
}

const Json& arrayField(const Json& object, const char* name, const std::string& where, std::int64_t max) {
  const Json& value = field(object, name, where);
  if (!value.is_array()) throw Bad(where + ": \"" + name + "\" is not a list");
  if (static_cast<std::int64_t>(value.size()) > max) throw Bad(where + ": too many entries in \"" + name + "\"");
  return value;
}

const std::string& textField(const Json& object, const char* name, const std::string& where) {
  const Json& value = field(object, name, where);
  if (!value.is_string()) throw Bad(where + ": \"" + name + "\" is not text");
  return value.get_ref<const std::string&>();
}

bool boolField(const Json& object, const char* name, const std::string& where) {
  const Json& value = field(object, name, where);
  if (!value.is_boolean()) throw Bad(where + ": \"" + name + "\" is not true or false");
  return value.get<bool>();
}

std::int64_t intField(const Json& object, const char* name, const std::string& where, std::int64_t min,
                      std::int64_t max) {
  const Json& value = field(object, name, where);
  std::int64_t n = 0;
  if (value.is_number_unsigned()) {
    const auto u = value.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) throw Bad(where + ": \"" + name + "\" is out of range");
    n = static_cast<std::int64_t>(u);
  } else if (value.is_number_integer()) {
    n = value.get<std::int64_t>();
  } else {
    throw Bad(where + ": \"" + name + "\" is not a whole number");
  }
  if (n < min || n > max) throw Bad(where + ": \"" + name + "\" is out of range");
  return n;
}

std::uint64_t unsignedField(const Json& object, const char* name, const std::string& where) {
  const Json& value = field(object, name, where);
  if (!value.is_number_unsigned()) throw Bad(where + ": \"" + name + "\" is not a whole number of 0 or more");
  return value.get<std::uint64_t>();
}

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The bytes in hex in `hexName`, which the display text in `textName` must
// agree with; without `hexName` the text's own bytes.
std::string bytesOfTextAndHex(const Json& object, const char* textName, const char* hexName,
                              const std::string& where) {
  const std::string& text = textField(object, textName, where);
  if (!object.contains(hexName)) return text;
  const std::string& hex = textField(object, hexName, where);
  const std::string bad = where + ": \"" + hexName + "\" ";
  if (hex.size() % 2 != 0 || hex.size() / 2 > kMaxPathBytes) throw Bad(bad + "has an odd length or is too long");
  // fromHex skips what is not a digit: check first, so nothing is dropped.
  if (!std::all_of(hex.begin(), hex.end(), isHexDigit)) throw Bad(bad + "is not hexadecimal");
  const std::string bytes = QByteArray::fromHex(QByteArray::fromStdString(hex)).toStdString();
  // Bytes that are the text itself are valid UTF-8 and agree; only others
  // need their display text built.
  if (bytes != text && displayPath(pathFromNative(bytes)).toStdString() != text) {
    throw Bad(bad + "does not agree with \"" + textName + "\"");
  }
  return bytes;
}

QString textAndHexField(const Json& object, const char* textName, const char* hexName, const std::string& where) {
  return pathFromNative(bytesOfTextAndHex(object, textName, hexName, where));
}

// A path from "path" and "pathHex": absolute, no NUL.
QString pathField(const Json& object, const std::string& where) {
  const std::string bytes = bytesOfTextAndHex(object, "path", "pathHex", where);
  if (bytes.empty() || bytes.front() != '/' || bytes.find('\0') != std::string::npos) {
    throw Bad(where + ": the path is not an absolute path");
  }
  return pathFromNative(bytes);
}

std::int64_t intOption(const Json& o, const char* name, const IntRange& range) {
  return intField(o, name, "options", range.min, range.max);
}

ScanOptions readOptions(ScanMode mode, const Json& o, const QStringList& roots) {
  constexpr std::int64_t kAny = std::numeric_limits<std::int64_t>::max();
  switch (mode) {
    case ScanMode::exact: {
      ExactScanOptions exact{roots};
      exact.minSize = intField(o, "minSize", "options", 0, kAny);
      return exact;
    }
    case ScanMode::images: {
      ImageScanOptions images{roots};
      images.maxDistance = narrowToInt(intField(o, "maxDistance", "options", 0, 64));
      images.minSize = intField(o, "minSize", "options", 0, kAny);
      images.minDimension = narrowToInt(intField(o, "minDimension", "options", 0, 1 << 20));
      return images;
    }
    case ScanMode::music: {
      AudioScanOptions music{roots};
      const std::optional<AudioMatchFields> fields =
          valueNamed(music_mode::fieldsNames, textField(o, "fields", "options"));
      if (!fields) throw Bad("options: unknown \"fields\"");
      music.fields = *fields;
      music.fuzzy = boolField(o, "fuzzy", "options");
      music.fuzzyPercent = narrowToInt(intOption(o, "fuzzyPercent", *music_mode::fuzzyPercent.range));
      if (field(o, "toleranceMs", "options").is_null()) music.tolerance.reset();
      else music.tolerance = Milliseconds(intField(o, "toleranceMs", "options", 0, 24LL * 3600 * 1000));
      return music;
    }
    case ScanMode::sound: {
      SoundScanOptions sound{roots};
      sound.threshold = narrowToInt(intOption(o, "threshold", *sound_mode::threshold.range));
      const std::optional<SoundDurationMode> rule =
          valueNamed(sound_mode::durationModeNames, textField(o, "durationMode", "options"));
      if (!rule) throw Bad("options: unknown \"durationMode\"");
      sound.durationMode = *rule;
      sound.duration = Milliseconds(intField(o, "durationMs", "options", 0, 24LL * 3600 * 1000));
      const Json& minSeconds = field(o, "minSeconds", "options");
      if (!minSeconds.is_number() || !(minSeconds.get<double>() >= 0 && minSeconds.get<double>() <= 3600)) {
        throw Bad("options: \"minSeconds\" is out of range");
      }
      sound.minSeconds = minSeconds.get<double>();
      return sound;
    }
    case ScanMode::videos: {
      VideoScanOptions videos{roots};
      videos.similarity = narrowToInt(intOption(o, "similarity", *video_mode::similarity.range));
      videos.minSize = intField(o, "minSize", "options", 0, kAny);
      if (field(o, "durationTolerance", "options").is_null()) videos.durationTolerance.reset();
      else videos.durationTolerance = narrowToInt(intOption(o, "durationTolerance", video_mode::durationTolerancePercentRange));
      return videos;
    }
  }
  throw Bad("unknown mode");
}

// A list of folders as path objects; one that is not `required` (version 1
// lacks it) is empty when absent.
QStringList readFolders(const Json& root, const char* name, const std::string& what, bool required) {
  QStringList folders;
  if (!required && !root.contains(name)) return folders;
  const Json& list = arrayField(root, name, "report", kMaxFolders);
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string where = what + " " + std::to_string(i + 1);
    if (!list[i].is_object()) throw Bad(where + " is not an object");
    folders << pathField(list[i], where);
  }
  return folders;
}

// The keep rule; the oldest first when the report has none.
KeepRule readKeepRule(const Json& root) {
  if (!root.contains("keepRule")) return KeepRule::oldest;
  const std::string& name = textField(root, "keepRule", "report");
  const std::optional<KeepRule> rule = valueNamed(kKeepRuleNames, name);
  if (!rule) throw Bad("report: unknown \"keepRule\" \"" + name + "\"");
  return *rule;
}

// The exclusion patterns and the largest size; none when absent.
ScanLimits readLimits(const Json& root) {
  ScanLimits limits;
  if (root.contains("exclusions")) {
    const Json& patterns = arrayField(root, "exclusions", "report", kMaxFolders);
    for (std::size_t i = 0; i < patterns.size(); ++i) {
      const std::string where = "exclusion " + std::to_string(i + 1);
      if (!patterns[i].is_object()) throw Bad(where + " is not an object");
      const QString pattern = textAndHexField(patterns[i], "pattern", "patternHex", where);
      if (pattern.isEmpty()) throw Bad(where + ": the pattern is empty");
      limits.exclusions << pattern;
    }
  }
  if (root.contains("maxSize")) {
    limits.maxSize = intField(root, "maxSize", "report", 0, std::numeric_limits<std::int64_t>::max());
  }
  return limits;
}

// One member; its path must not be in `seen`, and goes there (and into
// `ticked` when it is ticked).
DuplicateFile readMember(const Json& member, QSet<QString>& seen, QSet<QString>& ticked) {
  if (!member.is_object()) throw Bad(" is not an object");
  const std::string at;
  DuplicateFile file;
  file.path = pathField(member, at);
  if (seen.contains(file.path)) throw Bad(": the file is listed twice");
  seen.insert(file.path);
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  file.size = intField(member, "size", at, 0, kMax);
  file.disk.id = FileId{unsignedField(member, "device", at), unsignedField(member, "inode", at)};
  file.disk.type = FileType::regular;
  file.disk.size = file.size;
  file.disk.modifiedNs = intField(member, "modifiedNs", at, kMin, kMax);
  file.disk.changedNs = intField(member, "changedNs", at, kMin, kMax);
  file.modified = QDateTime::fromMSecsSinceEpoch(file.disk.modifiedNs / 1000000, Qt::UTC);
  file.isOriginal = boolField(member, "original", at);
  if (boolField(member, "ticked", at)) ticked.insert(file.path);
  return file;
}

ReviewReport readReport(const Json& root, const ReviewReportLimits& limits) {
  if (!root.is_object()) throw Bad("not a report: the document is not an object");
  const auto format = root.find("format");
  if (format == root.end() || *format != kFormatName) throw Bad("not a review report");
  const std::int64_t version = intField(root, "version", "report", 0, std::numeric_limits<int>::max());
  if (version < kOldestReviewReportVersion || version > kReviewReportVersion) {
    throw Bad("report version " + std::to_string(version) + " is not one this program reads (" +
              std::to_string(kOldestReviewReportVersion) + " to " + std::to_string(kReviewReportVersion) + ")");
  }
  const std::string modeText = textField(root, "mode", "report");
  const std::optional<ScanMode> mode = valueNamed(kScanModeNames, modeText);
  if (!mode) throw Bad("report: unknown mode \"" + modeText + "\"");

  ReviewReport report{ScanRequest{readOptions(*mode, objectField(root, "options", "report"),
                                              readFolders(root, "folders", "folder", true)),
                                  readFolders(root, "referenceFolders", "reference folder", false),
                                  readKeepRule(root)},
                      {}, {}, {}};
  limitsOf(report.request.options) = readLimits(root);
  report.scannedAt = QDateTime::fromString(QString::fromStdString(textField(root, "scannedAt", "report")), Qt::ISODateWithMs);
  if (!report.scannedAt.isValid()) throw Bad("report: \"scannedAt\" is not a date and time");
  report.scannedAt = report.scannedAt.toUTC();

  const Json& groups = arrayField(root, "groups", "report", limits.maxGroups);
  report.groups.reserve(static_cast<qsizetype>(groups.size()));
  QSet<QString> seen;
  std::int64_t members = 0;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    // Locations are named only when something is wrong: building them for
    // every member would cost more than reading it.
    std::optional<std::size_t> at;
    try {
      const Json& group = groups[g];
      if (!group.is_object()) throw Bad(" is not an object");
      DuplicateGroup read;
      read.key = textAndHexField(group, "key", "keyHex", {});
      read.size = intField(group, "size", {}, 0, std::numeric_limits<std::int64_t>::max());
      const Json& files = arrayField(group, "members", {}, limits.maxMembers);
      if (files.size() < 2) throw Bad(": a group has at least two members");
      members += static_cast<std::int64_t>(files.size());
      if (members > limits.maxMembers) throw Bad(": too many files in the report");
      read.files.reserve(static_cast<qsizetype>(files.size()));
      for (at = 0; *at < files.size(); ++*at) {
        read.files.append(readMember(files[*at], seen, report.ticked));
      }
      at.reset();
      if (std::none_of(read.files.begin(), read.files.end(), [](const DuplicateFile& f) { return f.isOriginal; })) {
        throw Bad(": no member is the original");
      }
      report.groups.append(std::move(read));
    } catch (const Bad& bad) {
      throw Bad("group " + std::to_string(g + 1) + (at ? ", member " + std::to_string(*at + 1) : std::string()) +
                bad.what());
    }
  }
  return report;
}

}  // namespace

std::string reviewReportJson(const ReviewReport& report) {
  const ScanRequest& request = report.request;
  Json folders = Json::array();
  for (const QString& root : request.roots()) folders.push_back(pathJson(root));
  Json referenceFolders = Json::array();
  for (const QString& folder : request.referenceFolders) referenceFolders.push_back(pathJson(folder));
  Json exclusions = Json::array();
  for (const QString& pattern : request.limits().exclusions) exclusions.push_back(patternJson(pattern));
  Json groups = Json::array();
  for (const DuplicateGroup& group : report.groups) {
    Json members = Json::array();
    for (const DuplicateFile& file : group.files) {
      Json m = pathJson(file.path);
      m["size"] = file.size;
      m["device"] = file.disk.id.device;
      m["inode"] = file.disk.id.inode;
      m["modifiedNs"] = file.disk.modifiedNs;
      m["changedNs"] = file.disk.changedNs;
      m["original"] = file.isOriginal;
      m["ticked"] = report.ticked.contains(file.path);
      members.push_back(std::move(m));
    }
    // Keys are digests or, in the similarity modes, texts that may hold a
    // path: one with bytes that are not UTF-8 is kept byte-exact like paths.
    Json entry{{"key", displayPath(group.key).toStdString()}};
    if (hasEscapedBytes(group.key)) entry["keyHex"] = hexOf(toNativePath(group.key));
    entry["size"] = group.size;
    entry["members"] = std::move(members);
    groups.push_back(std::move(entry));
  }
  const Json root{{"format", kFormatName},
                  {"version", kReviewReportVersion},
                  {"mode", nameOf(kScanModeNames, request.mode())},
                  {"options", optionsJson(request.options)},
                  {"folders", std::move(folders)},
                  {"referenceFolders", std::move(referenceFolders)},
                  {"exclusions", std::move(exclusions)},
                  {"maxSize", request.limits().maxSize},
                  {"keepRule", nameOf(kKeepRuleNames, request.keepRule)},
                  {"scannedAt", report.scannedAt.toUTC().toString(Qt::ISODateWithMs).toStdString()},
                  {"groups", std::move(groups)}};
  // Display texts are valid UTF-8 by construction; the bytes are in the hex.
  // One line: a report is read by programs, and `jq .` shows it to people.
  return root.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

ReviewReportRead parseReviewReport(std::string_view bytes, const ReviewReportLimits& limits) {
  if (bytes.size() > limits.maxBytes) return {std::nullopt, QStringLiteral("the file is too large for a report")};
  Json root;
  LimitedDom dom(root, limits.maxValues);
  bool parsed = false;
  try {
    parsed = Json::sax_parse(bytes.begin(), bytes.end(), &dom);
  } catch (const std::exception& e) {
    return {std::nullopt, QString::fromStdString(std::string("not valid JSON: ") + e.what())};
  }
  if (!parsed) {
    return {std::nullopt, QString::fromStdString(dom.error.empty() ? std::string("not valid JSON") : dom.error)};
  }
  try {
    return {readReport(root, limits), {}};
  } catch (const Bad& bad) {
    return {std::nullopt, QString::fromStdString(bad.what())};
  } catch (const nlohmann::json::exception& e) {
    return {std::nullopt, QString::fromStdString(e.what())};
  }
}

ReviewReportRead readReviewReport(const FileSystem& fs, const QString& path, const ReviewReportLimits& limits) {
  const FsResult<OpenFile> opened = fs.openForReading(path);
  if (!opened.ok()) return {std::nullopt, opened.error.reason};
  const auto maxBytes = static_cast<std::int64_t>(limits.maxBytes);
  if (opened.value->status().size > maxBytes) return {std::nullopt, QStringLiteral("the file is too large for a report")};
  const std::optional<QByteArray> bytes = readAll(*opened.value, maxBytes);
  if (!bytes) return {std::nullopt, QStringLiteral("the file could not be read")};
  return parseReviewReport(std::string_view(bytes->constData(), static_cast<std::size_t>(bytes->size())), limits);
}
