#include "app/src/logic/media/audio_tags.h"

#include "app/src/logic/grouping/audio_match.h"
#include "app/src/logic/media/container_checks.h"
#include "app/src/logic/engines/scan_engine.h"
#include "core/src/platform/file_system.h"
#include "core/src/platform/native_path.h"

#include <taglib/audioproperties.h>
#include <taglib/fileref.h>
#include <taglib/tbytevector.h>
#include <taglib/tdebuglistener.h>
#include <taglib/tfile.h>
#include <taglib/tiostream.h>
#include <taglib/tpropertymap.h>
#include <taglib/tstring.h>

#include <algorithm>
#include <exception>
#include <limits>
#include <string>

namespace {

// TagLib reports every malformed frame on stderr; a scan of a large library
// would flood the console, and a bad file is an ordinary skip here.
class SilentTagLibListener : public TagLib::DebugListener {
 public:
  void printMessage(const TagLib::String&) override {}
};

void silenceTagLibOnce() {
  static SilentTagLibListener listener;
  static const bool installed = (TagLib::setDebugListener(&listener), true);
  (void)installed;
}

// TagLib reading a file the file-system layer opened (so a FIFO or a link
// swapped in after listing is never opened), under the file's own name so
// that the format is still chosen by extension first. Read-only; the length
// is the one seen at open.
class OpenFileStream final : public TagLib::IOStream {
 public:
  OpenFileStream(OpenFile file, std::string name)
      : file_(std::move(file)), name_(std::move(name)), size_(file_.status().size) {}

  TagLib::FileName name() const override { return name_.c_str(); }
  TagLib::ByteVector readBlock(unsigned long length) override {
    const std::int64_t left = std::max<std::int64_t>(0, size_ - position_);
    const std::int64_t want = std::min<std::int64_t>(
        {static_cast<std::int64_t>(std::min<unsigned long>(length, std::numeric_limits<unsigned int>::max())), left});
    if (want <= 0) return {};
    TagLib::ByteVector block(static_cast<unsigned int>(want), 0);
    const std::int64_t got = file_.readAt(position_, block.data(), want);
    if (got <= 0) return {};
    block.resize(static_cast<unsigned int>(got));
    position_ += got;
    return block;
  }
  void writeBlock(const TagLib::ByteVector&) override {}
  void insert(const TagLib::ByteVector&, unsigned long, unsigned long) override {}
  void removeBlock(unsigned long, unsigned long) override {}
  bool readOnly() const override { return true; }
  bool isOpen() const override { return file_.isOpen(); }
  void seek(long offset, Position from) override {
    const std::int64_t base = from == Beginning ? 0 : from == Current ? position_ : size_;
    position_ = std::max<std::int64_t>(0, base + offset);
  }
  long tell() const override { return static_cast<long>(position_); }
  long length() override { return static_cast<long>(size_); }
  void truncate(long) override {}

 private:
  OpenFile file_;
  std::string name_;
  std::int64_t size_;
  std::int64_t position_ = 0;
};

// Invalid UTF-8 becomes U+FFFD; text after an embedded NUL is a further list
// value in most tag formats, so the first value ends there.
QString toQString(const TagLib::String& text) {
  const std::string utf8 = text.to8Bit(true);
  QString out = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  const qsizetype nul = out.indexOf(QChar(u'\0'));
  if (nul >= 0) out.truncate(nul);
  return out;
}

std::optional<QString> firstValue(const TagLib::PropertyMap& properties, const char* name) {
  const auto it = properties.find(name);
  if (it == properties.end() || it->second.isEmpty()) return std::nullopt;
  return toQString(it->second.front());
}

// "2011", "2011-05-03", "2011/05" all give 2011; a date without a leading
// number, or the year 0 that some formats store for "none", gives nothing.
std::optional<int> yearOf(const std::optional<QString>& date) {
  if (!date) return std::nullopt;
  const QString trimmed = date->trimmed();
  qsizetype digits = 0;
  while (digits < trimmed.size() && digits < 9 && trimmed.at(digits).isDigit() && trimmed.at(digits).unicode() < 128) {
    ++digits;
  }
  if (digits == 0) return std::nullopt;
  const int year = trimmed.left(digits).toInt();
  if (year <= 0) return std::nullopt;
  return year;
}

AudioTags tagsOf(TagLib::File& file) {
  const TagLib::PropertyMap properties = file.properties();
  AudioTags tags;
  tags.title = firstValue(properties, "TITLE");
  tags.artist = firstValue(properties, "ARTIST");
  tags.album = firstValue(properties, "ALBUM");
  tags.year = yearOf(firstValue(properties, "DATE"));
  tags.genre = firstValue(properties, "GENRE");
  if (const TagLib::AudioProperties* audio = file.audioProperties()) {
    if (audio->lengthInMilliseconds() > 0) tags.duration = Milliseconds(audio->lengthInMilliseconds());
    if (audio->bitrate() > 0) tags.bitrateKbps = audio->bitrate();
  }
  return tags;
}

// The stream's structure against the parser limits, read through the stream
// itself; leaves it at its start for the parser.
bool layoutRefused(TagLib::IOStream& stream, const QString& path) {
  const ReadAt read = [&stream](std::int64_t offset, std::int64_t length) {
    stream.seek(static_cast<long>(offset));
    const TagLib::ByteVector block = stream.readBlock(static_cast<unsigned long>(length));
    return QByteArray(block.data(), static_cast<qsizetype>(block.size()));
  };
  const bool refused = audioLayoutRefused(read, stream.length(), extensionOf(path));
  stream.clear();
  stream.seek(0);
  return refused;
}

std::optional<QString> trimmedOrNone(const std::optional<QString>& text) {
  if (!text) return std::nullopt;
  return text->trimmed();
}

}  // namespace

std::optional<AudioTags> readAudioTags(const FileSystem& fs, const QString& path) {
  silenceTagLibOnce();
  try {
    FsResult<OpenFile> opened = fs.openForReading(path);
    if (!opened.ok()) return std::nullopt;
    OpenFileStream stream(std::move(*opened.value), toNativePath(path));
    // Nested boxes past the limit would overflow the parser's stack.
    if (layoutRefused(stream, path)) return std::nullopt;
    TagLib::FileRef ref(&stream, true, TagLib::AudioProperties::Average);
    if (ref.isNull() || ref.file()->tag() == nullptr) return std::nullopt;
    return tagsOf(*ref.file());
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::optional<AudioFileInfo> audioInfoFromTags(const QString& path, const std::optional<AudioTags>& tags) {
  const AudioTags read = tags.value_or(AudioTags{});
  std::optional<QString> title = read.title;
  std::optional<QString> artist = read.artist;
  const bool fromName = !title || title->isEmpty();
  if (fromName) {
    // The name is shown as a title, so escaped bytes of a non-UTF-8 name
    // become replacement characters rather than invisible code units.
    auto [nameArtist, nameTitle] = parseAudioFilename(displayPath(path));
    title = nameTitle;
    if (!artist) artist = nameArtist;
  }
  if (!title || title->trimmed().isEmpty()) return std::nullopt;

  AudioFileInfo info;
  info.duration = read.duration;
  info.title = title->trimmed();
  info.artist = trimmedOrNone(artist);
  info.album = trimmedOrNone(read.album);
  info.year = read.year;
  info.genre = read.genre;
  info.bitrateKbps = read.bitrateKbps;
  info.titleFromFileName = fromName;
  return info;
}

std::optional<AudioFileInfo> readAudioInfo(const FileSystem& fs, const QString& path) {
  return audioInfoFromTags(path, readAudioTags(fs, path));
}
