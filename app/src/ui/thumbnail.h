#pragma once
// Row thumbnails of the images mode. An ImageThumbnail is the state of one
// tile: its path, the decoded image once there is one, and whether loading
// failed. It loads on creation and whenever it is given another path: first
// from the ThumbnailCache, otherwise through the ThumbnailLoader, which reads
// and decodes on its own threads so the interface never waits. A result that
// arrives after the tile was destroyed or moved to another path is dropped,
// and a tile that goes away cancels its pending read.
//
// Interface thread only, except the decoder, which runs on the loader's
// threads.
#include "core/src/platform/file_system.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QThreadPool>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QPainter;
class QRectF;
class ThumbnailCache;

inline constexpr int kThumbnailDecodeWidth = 128;

// Reads the file through `fs` (never blocking, regular files only; its
// structure checked first, as a scan checks it) and decodes its first frame,
// at `width` pixels wide (aspect kept) or, for width 0, at full size. Only
// the images mode's formats are decoded, within its pixel budget
// (image_decode.h). None when the file cannot be read or decoded, or its
// structure is refused. Safe on any thread.
std::optional<QImage> decodePictureFile(const FileSystem& fs, const QString& path, int width);
inline std::optional<QImage> decodeThumbnailFile(const FileSystem& fs, const QString& path) {
  return decodePictureFile(fs, path, kThumbnailDecodeWidth);
}

class FrameHelperPool;

// The frame of the video at `path` at the middle of the scan's sampling
// positions, kThumbnailDecodeWidth pixels on its longer side, taken by a
// decoding helper of `helpers` (a video is never decoded in this process).
// None when the helper cannot read it. Blocks while the helper works.
std::optional<QImage> decodeVideoThumbnail(FrameHelperPool& helpers, const FileSystem& fs, const QString& path);

class ImageThumbnail;

class ThumbnailLoader : public QObject {
  Q_OBJECT
 public:
  using Decoder = std::function<std::optional<QImage>(const QString& path)>;

  // Videos (by their name's ending) through `helpers`, anything else as a
  // picture.
  static Decoder picturesAndVideos(const FileSystem& fs, std::shared_ptr<FrameHelperPool> helpers);

  // Without a decoder, files are read through `fs`, which must outlive the loader.
  ThumbnailLoader(ThumbnailCache& cache, const FileSystem& fs, Decoder decoder = {}, QObject* parent = nullptr);
  // Waits for the decodes in flight; their results are dropped.
  ~ThumbnailLoader() override;

  ThumbnailCache& cache() { return cache_; }
  // Blocks until no decode is running; for tests and benchmarks.
  void waitForIdle() { pool_.waitForDone(); }

 private:
  friend class ImageThumbnail;
  // Starts a decode for the tile; the result reaches the tile only if it
  // still exists and still shows `path`.
  void request(ImageThumbnail* tile, const QString& path, std::shared_ptr<std::atomic<bool>> wanted);
  void deliver(std::uint64_t id, const QString& path, const std::optional<QImage>& image);
  void forget(std::uint64_t id) { tiles_.remove(id); }

  ThumbnailCache& cache_;
  Decoder decoder_;
  QThreadPool pool_;
  QHash<std::uint64_t, QPointer<ImageThumbnail>> tiles_;
  std::uint64_t nextId_ = 1;
};

class ImageThumbnail : public QObject {
  Q_OBJECT
 public:
  ImageThumbnail(ThumbnailLoader& loader, const QString& path, QObject* parent = nullptr);
  ~ImageThumbnail() override;

  const QString& path() const { return path_; }
  // A different path clears the image and the failed flag and loads again.
  void setPath(const QString& path);
  const std::optional<QImage>& image() const { return image_; }
  bool failed() const { return failed_; }
  bool isLoading() const { return !image_ && !failed_; }

 Q_SIGNALS:
  // The image arrived or loading failed.
  void changed();

 private:
  friend class ThumbnailLoader;
  void load();
  void cancelPending();
  void finish(const std::optional<QImage>& image);

  ThumbnailLoader& loader_;
  std::uint64_t id_ = 0;
  QString path_;
  std::optional<QImage> image_;
  bool failed_ = false;
  std::shared_ptr<std::atomic<bool>> wanted_;
};

// Draws a tile: the image covering the rounded square (cropped, fast
// filtering), or a neutral square with a progress arc (loading, rotated by
// `spinAngle` degrees) or a broken-image icon (failed).
void paintThumbnailTile(QPainter& painter, const QRectF& rect, const ImageThumbnail* tile, int spinAngle = 0);
