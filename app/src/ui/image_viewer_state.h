#pragma once
// What the image viewer remembers while it is open: the member shown, whether
// the details panel is shown, the zoom and pan of the picture and where the
// last tap went down. The picture's transform maps the fitted picture to the
// screen; the identity shows it whole. Plain value logic, interface thread.
#include "app/src/logic/scan/models.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <QTransform>

#include <optional>

class AppStrings;

inline constexpr double kDoubleTapZoom = 2.5;
inline constexpr double kMaxZoom = 8.0;

class ImageViewerState {
 public:
  // `start` is clamped to the members; `count` must be at least 1.
  ImageViewerState(int count, int start);

  int index() const { return index_; }
  int count() const { return count_; }
  bool showInfo() const { return showInfo_; }
  const QTransform& transform() const { return transform_; }
  bool canGoBack() const { return index_ > 0; }
  bool canGoForward() const { return index_ < count_ - 1; }

  // Moves by `step` members, clamped; a move shows the new member unzoomed.
  // Returns whether the member changed.
  bool go(int step);
  void toggleInfo() { showInfo_ = !showInfo_; }

  // Remembers where a tap went down (picture coordinates).
  void tapDown(QPointF position) { lastTap_ = position; }
  // Unzoomed: zooms 2.5 times around the last tap (the origin without one);
  // zoomed: back to the whole picture.
  void doubleTap();
  // Wheel zoom by `factor` keeping `anchor` in place; the zoom stays between
  // 1 and 8, and reaching 1 shows the whole picture again.
  void zoomAt(QPointF anchor, double factor);
  // Drag: moves the picture while it is zoomed.
  void panBy(QPointF delta);

 private:
  int count_;
  int index_;
  bool showInfo_ = true;
  QTransform transform_;
  std::optional<QPointF> lastTap_;
};

// Label and value of one details row.
struct InfoRow {
  QString label;
  QString value;

  bool operator==(const InfoRow&) const = default;
};

// File, modified and size always; dimensions and format for an image; camera,
// taken and ISO as the EXIF summary has them.
QList<InfoRow> viewerInfoRows(const DuplicateFile& file, const AppStrings& strings);
