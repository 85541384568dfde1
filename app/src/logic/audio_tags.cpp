#include "app/src/logic/audio_tags.h"

#include "app/src/logic/audio_match.h"
#include "app/src/logic/container_checks.h"
#include "app/src/logic/engines/scan_engine.h"
#include "core/src/platform/file_system.h"
#include "core/src/platform/native_path.h"

#include <taglib/audioproperties.h>
#include <taglib/fileref.h>
#include <taglib/tbytevector.h>
#include <taglib/tdebuglistener.h>
#include <taglib/tfile.h>
#include <taglib/tfilestream.h>
#include <taglib/tpropertymap.h>
#include <taglib/tstring.h>

#include <unistd.h>

#include <exception>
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

// TagLib reading a descriptor the file-system layer opened (so a FIFO or a
// link swapped in after listing is never opened), under the file's own name
// so that the format is still chosen by extension first. Owns the descriptor
// once it is open.
class OpenedFileStream : public TagLib::FileStream {
 public:
  OpenedFileStream(int descriptor, std::string name)
      : TagLib::FileStream(descriptor, true), name_(std::move(name)) {}
  TagLib::FileName name() const override { return name_.c_str(); }

 private:
  std::string name_;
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
bool layoutRefused(TagLib::FileStream& stream, const QString& path) {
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

bool isAudioFile(const QString& path) {
  static const QStringList extensions{QStringLiteral(".mp3"), QStringLiteral(".flac"), QStringLiteral(".ogg"),
                                      QStringLiteral(".oga"), QStringLiteral(".m4a"), QStringLiteral(".mp4"),
                                      QStringLiteral(".wav"), QStringLiteral(".wma"), QStringLiteral(".ape")};
  return extensions.contains(extensionOf(path));
}

std::optional<AudioTags> readAudioTags(const QString& path) {
  silenceTagLibOnce();
  try {
    FsResult<OpenFile> opened = localFileSystem().openForReading(path);
    if (!opened.ok()) return std::nullopt;
    const int descriptor = opened.value->release();
    OpenedFileStream stream(descriptor, toNativePath(path));
    if (!stream.isOpen()) {
      ::close(descriptor);
      return std::nullopt;
    }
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

std::optional<AudioFileInfo> readAudioInfo(const QString& path) {
  return audioInfoFromTags(path, readAudioTags(path));
}
