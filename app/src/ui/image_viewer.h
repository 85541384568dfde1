#pragma once
// The full-window image viewer of one group: a title bar with the position,
// details toggle, reveal and close buttons; the picture with pan and zoom
// (double click zooms 2.5 times around the click and back, the wheel zooms
// around the pointer, dragging pans while zoomed); previous and next buttons
// at the edges; and the details panel. It shows the group as it was when the
// viewer opened. Interface thread only; pictures are read and decoded on a
// pool thread, so a slow, huge or blocking file never stalls the interface.
#include "app/src/logic/scan/models.h"
#include "app/src/ui/image_viewer_state.h"
#include "core/src/platform/file_system.h"

#include <QDialog>
#include <QImage>
#include <QToolButton>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

class AppStrings;
class QLabel;
class QScrollArea;
class QVBoxLayout;

// A round tonal button with an arrow; a disabled one does nothing.
class NavButton : public QToolButton {
  Q_OBJECT
 public:
  NavButton(const QString& iconName, bool enabled, std::function<void()> action, QWidget* parent = nullptr);
};

// Label-value rows of the shown member in a scrolling list.
class InfoPanel : public QWidget {
  Q_OBJECT
 public:
  InfoPanel(const DuplicateFile& file, const AppStrings& strings, QWidget* parent = nullptr);
  int rowCount() const { return rows_; }

 private:
  int rows_ = 0;
};

// The picture, fitted into the widget and then mapped by the viewer state's
// transform. Mouse input goes to the state.
class ZoomablePicture : public QWidget {
  Q_OBJECT
 public:
  ZoomablePicture(ImageViewerState& state, QWidget* parent = nullptr);
  // The decoded picture, or none for the broken-image icon.
  void setImage(std::optional<QImage> image);
  // Nothing to show yet: the picture is being decoded.
  void setLoading();
  bool hasImage() const { return image_.has_value(); }
  bool isLoading() const { return loading_; }

 Q_SIGNALS:
  void transformChanged();
  void resized();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  ImageViewerState& state_;
  std::optional<QImage> image_;
  bool loading_ = false;
  std::optional<QPointF> dragFrom_;
};

class ImageViewerDialog : public QDialog {
  Q_OBJECT
 public:
  // `parent` is the window the viewer covers; pictures are read through
  // `fs`, which must outlive the dialog.
  ImageViewerDialog(const DuplicateGroup& group, int startIndex, const AppStrings& strings, const FileSystem& fs,
                    QWidget* parent = nullptr);

  const ImageViewerState& state() const { return state_; }
  QString titleText() const;
  // The buttons' actions, for tests and keyboard-less use.
  void go(int step);
  void toggleInfo();
  InfoPanel* infoPanel() const { return info_; }
  ZoomablePicture* picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // Left / Right move, + / - / 0 zoom around the centre; Escape closes (the
  // dialog's own key).
  void addKeys();
  void zoomAroundCentre(double factor);
  void showMember();
  // Starts decoding the member's file off the interface thread.
  void decodeInBackground(const QString& path);
  void pictureDecoded(std::uint64_t request, const std::optional<QImage>& image);
  void placeNavButtons();
  QToolButton* titleButton(const QString& iconName, const QString& tooltip);

  DuplicateGroup group_;
  const AppStrings& strings_;
  const FileSystem& fs_;
  ImageViewerState state_;
  QLabel* title_;
  QToolButton* infoButton_;
  ZoomablePicture* picture_;
  NavButton* previous_ = nullptr;
  NavButton* next_ = nullptr;
  QVBoxLayout* infoHolder_;
  InfoPanel* info_ = nullptr;
  std::optional<QString> shownPath_;
  // Only the latest decode may set the picture.
  std::uint64_t decodeRequest_ = 0;
};
