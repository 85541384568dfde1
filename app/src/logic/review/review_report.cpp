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

// One JSON value as the reader keeps it: scalars whole, lists and objects by
// their kind only.
struct Raw {
  enum class Kind : std::uint8_t { absent, null, boolean, negative, whole, fraction, text, object, list };
  Kind kind = Kind::absent;
  bool flag = false;
  std::int64_t negative = 0;  // a whole number below 0
  std::uint64_t whole = 0;    // one of 0 or more
  std::string text;
};

Raw rawOf(const Json& value) {
  Raw raw;
  switch (value.type()) {
    case Json::value_t::null: raw.kind = Raw::Kind::null; break;
    case Json::value_t::boolean: raw.kind = Raw::Kind::boolean; raw.flag = value.get<bool>(); break;
    case Json::value_t::number_integer: raw.kind = Raw::Kind::negative; raw.negative = value.get<std::int64_t>(); break;
    case Json::value_t::number_unsigned: raw.kind = Raw::Kind::whole; raw.whole = value.get<std::uint64_t>(); break;
    case Json::value_t::number_float: raw.kind = Raw::Kind::fraction; break;
    case Json::value_t::string: raw.kind = Raw::Kind::text; raw.text = value.get_ref<const std::string&>(); break;
    case Json::value_t::object: raw.kind = Raw::Kind::object; break;
    default: raw.kind = Raw::Kind::list; break;
  }
  return raw;
}

const Raw& present(const Raw& value, const char* name, const std::string& where) {
  if (value.kind == Raw::Kind::absent) throw Bad(where + ": \"" + name + "\" is missing");
  return value;
}

const std::string& textOf(const Raw& value, const char* name, const std::string& where) {
  if (present(value, name, where).kind != Raw::Kind::text) throw Bad(where + ": \"" + name + "\" is not text");
  return value.text;
}

bool boolOf(const Raw& value, const char* name, const std::string& where) {
  if (present(value, name, where).kind != Raw::Kind::boolean) throw Bad(where + ": \"" + name + "\" is not true or false");
  return value.flag;
}

std::int64_t intOf(const Raw& value, const char* name, const std::string& where, std::int64_t min, std::int64_t max) {
  std::int64_t n = 0;
  if (present(value, name, where).kind == Raw::Kind::whole) {
    if (value.whole > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) throw Bad(where + ": \"" + name + "\" is out of range");
    n = static_cast<std::int64_t>(value.whole);
  } else if (value.kind == Raw::Kind::negative) {
    n = value.negative;
  } else {
    throw Bad(where + ": \"" + name + "\" is not a whole number");
  }
  if (n < min || n > max) throw Bad(where + ": \"" + name + "\" is out of range");
  return n;
}

std::uint64_t unsignedOf(const Raw& value, const char* name, const std::string& where) {
  if (present(value, name, where).kind != Raw::Kind::whole) throw Bad(where + ": \"" + name + "\" is not a whole number of 0 or more");
  return value.whole;
}

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The bytes in hex in `hex` (named `hexName`, decoded into `decoded`), which
// the display text in `text` must agree with; without `hex` the text's own
// bytes.
const std::string& bytesOfTextAndHex(const Raw& text, const Raw& hex, const char* textName, const char* hexName,
                                     const std::string& where, std::string& decoded) {
  const std::string& display = textOf(text, textName, where);
  if (hex.kind == Raw::Kind::absent) return display;
  const std::string& digits = textOf(hex, hexName, where);
  const std::string bad = where + ": \"" + hexName + "\" ";
  if (digits.size() % 2 != 0 || digits.size() / 2 > kMaxPathBytes) throw Bad(bad + "has an odd length or is too long");
  // fromHex skips what is not a digit: check first, so nothing is dropped.
  if (!std::all_of(digits.begin(), digits.end(), isHexDigit)) throw Bad(bad + "is not hexadecimal");
  decoded = QByteArray::fromHex(QByteArray::fromStdString(digits)).toStdString();
  // Bytes that are the text itself are valid UTF-8 and agree; only others
  // need their display text built.
  if (decoded != display && displayPath(pathFromNative(decoded)).toStdString() != display) {
    throw Bad(bad + "does not agree with \"" + textName + "\"");
  }
  return decoded;
}

// A path from "path" and "pathHex": absolute, no NUL.
QString pathOf(const Raw& text, const Raw& hex, const std::string& where) {
  std::string decoded;
  const std::string& bytes = bytesOfTextAndHex(text, hex, "path", "pathHex", where, decoded);
  if (bytes.empty() || bytes.front() != '/' || bytes.find('\0') != std::string::npos) {
    throw Bad(where + ": the path is not an absolute path");
  }
  return pathFromNative(bytes);
}

// The same checks over the parsed tree of the report's small parts.

Raw fieldOf(const Json& object, const char* name) {
  const auto it = object.find(name);
  return it == object.end() ? Raw{} : rawOf(*it);
}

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

std::string textField(const Json& object, const char* name, const std::string& where) {
  return textOf(fieldOf(object, name), name, where);
}

bool boolField(const Json& object, const char* name, const std::string& where) {
  return boolOf(fieldOf(object, name), name, where);
}

std::int64_t intField(const Json& object, const char* name, const std::string& where, std::int64_t min,
                      std::int64_t max) {
  return intOf(fieldOf(object, name), name, where, min, max);
}

QString textAndHexField(const Json& object, const char* textName, const char* hexName, const std::string& where) {
  std::string decoded;
  return pathFromNative(
      bytesOfTextAndHex(fieldOf(object, textName), fieldOf(object, hexName), textName, hexName, where, decoded));
}

QString pathField(const Json& object, const std::string& where) {
  return pathOf(fieldOf(object, "path"), fieldOf(object, "pathHex"), where);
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

// The groups as they stream past, read straight into the report's records.

struct RawMember {
  bool isObject = true;
  Raw path, pathHex, size, device, inode, modifiedNs, changedNs, original, ticked;

  // Empty again, keeping the texts' buffers for the next member (a text is
  // read only when its kind says so).
  void clear() {
    isObject = true;
    for (Raw* field : {&path, &pathHex, &size, &device, &inode, &modifiedNs, &changedNs, &original, &ticked}) {
      field->kind = Raw::Kind::absent;
    }
  }
};

struct RawGroup {
  bool isObject = true;
  Raw key, keyHex, size, members;
  std::vector<RawMember> files;  // the first of "members", as many as may be read
  std::size_t memberCount = 0;
};

// One member; its path must not be in `seen`, and goes there (and into
// `ticked` when it is ticked).
DuplicateFile readMember(const RawMember& member, QSet<QString>& seen, QSet<QString>& ticked) {
  if (!member.isObject) throw Bad(" is not an object");
  const std::string at;
  DuplicateFile file;
  file.path = pathOf(member.path, member.pathHex, at);
  if (seen.contains(file.path)) throw Bad(": the file is listed twice");
  seen.insert(file.path);
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  file.size = intOf(member.size, "size", at, 0, kMax);
  file.disk.id = FileId{unsignedOf(member.device, "device", at), unsignedOf(member.inode, "inode", at)};
  file.disk.type = FileType::regular;
  file.disk.size = file.size;
  file.disk.modifiedNs = intOf(member.modifiedNs, "modifiedNs", at, kMin, kMax);
  file.disk.changedNs = intOf(member.changedNs, "changedNs", at, kMin, kMax);
  file.modified = QDateTime::fromMSecsSinceEpoch(file.disk.modifiedNs / 1000000, Qt::UTC);
  file.isOriginal = boolOf(member.original, "original", at);
  if (boolOf(member.ticked, "ticked", at)) ticked.insert(file.path);
  return file;
}

// The groups read so far, or the first thing wrong with one of them. The
// error waits until the rest of the file is read: a file that is not JSON,
// or a report whose other parts are wrong, says so first.
class GroupReader {
 public:
  // `bytes`: the report's length, which bounds its number of members.
  GroupReader(const ReviewReportLimits& limits, std::size_t bytes) : limits_(limits) {
    // A member takes at least this many bytes of a report: room for the
    // members of a large report from the start, not rehashed as it grows.
    constexpr std::size_t kLeastMemberBytes = 128;
    seen_.reserve(static_cast<qsizetype>(std::min<std::size_t>(bytes / kLeastMemberBytes, static_cast<std::size_t>(limits.maxMembers))));
  }

  RawGroup& begin() {
    group_.isObject = true;
    group_.key = group_.keyHex = group_.size = group_.members = Raw{};
    group_.memberCount = 0;
    used_ = 0;
    return group_;
  }
  // The next member's slot; past what may be read, a scratch one.
  RawMember& beginMember() {
    ++group_.memberCount;
    if (used_ > static_cast<std::size_t>(limits_.maxMembers)) return scratch_;
    if (used_ == group_.files.size()) group_.files.emplace_back();
    RawMember& member = group_.files[used_++];
    member.clear();
    return member;
  }
  void end() {
    ++count_;
    if (error_ || count_ > limits_.maxGroups) return;
    std::optional<std::size_t> at;
    try {
      read(at);
    } catch (const Bad& bad) {
      error_ = "group " + std::to_string(count_) + (at ? ", member " + std::to_string(*at + 1) : std::string()) +
               bad.what();
    }
  }

  std::int64_t count() const { return count_; }
  const std::optional<std::string>& error() const { return error_; }
  QList<DuplicateGroup> groups;
  QSet<QString> ticked;

 private:
  void read(std::optional<std::size_t>& at) {
    const RawGroup& group = group_;
    if (!group.isObject) throw Bad(" is not an object");
    DuplicateGroup read;
    std::string decoded;
    read.key = pathFromNative(bytesOfTextAndHex(group.key, group.keyHex, "key", "keyHex", {}, decoded));
    read.size = intOf(group.size, "size", {}, 0, std::numeric_limits<std::int64_t>::max());
    if (present(group.members, "members", {}).kind != Raw::Kind::list) throw Bad(": \"members\" is not a list");
    const auto files = static_cast<std::int64_t>(group.memberCount);
    if (files > limits_.maxMembers) throw Bad(": too many entries in \"members\"");
    if (files < 2) throw Bad(": a group has at least two members");
    members_ += files;
    if (members_ > limits_.maxMembers) throw Bad(": too many files in the report");
    read.files.reserve(static_cast<qsizetype>(files));
    for (at = 0; *at < group.memberCount; ++*at) read.files.append(readMember(group.files[*at], seen_, ticked));
    at.reset();
    if (std::none_of(read.files.begin(), read.files.end(), [](const DuplicateFile& f) { return f.isOriginal; })) {
      throw Bad(": no member is the original");
    }
    groups.append(std::move(read));
  }

  const ReviewReportLimits& limits_;
  RawGroup group_;
  std::size_t used_ = 0;  // members of group_.files in use
  RawMember scratch_;
  std::int64_t count_ = 0;
  std::int64_t members_ = 0;
  QSet<QString> seen_;
  std::optional<std::string> error_;
};

// The SAX reader: the report's small parts (everything but the groups) go
// into a tree, the groups straight into records. Limits on nesting, on the
// number of values and on the keys of an object keep a hostile file from
// making the parse unbounded. A key given twice in one object is refused: a
// tree would keep one of its values without a word, and a report read one
// way by this program and another way by a person or a script is not to be
// acted on.
class ReportReader {
 public:
  ReportReader(Json& root, const ReviewReportLimits& limits, std::size_t bytes)
      : groups(limits, bytes), dom_(root, false), maxValues_(limits.maxValues) {}

  bool null() { return count() && scalar([](Raw& r) { r.kind = Raw::Kind::null; }, [&] { return dom_.null(); }); }
  bool boolean(bool v) {
    return count() && scalar([v](Raw& r) { r.kind = Raw::Kind::boolean; r.flag = v; }, [&] { return dom_.boolean(v); });
  }
  bool number_integer(Json::number_integer_t v) {
    return count() && scalar([v](Raw& r) { r.kind = Raw::Kind::negative; r.negative = v; },
                             [&] { return dom_.number_integer(v); });
  }
  bool number_unsigned(Json::number_unsigned_t v) {
    return count() && scalar([v](Raw& r) { r.kind = Raw::Kind::whole; r.whole = v; },
                             [&] { return dom_.number_unsigned(v); });
  }
  bool number_float(Json::number_float_t v, const std::string& s) {
    return count() && scalar([](Raw& r) { r.kind = Raw::Kind::fraction; }, [&] { return dom_.number_float(v, s); });
  }
  bool string(std::string& v) {
    return count() && scalar([&v](Raw& r) { r.kind = Raw::Kind::text; r.text.assign(v); },
                             [&] { return dom_.string(v); });
  }
  bool binary(Json::binary_t&) { return false; }
  bool start_object(std::size_t n) {
    if (!(count() && enter())) return false;
    keyStarts_.push_back(keys_.size());
    return open(Raw::Kind::object, n);
  }
  bool key(std::string& k) {
    if (!newKey(k)) return false;
    switch (frames_.back()) {
      case Frame::treeObject:
        groupsNext_ = frames_.size() == 1 && k == "groups";
        return dom_.key(k);
      case Frame::group:
        slot_ = groupSlot(*group_, k);
        return true;
      case Frame::member:
        slot_ = memberSlot(*member_, k);
        return true;
      default:
        return true;
    }
  }
  bool end_object() {
    keys_.resize(keyStarts_.back());
    keyStarts_.pop_back();
    return close();
  }
  bool start_array(std::size_t n) { return count() && enter() && open(Raw::Kind::list, n); }
  bool end_array() { return close(); }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) {
    error = "not valid JSON at byte " + std::to_string(position) + " (" + e.what() + ")";
    return false;
  }

  std::string error;
  GroupReader groups;

 private:
  // What an open list or object is: part of the tree, the list of groups, a
  // group, its list of members, a member, or something inside those that
  // nothing reads.
  enum class Frame : std::uint8_t { treeObject, treeList, groups, group, members, member, ignored };

  template <typename Store, typename Forward>
  bool scalar(Store store, Forward forward) {
    if (inTree()) {
      groupsNext_ = false;
      return forward();
    }
    switch (frames_.back()) {
      case Frame::groups:
        groups.begin().isObject = false;
        groups.end();
        break;
      case Frame::members:
        groups.beginMember().isObject = false;
        break;
      case Frame::group:
      case Frame::member:
        if (slot_) store(*slot_);
        slot_ = nullptr;
        break;
      default:
        break;
    }
    return true;
  }

  // Where the value of key `k` goes; none for a key nothing reads. By length
  // first: this runs for every key of every member.
  static Raw* groupSlot(RawGroup& g, const std::string& k) {
    switch (k.size()) {
      case 3: return k == "key" ? &g.key : nullptr;
      case 4: return k == "size" ? &g.size : nullptr;
      case 6: return k == "keyHex" ? &g.keyHex : nullptr;
      case 7: return k == "members" ? &g.members : nullptr;
      default: return nullptr;
    }
  }
  static Raw* memberSlot(RawMember& m, const std::string& k) {
    switch (k.size()) {
      case 4: return k == "path" ? &m.path : k == "size" ? &m.size : nullptr;
      case 5: return k == "inode" ? &m.inode : nullptr;
      case 6: return k == "device" ? &m.device : k == "ticked" ? &m.ticked : nullptr;
      case 7: return k == "pathHex" ? &m.pathHex : nullptr;
      case 8: return k == "original" ? &m.original : nullptr;
      case 9: return k == "changedNs" ? &m.changedNs : nullptr;
      case 10: return k == "modifiedNs" ? &m.modifiedNs : nullptr;
      default: return nullptr;
    }
  }

  bool inTree() const {
    return frames_.empty() || frames_.back() == Frame::treeObject || frames_.back() == Frame::treeList;
  }

  bool open(Raw::Kind kind, std::size_t n) {
    if (inTree()) {
      if (groupsNext_ && kind == Raw::Kind::list) {
        // The tree gets an empty list in its place.
        groupsNext_ = false;
        frames_.push_back(Frame::groups);
        return dom_.start_array(0) && dom_.end_array();
      }
      groupsNext_ = false;
      const bool object = kind == Raw::Kind::object;
      frames_.push_back(object ? Frame::treeObject : Frame::treeList);
      return object ? dom_.start_object(n) : dom_.start_array(n);
    }
    const Frame context = frames_.back();
    switch (context) {
      case Frame::groups:
        if (kind == Raw::Kind::object) {
          group_ = &groups.begin();
          frames_.push_back(Frame::group);
        } else {
          groups.begin().isObject = false;
          groups.end();
          frames_.push_back(Frame::ignored);
        }
        return true;
      case Frame::members:
        member_ = &groups.beginMember();
        member_->isObject = kind == Raw::Kind::object;
        frames_.push_back(kind == Raw::Kind::object ? Frame::member : Frame::ignored);
        return true;
      case Frame::group:
      case Frame::member:
        if (slot_) slot_->kind = kind;
        frames_.push_back(context == Frame::group && slot_ == &group_->members && kind == Raw::Kind::list
                              ? Frame::members
                              : Frame::ignored);
        slot_ = nullptr;
        return true;
      default:
        frames_.push_back(Frame::ignored);
        return true;
    }
  }

  bool close() {
    --depth_;
    const Frame frame = frames_.back();
    frames_.pop_back();
    switch (frame) {
      case Frame::treeObject:
        return dom_.end_object();
      case Frame::treeList:
        return dom_.end_array();
      case Frame::group:
        groups.end();
        return true;
      default:
        return true;
    }
  }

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
  // Keys go to the innermost open object: any list opened inside it since
  // has been closed.
  bool newKey(const std::string& k) {
    const auto first = keys_.begin() + static_cast<std::ptrdiff_t>(keyStarts_.back());
    if (std::find(first, keys_.end(), k) != keys_.end()) {
      error = "\"" + k.substr(0, 40) + "\" twice in one object";
      return false;
    }
    if (static_cast<std::size_t>(keys_.end() - first) == kMaxKeys) {
      error = "an object with more keys than a report has";
      return false;
    }
    keys_.push_back(k);
    return true;
  }

  nlohmann::detail::json_sax_dom_parser<Json> dom_;
  std::int64_t maxValues_;
  std::vector<Frame> frames_;
  bool groupsNext_ = false;  // the next value is the root's "groups"
  RawGroup* group_ = nullptr;
  RawMember* member_ = nullptr;
  Raw* slot_ = nullptr;  // where the next value of the open group or member goes
  std::vector<std::string> keys_;        // of every open object, innermost last
  std::vector<std::size_t> keyStarts_;   // where each open object's keys begin
  int depth_ = 0;
  std::int64_t values_ = 0;
};

ReviewReport readReport(const Json& root, GroupReader& streamed, const ReviewReportLimits& limits) {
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

  // The tree holds an empty list where the groups were.
  arrayField(root, "groups", "report", limits.maxGroups);
  if (streamed.count() > limits.maxGroups) throw Bad("report: too many entries in \"groups\"");
  if (streamed.error()) throw Bad(*streamed.error());
  report.groups = std::move(streamed.groups);
  report.ticked = std::move(streamed.ticked);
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
  ReportReader reader(root, limits, bytes.size());
  bool parsed = false;
  try {
    parsed = Json::sax_parse(bytes.begin(), bytes.end(), &reader);
  } catch (const std::exception& e) {
    return {std::nullopt, QString::fromStdString(std::string("not valid JSON: ") + e.what())};
  }
  if (!parsed) {
    return {std::nullopt, QString::fromStdString(reader.error.empty() ? std::string("not valid JSON") : reader.error)};
  }
  try {
    return {readReport(root, reader.groups, limits), {}};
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
