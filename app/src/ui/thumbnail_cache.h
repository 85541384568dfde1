#pragma once
// Decoded thumbnails of the current scan, at most 256, the least recently used
// going first. Paths are compared exactly (no case folding): two spellings of
// one file are two entries. Interface thread only.
#include <QHash>
#include <QImage>
#include <QString>

#include <list>
#include <optional>

class ThumbnailCache {
 public:
  static constexpr int kCapacity = 256;

  explicit ThumbnailCache(int capacity = kCapacity) : capacity_(capacity) {}

  // The image, which becomes the most recently used; none on a miss.
  std::optional<QImage> get(const QString& path);
  // Stores the image as the most recently used (replacing an older one of
  // the path), then drops the least recently used beyond the capacity.
  void put(const QString& path, const QImage& image);
  void clear();
  int size() const { return static_cast<int>(order_.size()); }
  // Presence without touching the order.
  bool contains(const QString& path) const { return index_.contains(path); }

 private:
  struct Entry {
    QString path;
    QImage image;
  };
  int capacity_;
  std::list<Entry> order_;  // most recently used first
  QHash<QString, std::list<Entry>::iterator> index_;
};
