/*
 * Renders scan groups, statistics and removal outcomes for the terminal or as JSON, and returns
 * strings without printing. Text sends paths through escapedPath, so a newline in a name cannot
 * break a line; JSON gives displayPath's text and adds the raw bytes in hex where that text cannot
 * hold them. JSON results are one line without a line break at the end, and ordered_json keeps
 * keys in the order they are added. Outcomes are fed one by one to RemovalTally, whose counts the
 * summary functions then render.
 */
#include "app/cli/src/cli_output.h"

#include "core/src/platform/native_path.h"

#include <QByteArray>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>

using Json = nlohmann::ordered_json;

namespace {

std::string hexOf(const std::string& bytes) { return QByteArray::fromStdString(bytes).toHex().toStdString(); }

// Local time without an offset or milliseconds, such as "2024-05-01T12:30:00"; an invalid time
// gives an empty string.
std::string isoTime(const QDateTime& time) { return time.toLocalTime().toString(Qt::ISODate).toStdString(); }

// Tries each kind of details in turn; a file with none of them gives null, which groupAsJson
// leaves out. Optional details that are unset get no key at all, rather than a null.
Json infoAsJson(const FileInformation& info) {
  if (const auto* image = std::get_if<ImageFileInfo>(&info)) {
    Json j{{"width", image->width}, {"height", image->height}, {"format", image->format.toStdString()}};
    if (image->exif) {
      // Made an object up front, so Exif data with none of the three fields is written as {} and
      // not as null.
      Json exif = Json::object();
      if (image->exif->camera) exif["camera"] = image->exif->camera->toStdString();
      if (image->exif->taken) exif["taken"] = isoTime(*image->exif->taken);
      if (image->exif->iso) exif["iso"] = *image->exif->iso;
      j["exif"] = exif;
    }
    return j;
  }
  if (const auto* audio = std::get_if<AudioFileInfo>(&info)) {
    Json j{{"title", audio->title.toStdString()}};
    if (audio->artist) j["artist"] = audio->artist->toStdString();
    if (audio->album) j["album"] = audio->album->toStdString();
    if (audio->year) j["year"] = *audio->year;
    if (audio->genre) j["genre"] = audio->genre->toStdString();
    if (audio->duration) j["durationMs"] = audio->duration->count();
    if (audio->bitrateKbps) j["bitrateKbps"] = *audio->bitrateKbps;
    return j;
  }
  if (const auto* video = std::get_if<VideoFileInfo>(&info)) {
    Json j{{"durationMs", video->duration.count()}, {"width", video->width},     {"height", video->height},
           {"codec", video->codec.toStdString()},   {"frameRate", video->frameRate}};
    if (video->bitrateKbps) j["bitrateKbps"] = *video->bitrateKbps;
    j["crop"] = Json{{"left", video->crop.left},
                     {"top", video->crop.top},
                     {"right", video->crop.right},
                     {"bottom", video->crop.bottom}};
    return j;
  }
  return nullptr;
}

// Drops the part of a second and does not split off hours: 125900 ms gives "2:05" and 3725000 ms
// gives "62:05".
std::string minutesAndSeconds(std::int64_t ms) {
  const std::int64_t s = ms / 1000;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%lld:%02lld", static_cast<long long>(s / 60), static_cast<long long>(s % 60));
  return buf;
}

// Takes the cases in infoAsJson's order. The empty result for a file without details tells
// groupAsText to leave out the brackets.
std::string infoAsText(const FileInformation& info) {
  if (const auto* image = std::get_if<ImageFileInfo>(&info)) {
    std::string text = std::to_string(image->width) + "x" + std::to_string(image->height) + " " + image->format.toStdString();
    if (image->exif) {
      if (image->exif->camera) text += ", " + image->exif->camera->toStdString();
      if (image->exif->taken) text += ", " + isoTime(*image->exif->taken);
      if (image->exif->iso) text += ", ISO " + std::to_string(*image->exif->iso);
    }
    return text;
  }
  if (const auto* audio = std::get_if<AudioFileInfo>(&info)) {
    std::string text = audio->artist ? audio->artist->toStdString() + " - " : std::string();
    text += audio->title.toStdString();
    if (audio->album) text += " [" + audio->album->toStdString() + "]";
    if (audio->year) text += " " + std::to_string(*audio->year);
    if (audio->duration) {
      const auto s = audio->duration->count() / 1000;
      char buf[32];
      std::snprintf(buf, sizeof buf, " %lld:%02lld", static_cast<long long>(s / 60), static_cast<long long>(s % 60));
      text += buf;
    }
    if (audio->bitrateKbps) text += " " + std::to_string(*audio->bitrateKbps) + " kbps";
    return text;
  }
  if (const auto* video = std::get_if<VideoFileInfo>(&info)) {
    char rate[32];
    // Three significant digits, trailing zeros dropped: 29.97 becomes "30 fps" and 12.5 stays
    // "12.5 fps".
    std::snprintf(rate, sizeof rate, "%.3g fps", video->frameRate);
    std::string text = minutesAndSeconds(video->duration.count()) + " " + std::to_string(video->width) + "x" +
                       std::to_string(video->height) + " " + video->codec.toStdString() + " " + rate;
    if (video->bitrateKbps) text += " " + std::to_string(*video->bitrateKbps) + " kbps";
    return text;
  }
  return {};
}

}  // namespace

// Makes a path fit for one line of text: control characters, backslashes and bytes that are not
// UTF-8 become escapes, while other characters stay readable.
std::string escapedPath(const QString& path) {
  const std::string bytes = toNativePath(path);
  // Most paths are printable ASCII and pass unchanged.
  if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return c >= 0x20 && c < 0x7F && c != '\\'; })) return bytes;
  // Re-read the bytes: valid sequences pass, everything else is escaped.
  const QString lossless = pathFromNative(bytes);
  std::string out;
  for (qsizetype i = 0; i < lossless.size(); ++i) {
    const char16_t u = lossless.at(i).unicode();
    const bool pairedLow = i > 0 && lossless.at(i - 1).isHighSurrogate();
    char buf[8];
    // pathFromNative carries a byte that is not UTF-8 as a lone low surrogate, 0xDC00 plus the
    // byte, so 0xDCFF gives back 0xFF and prints as \xff. A low half after a high one belongs to a
    // real character, as in U+1F480, which is D83D DC80.
    if (u >= 0xDC80 && u <= 0xDCFF && !pairedLow) {
      std::snprintf(buf, sizeof buf, "\\x%02x", static_cast<unsigned>(u - 0xDC80 + 0x80));
      out += buf;
    } else if (u == '\n') {
      out += "\\n";
    } else if (u == '\t') {
      out += "\\t";
    } else if (u == '\\') {
      // Doubled so that the output stays unambiguous: a name that really holds a backslash and an
      // n prints as \\n, a line feed as \n.
      out += "\\\\";
    } else if (u < 0x20 || u == 0x7F) {
      std::snprintf(buf, sizeof buf, "\\x%02x", static_cast<unsigned>(u));
      out += buf;
    } else if (lossless.at(i).isHighSurrogate() && i + 1 < lossless.size()) {
      // Both halves must be converted together, as one alone is not valid text; the step after it
      // skips the second.
      out += lossless.mid(i, 2).toStdString();
      ++i;
    } else {
      out += QString(lossless.at(i)).toStdString();
    }
  }
  return out;
}

// Adds a plain s for every count but 1, 0 included, so it fits only nouns with a regular plural.
std::string counted(std::int64_t n, const char* noun) {
  return std::to_string(n) + " " + noun + (n == 1 ? "" : "s");
}

std::string groupAsText(const DuplicateGroup& group, const HiddenMarks& hidden) {
  // Members of a similar group may differ in size: then the header gives the range.
  std::int64_t smallest = group.size;
  std::int64_t largest = group.size;
  for (const DuplicateFile& f : group.files) {
    smallest = std::min(smallest, f.size);
    largest = std::max(largest, f.size);
  }
  const std::string sizes = smallest == largest ? counted(smallest, "byte") + " each"
                                               : std::to_string(smallest) + " to " + std::to_string(largest) + " bytes";
  std::string text = counted(group.files.size(), "file") + ", " + sizes + ", " + counted(group.wastedBytes(), "byte") +
                     " wasted" + (hidden.group ? ", hidden" : "") + "\n";
  for (const DuplicateFile& f : group.files) {
    text += f.isOriginal ? "  * " : "    ";
    text += escapedPath(f.path);
    const std::string info = infoAsText(f.info);
    if (!info.empty()) text += "  (" + info + ")";
    // Marks are looked up by pathIdentity, not by the path as spelled in the group.
    if (hidden.members.contains(pathIdentity(f.path))) text += "  (hidden)";
    text += "\n";
  }
  return text;
}

std::string groupAsJson(const DuplicateGroup& group, const HiddenMarks& hidden) {
  Json members = Json::array();
  for (const DuplicateFile& f : group.files) {
    Json m{{"path", displayPath(f.path).toStdString()}};
    // Present only when the display text cannot hold the exact bytes; a program that opens the
    // file then needs this key instead of path.
    if (hasEscapedBytes(f.path)) m["pathHex"] = hexOf(toNativePath(f.path));
    m["size"] = f.size;
    m["modified"] = isoTime(f.modified);
    m["isOriginal"] = f.isOriginal;
    const Json info = infoAsJson(f.info);
    if (!info.is_null()) m["info"] = info;
    // Written only when true, so a missing key means not hidden.
    if (hidden.members.contains(pathIdentity(f.path))) m["hidden"] = true;
    members.push_back(m);
  }
  Json j{{"key", displayPath(group.key).toStdString()}, {"size", group.size},
         {"wastedBytes", group.wastedBytes()}, {"members", members}};
  if (hidden.group) j["hidden"] = true;
  // Tag texts come from files; replace anything that is not UTF-8 rather than throw.
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

namespace {

// "could not be read: PATH" per file.
std::string listedFiles(const char* why, const QStringList& paths) {
  // An empty list gives an empty string, so statsAsText can append the result without a test.
  std::string text;
  for (const QString& path : paths) text += std::string(why) + ": " + escapedPath(path) + "\n";
  return text;
}

Json pathList(const QStringList& paths) {
  Json list = Json::array();
  for (const QString& path : paths) {
    Json p{{"path", displayPath(path).toStdString()}};
    if (hasEscapedBytes(path)) p["pathHex"] = hexOf(toNativePath(path));
    list.push_back(p);
  }
  return list;
}

std::string folderSummary(const FolderGroupMember& folder) {
  return std::to_string(folder.files) + (folder.files == 1 ? " file, " : " files, ") + std::to_string(folder.bytes) +
         " bytes";
}

}  // namespace

std::string folderGroupAsText(const FolderGroup& group) {
  std::string text;
  // Identical folders share one count and size, so the first one's summary stands for all; front()
  // needs the group to have a member.
  if (group.kind == FolderGroupKind::identical) {
    text = "identical folders: " + std::to_string(group.folders.size()) + " folders of " +
           folderSummary(group.folders.front()) + " each, " + std::to_string(group.wastedBytes()) + " bytes wasted\n";
  } else {
    text = "folder contained in another: " + std::to_string(group.wastedBytes()) + " bytes wasted\n";
  }
  for (qsizetype i = 0; i < group.folders.size(); ++i) {
    text += i == group.keptIndex() ? "  * " : "    ";
    text += escapedPath(group.folders[i].path) + "  (" + folderSummary(group.folders[i]) + ")\n";
  }
  return text;
}

std::string folderGroupAsJson(const FolderGroup& group) {
  Json folders = Json::array();
  for (qsizetype i = 0; i < group.folders.size(); ++i) {
    const FolderGroupMember& folder = group.folders[i];
    Json f{{"path", displayPath(folder.path).toStdString()}};
    if (hasEscapedBytes(folder.path)) f["pathHex"] = hexOf(toNativePath(folder.path));
    f["files"] = folder.files;
    f["size"] = folder.bytes;
    f["isKept"] = i == group.keptIndex();
    folders.push_back(f);
  }
  // The outer key tells a reader this line from those of file groups, statistics and the removal
  // summary. A braced list of pairs that start with a string becomes an object, not an array.
  const Json j{{"folderGroup",
                {{"kind", group.kind == FolderGroupKind::identical ? "identical" : "containedIn"},
                 {"wastedBytes", group.wastedBytes()}, {"folders", folders}}}};
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Skipped and cached files are mentioned only when there are some, and each unreadable or too
// uniform file follows on a line of its own.
std::string statsAsText(const ScanStats& stats) {
  return counted(stats.directoriesScanned, "folder") + ", " + counted(stats.filesChecked, "file") + " checked, " +
         counted(stats.filesProcessed, "file") + " processed, " + counted(stats.bytesProcessed, "byte") + " read" +
         (stats.filesSkipped > 0 ? ", " + counted(stats.filesSkipped, "file") + " skipped (too large to decode)"
                                 : std::string()) +
         (stats.filesFromCache > 0 ? ", " + counted(stats.filesFromCache, "file") + " from the scan cache"
                                   : std::string()) +
         "\n" + listedFiles("could not be read", stats.unreadable) +
         listedFiles("too uniform to compare", stats.tooUniform);
}

std::string statsAsJson(const ScanStats& stats) {
  // Unlike the text, the counts are written even at 0; only the path lists below are left out when
  // empty.
  Json j{{"stats",
                {{"directoriesScanned", stats.directoriesScanned}, {"filesChecked", stats.filesChecked},
                 {"filesProcessed", stats.filesProcessed}, {"bytesProcessed", stats.bytesProcessed},
                 {"filesSkipped", stats.filesSkipped}, {"filesFromCache", stats.filesFromCache}}}};
  // Videos mode: the files that take no part, and why.
  if (!stats.unreadable.isEmpty()) j["stats"]["unreadable"] = pathList(stats.unreadable);
  if (!stats.tooUniform.isEmpty()) j["stats"]["tooUniform"] = pathList(stats.tooUniform);
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

namespace {

// These names are part of the JSON output, so programs reading it depend on their spelling. failed
// leaves the switch so that the function returns a name for every value.
const char* statusName(RemovalStatus status) {
  switch (status) {
    case RemovalStatus::removed: return "removed";
    case RemovalStatus::linked: return "linked";
    case RemovalStatus::differentOwnerOrPermissions: return "differentOwnerOrPermissions";
    case RemovalStatus::changedSinceScan: return "changedSinceScan";
    case RemovalStatus::noVerifiedCopyLeft: return "noVerifiedCopyLeft";
    case RemovalStatus::inReferenceFolder: return "inReferenceFolder";
    case RemovalStatus::failed: break;
  }
  return "failed";
}

// Also used in the "would trash" and "would delete" lines. linkKind cuts off the first five
// characters, "link-hard" to "hard", so the link names must keep that prefix and linkKind must not
// be given trash or delete.
const char* actionName(RemovalMethod method) {
  switch (method) {
    case RemovalMethod::trash: return "trash";
    case RemovalMethod::permanent: return "delete";
    case RemovalMethod::hardLink: return "link-hard";
    case RemovalMethod::symbolicLink: return "link-symbolic";
    case RemovalMethod::sharedExtents: break;
  }
  return "link-reflink";
}

// "hard", "symbolic", "reflink": the kind as --link-copies names it.
std::string linkKind(RemovalMethod method) { return std::string(actionName(method)).substr(5); }

// A path as JSON output carries it: display text, and the exact bytes in hex
// when they are not UTF-8.
void putPath(Json& j, const char* key, const QString& path) {
  j[key] = displayPath(path).toStdString();
  if (hasEscapedBytes(path)) j[std::string(key) + "Hex"] = hexOf(toNativePath(path));
}

}  // namespace

// Gives one line without a line break, for the caller to end. A planned action is worded "would",
// but skipped and failed lines read the same in a dry run.
std::string removalAsText(const RemovalOutcome& outcome, RemovalMethod method, bool dryRun) {
  const std::string path = escapedPath(outcome.path);
  switch (outcome.status) {
    case RemovalStatus::linked: return (dryRun ? "would link (" : "linked (") + linkKind(method) + "): " + path;
    case RemovalStatus::differentOwnerOrPermissions: return "skipped (different owner or permissions): " + path;
    case RemovalStatus::removed:
      if (dryRun) return std::string("would ") + actionName(method) + ": " + path;
      // Here the place in the trash is known. escapedPath writes a tab in a name as \t, so the
      // real tab can only be the separator.
      if (outcome.trashed) return "trashed: " + path + "\tto: " + escapedPath(outcome.trashed->path);
      return std::string(method == RemovalMethod::trash ? "trashed: " : "deleted: ") + path;
    case RemovalStatus::changedSinceScan: return "skipped (changed since the scan): " + path;
    case RemovalStatus::noVerifiedCopyLeft: return "skipped (no verified copy left): " + path;
    case RemovalStatus::inReferenceFolder: return "skipped (in a reference folder): " + path;
    case RemovalStatus::failed: break;
  }
  return "failed (" + outcome.reason.toStdString() + "): " + path;
}

std::string removalAsJson(const RemovalOutcome& outcome, RemovalMethod method, bool dryRun) {
  Json j;
  putPath(j, "path", outcome.path);
  j["action"] = actionName(method);
  // A dry run uses the same status names, "removed" included, so a reader has to check this key
  // too.
  j["dryRun"] = dryRun;
  j["status"] = statusName(outcome.status);
  if (!outcome.linkedTo.isEmpty()) putPath(j, "target", outcome.linkedTo);
  if (!outcome.reason.isEmpty()) j["reason"] = outcome.reason.toStdString();
  if (outcome.trashed) {
    j["trashedTo"] = displayPath(outcome.trashed->path).toStdString();
    if (hasEscapedBytes(outcome.trashed->path)) j["trashedToHex"] = hexOf(toNativePath(outcome.trashed->path));
  }
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

namespace {

const char* changeName(MemberChange change) {
  switch (change) {
    case MemberChange::vanished: return "vanished";
    case MemberChange::changed: return "changed";
    case MemberChange::replaced: return "replaced";
    case MemberChange::outsideFolders: break;
  }
  return "outside folders";
}

}  // namespace

std::string memberChangeAsText(const QString& path, MemberChange change) {
  // Gives for example "skipped (vanished since the report): /a/b.jpg"; being outside the folders
  // is not a change, so it needs its own wording.
  const std::string why = change == MemberChange::outsideFolders ? "outside the report's folders"
                                                                 : std::string(changeName(change)) + " since the report";
  return "skipped (" + why + "): " + escapedPath(path);
}

std::string memberChangeAsJson(const QString& path, MemberChange change, RemovalMethod method, bool dryRun) {
  Json j{{"path", displayPath(path).toStdString()}};
  if (hasEscapedBytes(path)) j["pathHex"] = hexOf(toNativePath(path));
  j["action"] = actionName(method);
  j["dryRun"] = dryRun;
  // Vanished, changed and replaced share one status, and reason tells them apart.
  j["status"] = change == MemberChange::outsideFolders ? "outsideReportFolders" : "changedSinceReport";
  j["reason"] = changeName(change);
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string folderOutcomeAsText(const FolderOutcome& outcome, bool dryRun) {
  const std::string path = escapedPath(outcome.path);
  if (!outcome.removed) return "kept folder (" + outcome.reason.toStdString() + "): " + path;
  return (dryRun ? "would remove folder: " : "removed folder: ") + path;
}

std::string folderOutcomeAsJson(const FolderOutcome& outcome, bool dryRun) {
  Json j;
  // Keyed "folder" rather than "path", which sets these lines apart from file outcomes.
  putPath(j, "folder", outcome.path);
  j["dryRun"] = dryRun;
  j["status"] = outcome.removed ? "removed" : "kept";
  if (!outcome.reason.isEmpty()) j["reason"] = outcome.reason.toStdString();
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void RemovalTally::add(const RemovalOutcome& outcome) {
  switch (outcome.status) {
    case RemovalStatus::removed:
    case RemovalStatus::linked: ++removed; return;
    case RemovalStatus::failed: ++failed; return;
    // Takes the remaining statuses, and a new one too until it gets a case. Outcomes of removed,
    // linked, failed and changedSinceScan leave 2 removed, 1 skipped and 1 failed.
    default: ++skipped; return;
  }
}

std::string removalSummaryAsText(const RemovalTally& tally, RemovalMethod method, bool dryRun) {
  // The three link kinds share one word. A dry run to the trash may read "3 would be trashed, 1
  // skipped, 0 failed".
  const std::string verb =
      isLinkMethod(method) ? "linked" : method == RemovalMethod::trash ? "trashed" : "deleted";
  return std::to_string(tally.removed) + (dryRun ? " would be " + verb : " " + verb) + ", " +
         std::to_string(tally.skipped) + " skipped, " + std::to_string(tally.failed) + " failed\n";
}

std::string removalSummaryAsJson(const RemovalTally& tally, RemovalMethod method, bool dryRun) {
  const Json j{{"removal",
                {{"action", actionName(method)}, {"dryRun", dryRun}, {"removed", tally.removed},
                 {"skipped", tally.skipped}, {"failed", tally.failed}}}};
  // Needs no replacement of bad UTF-8, as it holds only numbers, a flag and fixed names.
  return j.dump();
}
