/*
 * Keeps the viewer's place in the group and the picture's transform, and builds the rows of the
 * details panel. A double tap needs the point stored by tapDown() before it, while wheel zoom and
 * drag bring their own coordinates. Zooming out fully resets the transform to the identity, which
 * is what doubleTap() and panBy() test for.
 */
#include "app/src/ui/image_viewer_state.h"

#include "app/src/l10n/app_strings.h"
#include "app/src/l10n/format.h"
#include "core/src/platform/native_path.h"

#include <algorithm>

ImageViewerState::ImageViewerState(int count, int start)
    : count_(std::max(1, count)), index_(std::clamp(start, 0, count_ - 1)) {}

bool ImageViewerState::go(int step) {
  const int next = std::clamp(index_ + step, 0, count_ - 1);
  if (next == index_) return false;
  index_ = next;
  transform_.reset();
  // The tap was made on the old picture; kept, it would centre the next double tap on a stale
  // point.
  lastTap_.reset();
  return true;
}

void ImageViewerState::doubleTap() {
  if (!transform_.isIdentity()) {
    transform_.reset();
    return;
  }
  const QPointF at = lastTap_.value_or(QPointF(0, 0));
  // Scale first, then shift back by 1.5 times the point: the tapped point
  // maps onto itself (2.5 p - 1.5 p = p).
  transform_ = QTransform::fromScale(kDoubleTapZoom, kDoubleTapZoom) *
               QTransform::fromTranslate(-(kDoubleTapZoom - 1) * at.x(), -(kDoubleTapZoom - 1) * at.y());
}

void ImageViewerState::zoomAt(QPointF anchor, double factor) {
  if (factor <= 0) return;
  const double current = transform_.m11();
  // At 4 times, a factor of 3 asks for 12 and is held to 8, so the step applied below is 8 / 4 =
  // 2.
  const double target = std::clamp(current * factor, 1.0, kMaxZoom);
  if (target <= 1.0) {
    // The reset drops the pan as well, so a picture dragged aside returns to its fitted place.
    transform_.reset();
    return;
  }
  const double applied = target / current;
  // Appended on the right, these steps run after the zoom and pan so far, so the anchor is a point
  // as seen on the screen.
  transform_ = transform_ * QTransform::fromTranslate(-anchor.x(), -anchor.y()) *
               QTransform::fromScale(applied, applied) * QTransform::fromTranslate(anchor.x(), anchor.y());
}

void ImageViewerState::panBy(QPointF delta) {
  if (transform_.isIdentity()) return;
  transform_ = transform_ * QTransform::fromTranslate(delta.x(), delta.y());
}

QList<InfoRow> viewerInfoRows(const DuplicateFile& file, const AppStrings& s) {
  QList<InfoRow> rows{
      {s.infoFile(), displayPath(file.path)},
      {s.infoModified(), formatDateTime(file.modified.toLocalTime(), s.locale())},
      {s.infoSize(), formatBytes(file.size, s.locale())},
  };
  const auto* image = file.info.getIf<ImageFileInfo>();
  if (!image) return rows;
  rows.append({s.infoDimensions(), QStringLiteral("%1 × %2").arg(image->width).arg(image->height)});
  rows.append({s.infoFormat(), image->format.toUpper()});
  if (image->exif) {
    if (image->exif->camera) rows.append({s.infoCamera(), *image->exif->camera});
    if (image->exif->taken) rows.append({s.infoTaken(), formatDateTime(*image->exif->taken, s.locale())});
    if (image->exif->iso) rows.append({QStringLiteral("ISO"), QString::number(*image->exif->iso)});
  }
  return rows;
}
