/*
 * Follows a thumbnail from the decoder through the loader and its cache to the tile that shows it.
 * A tile asks the loader for a path; a cached image is there at once, otherwise a decode runs on
 * another thread and its result reaches the tile through the event loop. The loader tests use a
 * decoder that blocks until told to go on, which fixes the order in which loads finish. The last
 * tests run the real decoders on files in a temporary folder.
 */
#include "app/src/ui/thumbnail.h"
#include "app/src/ui/thumbnail_cache.h"

#include "core/src/platform/native_path.h"
#include "testing/temp_tree.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>

namespace {

// A square of one colour, so a single pixel tells which image came back.
QImage solid(QColor color, int width = 4) {
  QImage image(width, width, QImage::Format_RGB32);
  image.fill(color);
  return image;
}

QString nth(int i) { return QStringLiteral("/p/%1.jpg").arg(i); }

// The default limit is 256 entries. After 0 to 255 are put in and 0 is read again, the oldest is
// 1, so adding 256 pushes out 1 and adding 257 pushes out 2.
TEST(ThumbnailCache, EvictsTheLeastRecentlyUsed) {
  ThumbnailCache cache;
  for (int i = 0; i < 256; ++i) cache.put(nth(i), solid(Qt::red));
  ASSERT_TRUE(cache.get(nth(0)));  // looked at again: now the most recent
  cache.put(nth(256), solid(Qt::red));
  EXPECT_EQ(cache.size(), 256);
  EXPECT_TRUE(cache.contains(nth(0)));
  EXPECT_FALSE(cache.contains(nth(1)));  // the oldest untouched entry went
  cache.put(nth(257), solid(Qt::red));
  EXPECT_FALSE(cache.contains(nth(2)));
  EXPECT_TRUE(cache.contains(nth(0)));

  cache.clear();
  EXPECT_EQ(cache.size(), 0);
  EXPECT_FALSE(cache.get(nth(0)));
}

// With room for two, putting /a.png again makes /A.png the oldest, so /b.png replaces that one.
// The green pixel shows that the second image took the first one's place.
TEST(ThumbnailCache, ReplacesAndComparesPathsExactly) {
  ThumbnailCache cache(2);
  cache.put("/a.png", solid(Qt::red));
  cache.put("/A.png", solid(Qt::blue));  // another spelling, another entry
  cache.put("/a.png", solid(Qt::green));  // replaced, and now the newest
  EXPECT_EQ(cache.size(), 2);
  cache.put("/b.png", solid(Qt::red));
  EXPECT_FALSE(cache.contains("/A.png"));
  EXPECT_EQ(cache.get("/a.png")->pixelColor(0, 0), QColor(Qt::green));
}

// A decoder whose answers the test releases one path at a time.
class GatedDecoder {
 public:
  // The returned function keeps a pointer to this object, so the gate has to outlive the loader;
  // the tests declare it first for that reason.
  ThumbnailLoader::Decoder decoder() {
    return [this](const QString& path) -> std::optional<QImage> {
      std::unique_lock lock(mutex_);
      // Counted before the wait, so calls() shows that a decode has begun even while it is
      // blocked.
      ++calls_;
      // Waiting gives up the mutex, so release() and other decodes can get in. A path released
      // beforehand passes straight through.
      released_.wait(lock, [&] { return open_.contains(path); });
      if (path.endsWith(".bad")) return std::nullopt;
      return solid(path.contains("blue") ? Qt::blue : Qt::red);
    };
  }
  // A released path stays open for later decodes as well. All waiters are woken because they may
  // wait for different paths, and waking a single one could pick the wrong one.
  void release(const QString& path) {
    std::lock_guard lock(mutex_);
    open_.insert(path);
    released_.notify_all();
  }
  int calls() {
    std::lock_guard lock(mutex_);
    return calls_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable released_;
  QSet<QString> open_;
  int calls_ = 0;
};

// The loads have to finish before the events are processed, since their results are delivered on
// this thread by the event loop. Release the paths first: a decode still held at the gate would
// keep the loader from becoming idle.
void settle(ThumbnailLoader& loader) {
  loader.waitForIdle();
  QCoreApplication::processEvents();
}

TEST(ImageThumbnail, ATileGivenAnotherPathShowsTheSecondImage) {
  // Declared in order of use: the loader needs the cache and the gate, and the tile needs the
  // loader, so they are destroyed in the reverse order.
  ThumbnailCache cache;
  GatedDecoder gate;
  ThumbnailLoader loader(cache, localFileSystem(), gate.decoder());
  ImageThumbnail tile(loader, "/red.png");
  EXPECT_TRUE(tile.isLoading());
  // The load of /red.png is already under way; from here on its result is no longer wanted.
  tile.setPath("/blue.png");
  gate.release("/blue.png");
  gate.release("/red.png");  // the first load finishes last
  settle(loader);
  ASSERT_TRUE(tile.image());
  EXPECT_EQ(tile.image()->pixelColor(0, 0), QColor(Qt::blue));
  EXPECT_FALSE(cache.contains("/red.png"));  // a dropped result is not cached either
  EXPECT_TRUE(cache.contains("/blue.png"));

  // A hit needs no decode at all.
  const int before = gate.calls();
  ImageThumbnail again(loader, "/blue.png");
  EXPECT_TRUE(again.image());
  EXPECT_EQ(gate.calls(), before);
}

TEST(ImageThumbnail, FailureIsShownButNotCached) {
  ThumbnailCache cache;
  GatedDecoder gate;
  ThumbnailLoader loader(cache, localFileSystem(), gate.decoder());
  // Released before the tile exists, so the decode does not block and fails right away.
  gate.release("/x.bad");
  ImageThumbnail tile(loader, "/x.bad");
  settle(loader);
  EXPECT_TRUE(tile.failed());
  EXPECT_FALSE(tile.image());
  EXPECT_FALSE(cache.contains("/x.bad"));
  ImageThumbnail retry(loader, "/x.bad");  // tries again
  settle(loader);
  // One decode for each tile: the failure left nothing in the cache to answer the second.
  EXPECT_EQ(gate.calls(), 2);
}

TEST(ImageThumbnail, ATileDestroyedWhileLoadingIsForgotten) {
  ThumbnailCache cache;
  GatedDecoder gate;
  ThumbnailLoader loader(cache, localFileSystem(), gate.decoder());
  {
    // The loop waits until the decode has begun, so the tile is destroyed in the middle of a load
    // and not before it started.
    ImageThumbnail tile(loader, "/gone.png");
    while (gate.calls() == 0) QThread::msleep(1);
  }
  gate.release("/gone.png");
  settle(loader);  // must not touch the destroyed tile
  EXPECT_FALSE(cache.contains("/gone.png"));
}

// Scaling keeps the proportions: 400 wide becomes 128, a factor of 3.125, and 200 / 3.125 is 64.
TEST(ThumbnailDecode, ScalesToTheTargetWidthThroughNativePaths) {
  TempTree tree;
  QImage wide(400, 200, QImage::Format_RGB32);
  wide.fill(Qt::darkGreen);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  wide.save(&buffer, "PNG");
  // The 0xff byte is not valid UTF-8, so the path must survive the way to text and back for the
  // file to be found.
  const QString path = pathFromNative(tree.write("pic\xff.png", png.toStdString()));
  const std::optional<QImage> thumb = decodeThumbnailFile(localFileSystem(), path);
  ASSERT_TRUE(thumb);
  EXPECT_EQ(thumb->size(), QSize(128, 64));
  // A width of 0 means no scaling.
  EXPECT_EQ(decodePictureFile(localFileSystem(), path, 0)->size(), QSize(400, 200));

  EXPECT_FALSE(decodeThumbnailFile(localFileSystem(), pathFromNative(tree.write("junk.png", "not a picture"))));
  EXPECT_FALSE(decodeThumbnailFile(localFileSystem(), pathFromNative(tree.path("missing.png"))));
}

// Files that must come back as nothing at once: another format under an
// image name, a FIFO (never waited on) and a link.
TEST(ThumbnailDecode, RefusesOtherFormatsFifosAndLinks) {
  TempTree tree;
  QImage picture(64, 48, QImage::Format_RGB32);
  picture.fill(Qt::darkBlue);
  QByteArray tiff;
  QBuffer buffer(&tiff);
  buffer.open(QIODevice::WriteOnly);
  // Asserted because an encoder that wrote nothing would leave an empty file, which would be
  // refused for the wrong reason.
  ASSERT_TRUE(picture.save(&buffer, "TIFF"));
  const std::string fifo = tree.path("fifo.png");
  // Opening a FIFO for reading normally blocks until a writer appears, and none ever does here, so
  // a plain open would hang the test.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string real = tree.write("real.png", "");
  ASSERT_TRUE(picture.save(QString::fromStdString(real), "PNG"));
  const std::string link = tree.path("link.png");
  // The target is a good picture, as the last check shows, so a refusal here is due to the link
  // itself.
  ASSERT_EQ(symlink(real.c_str(), link.c_str()), 0);
  const std::string svg = tree.write("drawing.png",
                                     "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"48\">"
                                     "<rect width=\"64\" height=\"48\"/></svg>");
  for (const std::string& path : {tree.write("tiff.jpg", tiff.toStdString()), svg, fifo, link}) {
    EXPECT_FALSE(decodePictureFile(localFileSystem(), pathFromNative(path), 0)) << path;
  }
  // The same picture as a regular PNG file decodes, so the refusals above do not come from its
  // contents.
  EXPECT_TRUE(decodePictureFile(localFileSystem(), pathFromNative(real), 0));
}

}  // namespace
