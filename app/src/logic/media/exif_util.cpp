/*
 * Reads camera, capture time, ISO speed and orientation from image bytes. Both public readers go
 * through readExifData, which tests the signature and the layout before exiv2 is set up and
 * parses. The tag lookups then work on a copy of the EXIF data and turn values into trimmed text,
 * which each reader converts and range-checks itself. A failure at any step becomes an empty
 * result, or 1 for the orientation.
 */
#include "app/src/logic/media/exif_util.h"

#include "app/src/logic/media/container_checks.h"

#include <QRegularExpression>

#include <exiv2/exiv2.hpp>

#include <cstring>
#include <mutex>

namespace {

std::mutex xmpToolkitMutex;

// The XMP toolkit inside exiv2 is not re-entrant; exiv2 calls this around it.
void lockXmpToolkit(void*, bool lock) {
  if (lock) {
    xmpToolkitMutex.lock();
  } else {
    xmpToolkitMutex.unlock();
  }
}

// exiv2 must be set up once before parses may run side by side; every parse
// passes through here, so no caller has to remember it.
void initExifLibrary() {
  static std::once_flag once;
  std::call_once(once, [] {
    Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    Exiv2::XmpParser::initialize(lockXmpToolkit, nullptr);
  });
}

// A cheap signature test that spares other files the parse. The last two are the TIFF headers, low
// and high byte first; their zero byte counts because memcmp gets the length explicitly.
bool mayHoldExif(const QByteArray& b) {
  auto starts = [&](const char* prefix, qsizetype n) {
    return b.size() >= n && std::memcmp(b.constData(), prefix, n) == 0;
  };
  return starts("\xFF\xD8\xFF", 3) || starts("\x89PNG", 4) ||
         (b.size() >= 12 && starts("RIFF", 4) && std::memcmp(b.constData() + 8, "WEBP", 4) == 0) ||
         starts("II*\0", 4) || starts("MM\0*", 4);
}

// The EXIF block of the bytes; nothing when there is none or it cannot be read.
std::optional<Exiv2::ExifData> readExifData(const QByteArray& bytes) {
  // The layout check has to come before exiv2 sees the bytes. TIFF data passes it, since
  // checkImageLayout does not walk that format.
  if (!mayHoldExif(bytes) || checkImageLayout(readFromBytes(bytes), bytes.size()).refused) return std::nullopt;
  initExifLibrary();
  try {
    auto image = Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte*>(bytes.constData()),
                                           static_cast<long>(bytes.size()));
    if (!image.get()) return std::nullopt;
    image->readMetadata();
    if (image->exifData().empty()) return std::nullopt;
    return image->exifData();
  } catch (...) {
    return std::nullopt;
  }
}

enum class Ifd { image, photo };

// The names exiv2 gives to the main image directory (IFD0) and to the EXIF sub-directory.
const char* groupName(Ifd ifd) { return ifd == Ifd::image ? "Image" : "Photo"; }

// The trimmed text of a tag in one directory; nothing when absent or blank.
std::optional<QString> tagText(const Exiv2::ExifData& data, Ifd ifd, std::uint16_t tag) {
  for (const auto& datum : data) {
    if (datum.tag() != tag || datum.groupName() != groupName(ifd)) continue;
    try {
      const QString text = QString::fromStdString(datum.toString()).trimmed();
      if (!text.isEmpty()) return text;
    } catch (...) {
    }
    // The first entry with this tag decides: when it is blank or its conversion throws, later
    // duplicates are not tried.
    return std::nullopt;
  }
  return std::nullopt;
}

std::optional<QString> tagText(const Exiv2::ExifData& data, Ifd first, Ifd second, std::uint16_t tag) {
  if (auto text = tagText(data, first, tag)) return text;
  return tagText(data, second, tag);
}

constexpr std::uint16_t kMake = 0x010f;
constexpr std::uint16_t kModel = 0x0110;
constexpr std::uint16_t kOrientation = 0x0112;
constexpr std::uint16_t kDateTime = 0x0132;
constexpr std::uint16_t kIsoSpeedRatings = 0x8827;
constexpr std::uint16_t kIsoSpeed = 0x8833;
constexpr std::uint16_t kDateTimeOriginal = 0x9003;

// Many models already begin with the maker's name (make "Canon", model
// "Canon EOS 400D"; make "NIKON CORPORATION", model "NIKON D70"); the maker is
// then not written twice.
bool modelNamesMaker(const QString& make, const QString& model) {
  const QString maker = make.trimmed().section(QLatin1Char(' '), 0, 0);
  const QString first = model.trimmed().section(QLatin1Char(' '), 0, 0);
  return !maker.isEmpty() && maker.compare(first, Qt::CaseInsensitive) == 0;
}

std::optional<QString> cameraOf(const Exiv2::ExifData& data) {
  const auto make = tagText(data, Ifd::image, Ifd::photo, kMake);
  const auto model = tagText(data, Ifd::image, Ifd::photo, kModel);
  QStringList parts;
  // The make is dropped when the model starts with the same word, in any case. With only one of
  // the two present, that one is the result.
  if (make && !(model && modelNamesMaker(*make, *model))) parts << *make;
  if (model && !parts.contains(*model)) parts << *model;
  const QString camera = parts.join(QLatin1Char(' ')).trimmed();
  if (camera.isEmpty()) return std::nullopt;
  return camera;
}

std::optional<int> isoOf(const Exiv2::ExifData& data) {
  auto text = tagText(data, Ifd::photo, Ifd::image, kIsoSpeedRatings);
  if (!text) text = tagText(data, Ifd::photo, Ifd::image, kIsoSpeed);
  if (!text) return std::nullopt;
  for (QChar c : *text) {
    // isDigit() also accepts digits of other scripts, which the second test rejects. A list such
    // as "100 200" fails on its space, and a number too large for int fails in toInt below.
    if (!c.isDigit() || c.unicode() > '9') return std::nullopt;
  }
  bool ok = false;
  const int iso = text->toInt(&ok);
  if (!ok) return std::nullopt;
  return iso;
}

}  // namespace


std::optional<QDateTime> parseExifDateTime(const QString& text) {
  QString t = text;
  // Only the first two colons change: "2021:07:04 18:30:05" becomes "2021-07-04 18:30:05", and the
  // split falls at 10. A date already written with dashes loses the colons of its time instead and
  // gives nothing.
  for (int i = 0; i < 2; ++i) {
    const qsizetype colon = t.indexOf(QLatin1Char(':'));
    if (colon < 0) return std::nullopt;
    t[colon] = QLatin1Char('-');
  }
  const qsizetype split = t.indexOf(QRegularExpression(QStringLiteral("[ T]")));
  if (split < 0) return std::nullopt;
  const QDate date = QDate::fromString(t.left(split), QStringLiteral("yyyy-MM-dd"));
  const QString timeText = t.mid(split + 1);
  QTime time;
  // Tried in turn: whole seconds, fractional seconds, no seconds. QTime accepts a text only when
  // all of it fits the pattern.
  for (const char* pattern : {"HH:mm:ss", "HH:mm:ss.z", "HH:mm"}) {
    time = QTime::fromString(timeText, QLatin1String(pattern));
    if (time.isValid()) break;
  }
  // A placeholder such as "0000:00:00 00:00:00" ends here, as month 0 is no valid date.
  if (!date.isValid() || !time.isValid()) return std::nullopt;
  return QDateTime(date, time, Qt::LocalTime);
}

std::optional<ImageExifInfo> extractExif(const QByteArray& bytes) {
  const auto data = readExifData(bytes);
  if (!data) return std::nullopt;
  ImageExifInfo info;
  info.camera = cameraOf(*data);
  auto date = tagText(*data, Ifd::photo, Ifd::image, kDateTimeOriginal);
  // DateTime steps in only when DateTimeOriginal is absent or blank. An original date that is
  // present but does not parse leaves `taken` empty.
  if (!date) date = tagText(*data, Ifd::image, Ifd::photo, kDateTime);
  if (date) info.taken = parseExifDateTime(*date);
  info.iso = isoOf(*data);
  if (!info.camera && !info.taken && !info.iso) return std::nullopt;
  return info;
}

int exifOrientation(const QByteArray& bytes) {
  const auto data = readExifData(bytes);
  if (!data) return 1;
  // Only the main image directory is asked, with no second directory to fall back on.
  const auto text = tagText(*data, Ifd::image, kOrientation);
  if (!text) return 1;
  bool ok = false;
  const int value = text->toInt(&ok);
  return ok && value >= 1 && value <= 8 ? value : 1;
}
