/*
 * Loads small pictures of image and video files for row tiles and paints them. A tile first asks
 * the cache; on a miss the loader decodes on its pool, posts the result back to its own thread,
 * stores it in the cache and hands it to the tile, which then emits its change signal. Worker
 * tasks know a tile by number instead of by pointer, so a tile may go away while its decode runs.
 * Tile and task share an atomic flag through which the tile calls the work off.
 */
#include "app/src/ui/thumbnail.h"

#include "app/src/logic/engines/scan_engine.h"
#include "app/src/logic/media/frame_helper_pool.h"
#include "app/src/logic/media/image_decode.h"
#include "app/src/logic/media/image_file.h"
#include "app/src/logic/media/video_fingerprint.h"
#include "app/src/logic/media/video_stills.h"
#include "app/src/logic/modes/video_mode.h"
#include "app/src/ui/thumbnail_cache.h"
#include "core/src/platform/file_system.h"
#include "core/src/ui/icons.h"
#include "core/src/ui/theme.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>

namespace {

// Larger files are not worth a thumbnail and would only cost memory.
constexpr qint64 kMaxThumbnailFileBytes = 256LL << 20;

}  // namespace

std::optional<QImage> decodePictureFile(const FileSystem& fs, const QString& path, int width) {
  // The structure is checked first, as in a scan: a file a parser limit
  // refuses is never handed to the image readers.
  ImageFileRead file = readImageFile(fs, path, kMaxThumbnailFileBytes);
  // An empty file can count as read, so it is turned away here, before its format is examined.
  if (file.outcome != ImageFileRead::Outcome::read || file.bytes.isEmpty()) return std::nullopt;
  // The buffer reads from the file's bytes in place, so they have to stay alive and unchanged
  // until decoding is done.
  QBuffer buffer(&file.bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  if (!restrictToAcceptedFormat(reader, file.bytes)) return std::nullopt;
  reader.setAutoTransform(true);
  const QSize size = reader.size();
  // One factor is widened to 64 bits before multiplying, because the product of two int sides can
  // overflow.
  if (size.isValid() && std::int64_t{size.width()} * size.height() > kImagePixelBudget) return std::nullopt;
  if (width > 0 && size.isValid() && size.width() > 0) {
    // Very flat pictures keep at least one row: 4000 x 10 at width 128 gives a height of 0.32,
    // which rounds to 0 and is raised to 1.
    const int height = qMax(1, qRound(double(size.height()) * width / size.width()));
    reader.setScaledSize(QSize(width, height));
  }
  QImage image = reader.read();  // the first frame
  if (image.isNull()) return std::nullopt;
  // The scaled size applies before the automatic rotation. A 4000 x 3000 photo stored on its side
  // is decoded at 128 x 96, turned to 96 x 128, and only here brought to width 128. Formats that
  // do not report a size up front are also scaled here.
  if (width > 0 && image.width() != width) image = image.scaledToWidth(width, Qt::FastTransformation);
  return image;
}

std::optional<QImage> decodeVideoThumbnail(FrameHelperPool& helpers, const FileSystem& fs, const QString& path) {
  const std::uint16_t middle = videoSamplePositions()[kVideoPositions / 2];
  // One position is asked for, so the answer is the first frame. The borrowed helper is a
  // temporary that lasts through this call, and the fresh token means nobody can cancel it.
  const std::optional<VideoStills> stills =
      takeVideoStills(*BorrowedFrameHelper(helpers), fs, path, {middle}, kThumbnailDecodeWidth, CancelToken());
  if (!stills || stills->frames.empty() || !stills->frames.front()) return std::nullopt;
  return stills->frames.front()->picture;
}

// ---------------------------------------------------------------------------

ThumbnailLoader::Decoder ThumbnailLoader::picturesAndVideos(const FileSystem& fs,
                                                            std::shared_ptr<FrameHelperPool> helpers) {
  // The decoder shares ownership of the helpers but only refers to the file system, which must
  // outlive every copy of the decoder.
  return [&fs, helpers = std::move(helpers)](const QString& path) {
    if (video_mode::extensions().contains(extensionOf(path))) return decodeVideoThumbnail(*helpers, fs, path);
    return decodeThumbnailFile(fs, path);
  };
}

ThumbnailLoader::ThumbnailLoader(ThumbnailCache& cache, const FileSystem& fs, Decoder decoder, QObject* parent)
    : QObject(parent), cache_(cache), decoder_(std::move(decoder)) {
  if (!decoder_) decoder_ = [&fs](const QString& path) { return decodeThumbnailFile(fs, path); };
  // At most two decodes run at once; further requests queue in the pool.
  pool_.setMaxThreadCount(2);
}

ThumbnailLoader::~ThumbnailLoader() {
  // Queued tasks are discarded first, so the wait covers only those already running. It must end
  // before the members go, since tasks use the loader's pointer to post their results.
  pool_.clear();
  pool_.waitForDone();
}

void ThumbnailLoader::request(ImageThumbnail* tile, const QString& path, std::shared_ptr<std::atomic<bool>> wanted) {
  // A tile gets its number on its first cache miss and keeps it across path changes. Zero means
  // not registered, which is why numbering starts at 1.
  if (tile->id_ == 0) {
    tile->id_ = nextId_++;
    tiles_.insert(tile->id_, tile);
  }
  const std::uint64_t id = tile->id_;
  pool_.start([this, id, path, wanted, decoder = decoder_] {
    // Checked before the decode to skip work for a tile that has moved on, and again after it to
    // avoid posting a useless result.
    if (!wanted->load()) return;
    std::optional<QImage> image = decoder(path);
    if (!wanted->load()) return;
    // The loader outlives every task (its destructor waits for the pool).
    QMetaObject::invokeMethod(this, [this, id, path, image] { deliver(id, path, image); }, Qt::QueuedConnection);
  });
}

void ThumbnailLoader::deliver(std::uint64_t id, const QString& path, const std::optional<QImage>& image) {
  const QPointer<ImageThumbnail> tile = tiles_.value(id);
  // The tile can still change or vanish while the result waits in the event queue, after the last
  // look at the flag. Such a result is not cached either.
  if (!tile || tile->path() != path) return;
  if (image) cache_.put(path, *image);
  tile->finish(image);
}

// ---------------------------------------------------------------------------

ImageThumbnail::ImageThumbnail(ThumbnailLoader& loader, const QString& path, QObject* parent)
    : QObject(parent), loader_(loader), path_(path) {
  load();
}

ImageThumbnail::~ImageThumbnail() {
  cancelPending();
  if (id_ != 0) loader_.forget(id_);
}

void ImageThumbnail::setPath(const QString& path) {
  // Setting the same path again does not retry a failed load.
  if (path == path_) return;
  cancelPending();
  path_ = path;
  image_.reset();
  failed_ = false;
  load();
}

void ImageThumbnail::cancelPending() {
  if (wanted_) wanted_->store(false);
  wanted_.reset();
}

void ImageThumbnail::load() {
  // A cache hit fills the image at once and emits no signal, so whoever creates the tile or sets
  // its path should look at the image right afterwards.
  if (std::optional<QImage> hit = loader_.cache().get(path_)) {
    image_ = std::move(hit);
    return;
  }
  wanted_ = std::make_shared<std::atomic<bool>>(true);
  loader_.request(this, path_, wanted_);
}

void ImageThumbnail::finish(const std::optional<QImage>& image) {
  wanted_.reset();
  image_ = image;
  failed_ = !image;
  Q_EMIT changed();
}

// ---------------------------------------------------------------------------

void paintThumbnailTile(QPainter& painter, const QRectF& rect, const ImageThumbnail* tile, int spinAngle) {
  const TovrelColorScheme& colors = currentTheme().colors();
  painter.save();
  QPainterPath clip;
  clip.addRoundedRect(rect, 8, 8);
  painter.setClipPath(clip);
  if (tile && tile->image()) {
    const QImage& image = *tile->image();
    // Cover: crop the longer side to the square.
    const QSizeF source = image.size();
    // The larger ratio fills the square. For a 128 x 72 image in a 48 x 48 tile the scale is
    // 0.667, so a 72 x 72 piece is taken, starting 28 pixels from the left.
    const qreal scale = qMax(rect.width() / source.width(), rect.height() / source.height());
    const QSizeF cropped(rect.width() / scale, rect.height() / scale);
    const QRectF from((source.width() - cropped.width()) / 2, (source.height() - cropped.height()) / 2,
                      cropped.width(), cropped.height());
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(rect, image, from);
  } else {
    painter.fillRect(rect, colors.surfaceContainerHighest);
    painter.setClipping(false);
    if (tile && tile->failed()) {
      const QPixmap icon = materialPixmap(QStringLiteral("broken_image"), colors.outline, 20,
                                          painter.device() ? painter.device()->devicePixelRatioF() : 1.0);
      painter.drawPixmap(QRectF(rect.center() - QPointF(10, 10), QSizeF(20, 20)), icon, icon.rect());
    } else {
      painter.setRenderHint(QPainter::Antialiasing, true);
      QPen pen(colors.primary, 2);
      pen.setCapStyle(Qt::RoundCap);
      painter.setPen(pen);
      const QRectF arc(rect.center() - QPointF(7, 7), QSizeF(14, 14));
      // Qt measures arcs in sixteenths of a degree, counter-clockwise, so the minus sign makes a
      // growing angle turn clockwise. A null tile also ends up here and looks like one that is
      // loading.
      painter.drawArc(arc, -spinAngle * 16, 270 * 16);
    }
  }
  painter.restore();
}
