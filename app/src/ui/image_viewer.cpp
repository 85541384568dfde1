/*
 * Shows the pictures of one group with zoom, dragging, stepping and an optional details panel.
 * Index, zoom and the panel's visibility live in one ImageViewerState, which the dialog owns and
 * the picture widget changes through a reference. Steps and the panel toggle end in showMember,
 * which brings title, buttons, picture and panel in line with that state. Pictures are decoded on
 * a pool thread and come back through the interface thread's event queue, with a request number
 * deciding whether a result is still wanted.
 */
#include "app/src/ui/image_viewer.h"

#include "app/src/l10n/app_strings.h"
#include "app/src/ui/thumbnail.h"
#include "app/src/ui/viewer_chrome.h"
#include "core/src/platform/native_path.h"
#include "core/src/platform/shell_open.h"
#include "core/src/ui/icons.h"
#include "core/src/ui/theme.h"

#include <QAction>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QThreadPool>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>
#include <functional>

namespace {

const QColor kViewerMuted(255, 255, 255, 150);
constexpr int kInfoLabelWidth = 110;
constexpr int kNavSize = 48;

}  // namespace

// ---------------------------------------------------------------------------

NavButton::NavButton(const QString& iconName, bool enabled, std::function<void()> action, QWidget* parent)
    : QToolButton(parent) {
  const TovrelColorScheme& c = currentTheme().colors();
  setIcon(materialIcon(iconName, c.onSecondaryContainer, 28));
  setIconSize(QSize(28, 28));
  setFixedSize(kNavSize, kNavSize);
  setEnabled(enabled);
  setCursor(Qt::PointingHandCursor);
  // Half of 48 as the radius turns the square button into a circle. The first arg call fills the
  // radius, the second both colours.
  setStyleSheet(QStringLiteral("QToolButton { border-radius: %1px; background: %2; }"
                               "QToolButton:hover { background: %3; }"
                               "QToolButton:disabled { background: rgba(255,255,255,30); }")
                    .arg(kNavSize / 2)
                    .arg(c.secondaryContainer.name(), c.secondaryContainer.lighter(110).name()));
  connect(this, &QToolButton::clicked, this, [this, action = std::move(action)] {
    if (isEnabled() && action) action();
  });
}

// ---------------------------------------------------------------------------

InfoPanel::InfoPanel(const DuplicateFile& file, const AppStrings& strings, QWidget* parent) : QWidget(parent) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("viewerInfo"));
  content->setStyleSheet(QStringLiteral("#viewerInfo { background: transparent; }"));
  auto* grid = new QGridLayout(content);
  grid->setContentsMargins(20, 12, 20, 12);
  grid->setHorizontalSpacing(12);
  grid->setVerticalSpacing(6);
  // The minimum width here and the fixed width on the labels are the same, so the values start at
  // one edge and take the remaining width.
  grid->setColumnMinimumWidth(0, kInfoLabelWidth);
  grid->setColumnStretch(1, 1);
  const QList<InfoRow> rows = viewerInfoRows(file, strings);
  for (int i = 0; i < rows.size(); ++i) {
    auto* label = new QLabel(rows[i].label, content);
    label->setFixedWidth(kInfoLabelWidth);
    label->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(kViewerMuted.name(QColor::HexArgb)));
    auto* value = new QLabel(rows[i].value, content);
    value->setWordWrap(true);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    value->setStyleSheet(QStringLiteral("color: %1; font-size: 13px;").arg(kViewerText.name(QColor::HexArgb)));
    grid->addWidget(label, i, 0, Qt::AlignTop);
    grid->addWidget(value, i, 1, Qt::AlignTop);
  }
  rows_ = static_cast<int>(rows.size());
  scroll->setWidget(content);
  outer->addWidget(scroll);
  setMaximumHeight(200);
  setStyleSheet(QStringLiteral("QScrollArea { background: rgba(255,255,255,16); border-radius: 12px; }"));
}

// ---------------------------------------------------------------------------

ZoomablePicture::ZoomablePicture(ImageViewerState& state, QWidget* parent) : QWidget(parent), state_(state) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  setMouseTracking(false);
}

// An empty value means the picture could not be decoded and is drawn as the broken-image icon,
// unlike the loading state, which draws nothing.
void ZoomablePicture::setImage(std::optional<QImage> image) {
  image_ = std::move(image);
  loading_ = false;
  update();
}

void ZoomablePicture::setLoading() {
  image_.reset();
  loading_ = true;
  update();
}

void ZoomablePicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  if (loading_) return;
  if (!image_) {
    const QPixmap icon = materialPixmap(QStringLiteral("broken_image"), kViewerMuted, 64, devicePixelRatioF());
    painter.drawPixmap(QRectF(QPointF(width() / 2.0 - 32, height() / 2.0 - 32), QSizeF(64, 64)), icon, icon.rect());
    return;
  }
  // Fit inside the area (never enlarged), centred, then the user's zoom.
  QSizeF size = image_->size();
  // A 4000 x 3000 picture in a 1000 x 600 area shrinks to 800 x 600 and starts at x 100, y 0; a
  // 200 x 100 one keeps its size.
  if (size.width() > width() || size.height() > height()) size.scale(this->size(), Qt::KeepAspectRatio);
  const QRectF target(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size);
  painter.setTransform(state_.transform());
  painter.drawImage(target, *image_);
}

void ZoomablePicture::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Q_EMIT resized();
}

void ZoomablePicture::mousePressEvent(QMouseEvent* event) {
  state_.tapDown(event->position());
  if (event->button() == Qt::LeftButton) dragFrom_ = event->position();
}

void ZoomablePicture::mouseMoveEvent(QMouseEvent* event) {
  if (!dragFrom_) return;
  const QPointF delta = event->position() - *dragFrom_;
  // Moved along with the pointer, so delta is the step since the last event: 100, 110, 125 gives
  // 10 and then 15. This happens before the identity check, so a zoom begun in mid-drag does not
  // make the picture jump.
  dragFrom_ = event->position();
  if (state_.transform().isIdentity()) return;
  state_.panBy(delta);
  update();
  Q_EMIT transformChanged();
}

void ZoomablePicture::mouseReleaseEvent(QMouseEvent*) { dragFrom_.reset(); }

void ZoomablePicture::mouseDoubleClickEvent(QMouseEvent* event) {
  // Qt delivers the second press of a double click here instead of to mousePressEvent, so its
  // position is recorded now, before doubleTap.
  state_.tapDown(event->position());
  state_.doubleTap();
  update();
  Q_EMIT transformChanged();
}

void ZoomablePicture::wheelEvent(QWheelEvent* event) {
  // One notch of a usual wheel is 120: two notches up give 1.25 squared, 1.5625, and one down
  // gives 0.8. Finer touchpad steps give fractions of a notch, and a purely sideways scroll is
  // ignored.
  const double steps = event->angleDelta().y() / 120.0;
  if (steps == 0) return;
  state_.zoomAt(event->position(), std::pow(1.25, steps));
  update();
  Q_EMIT transformChanged();
}

// ---------------------------------------------------------------------------

ImageViewerDialog::ImageViewerDialog(const DuplicateGroup& group, int startIndex, const AppStrings& strings,
                                     const FileSystem& fs, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog),
      group_(group),
      strings_(strings),
      fs_(fs),
      state_(static_cast<int>(group.files.size()), startIndex) {
  QVBoxLayout* column = dressAsViewer(this);

  auto* bar = new QHBoxLayout;
  title_ = new QLabel(this);
  title_->setStyleSheet(QStringLiteral("color: %1; font-size: 16px; font-weight: 500;")
                            .arg(kViewerText.name(QColor::HexArgb)));
  bar->addWidget(title_, 1);
  infoButton_ = titleButton(QStringLiteral("info"), strings.toggleInfo());
  connect(infoButton_, &QToolButton::clicked, this, &ImageViewerDialog::toggleInfo);
  auto* reveal = titleButton(QStringLiteral("folder_open"), strings.showInExplorer());
  connect(reveal, &QToolButton::clicked, this,
          [this] { openInExplorer(group_.files.at(state_.index()).path); });
  auto* close = titleButton(QStringLiteral("close"), strings.close());
  connect(close, &QToolButton::clicked, this, &QDialog::reject);
  bar->addWidget(infoButton_);
  bar->addWidget(reveal);
  bar->addWidget(close);
  column->addLayout(bar);

  picture_ = new ZoomablePicture(state_, this);
  column->addWidget(picture_, 1);
  connect(picture_, &ZoomablePicture::resized, this, &ImageViewerDialog::placeNavButtons);
  // A group of one gets no arrows and both pointers stay null, which the later code checks for.
  // The arrows are children of the picture without a layout, so placeNavButtons has to position
  // them; they start disabled until showMember asks the state.
  if (group_.files.size() >= 2) {
    previous_ = new NavButton(QStringLiteral("chevron_left"), false, [this] { go(-1); }, picture_);
    next_ = new NavButton(QStringLiteral("chevron_right"), false, [this] { go(+1); }, picture_);
  }

  infoHolder_ = new QVBoxLayout;
  infoHolder_->setContentsMargins(0, 0, 0, 0);
  column->addLayout(infoHolder_);

  addKeys();
  showMember();
}

QToolButton* ImageViewerDialog::titleButton(const QString& iconName, const QString& tooltip) {
  auto* button = new QToolButton(this);
  button->setIcon(materialIcon(iconName, kViewerText, 22));
  button->setIconSize(QSize(22, 22));
  button->setToolTip(tooltip);
  button->setCursor(Qt::PointingHandCursor);
  return button;
}

QString ImageViewerDialog::titleText() const {
  const DuplicateFile& file = group_.files.at(state_.index());
  return strings_.viewerTitle(state_.index() + 1, group_.files.size(), file.isOriginal);
}

void ImageViewerDialog::go(int step) {
  if (state_.go(step)) showMember();
}

void ImageViewerDialog::addKeys() {
  // Shortcuts rather than key presses: a focused title button would take the
  // arrows to move the focus instead.
  const auto add = [this](const QList<QKeySequence>& keys, const std::function<void()>& act) {
    auto* action = new QAction(this);
    action->setShortcuts(keys);
    connect(action, &QAction::triggered, this, act);
    addAction(action);
  };
  add({QKeySequence(Qt::Key_Left)}, [this] { go(-1); });
  add({QKeySequence(Qt::Key_Right)}, [this] { go(1); });
  // Plus is Shift and Equal on many keyboards, so the bare key counts too. The two factors cancel
  // out: 1.25 times 0.8 is 1.
  add({QKeySequence(Qt::Key_Plus), QKeySequence(Qt::Key_Equal)}, [this] { zoomAroundCentre(1.25); });
  add({QKeySequence(Qt::Key_Minus)}, [this] { zoomAroundCentre(0.8); });
  add({QKeySequence(Qt::Key_0)}, [this] { zoomAroundCentre(1.0 / kMaxZoom); });  // the whole picture
}

void ImageViewerDialog::zoomAroundCentre(double factor) {
  // QRect's own centre is in whole pixels, 49 for a width of 100, where QRectF gives 50. The point
  // is in the picture's coordinates, as in the mouse handlers.
  state_.zoomAt(QRectF(picture_->rect()).center(), factor);
  picture_->update();
}

void ImageViewerDialog::toggleInfo() {
  state_.toggleInfo();
  showMember();
}

void ImageViewerDialog::showMember() {
  const DuplicateFile& file = group_.files.at(state_.index());
  title_->setText(titleText());
  const QColor infoColor = state_.showInfo() ? currentTheme().colors().inversePrimary : kViewerText;
  infoButton_->setIcon(materialIcon(QStringLiteral("info"), infoColor, 22));
  // Toggling the panel comes through here as well; comparing paths keeps it from decoding the same
  // picture again.
  if (shownPath_ != file.path) {
    shownPath_ = file.path;
    decodeInBackground(file.path);
  }
  picture_->update();
  if (previous_) previous_->setEnabled(state_.canGoBack());
  if (next_) next_->setEnabled(state_.canGoForward());

  if (info_) {
    // Deleting the widget also takes it out of its layout. A new panel is built each time because
    // its rows are filled in the constructor only.
    delete info_;
    info_ = nullptr;
  }
  if (state_.showInfo()) {
    info_ = new InfoPanel(file, strings_, this);
    infoHolder_->addWidget(info_);
  }
}

void ImageViewerDialog::decodeInBackground(const QString& path) {
  picture_->setLoading();
  // If request 4 is still decoding when the user steps on, the counter goes to 5 and
  // pictureDecoded drops the late 4.
  const std::uint64_t request = ++decodeRequest_;
  // The pointer is only read on the interface thread, where the dialog lives;
  // a result for a closed viewer is dropped there.
  QPointer<ImageViewerDialog> self(this);
  // The task may outlast the dialog, so it takes copies and a bare pointer to the file system,
  // which must live until the decoding ends.
  QThreadPool::globalInstance()->start([self, request, path, fs = &fs_] {
    std::optional<QImage> image = decodePictureFile(*fs, path, 0);
    // The application object is the target because the dialog may be gone by now; the queued call
    // runs in that object's thread.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [self, request, image = std::move(image)] {
          if (self) self->pictureDecoded(request, image);
        },
        Qt::QueuedConnection);
  });
}

void ImageViewerDialog::pictureDecoded(std::uint64_t request, const std::optional<QImage>& image) {
  if (request == decodeRequest_) picture_->setImage(image);
}

void ImageViewerDialog::placeNavButtons() {
  if (!previous_) return;
  // In a picture area of 1000 x 600 the arrows sit at y 276, x 8 and x 944. Both exist or neither
  // does, so one check covers them.
  const int y = (picture_->height() - kNavSize) / 2;
  previous_->move(8, y);
  next_->move(picture_->width() - kNavSize - 8, y);
  previous_->raise();
  next_->raise();
}

void ImageViewerDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  placeNavButtons();
}

void ImageViewerDialog::showEvent(QShowEvent* event) {
  coverOpeningWindow(this);
  QDialog::showEvent(event);
  // Repeated here so that the arrows are in place at the first show even if no resize event of the
  // picture has come yet.
  placeNavButtons();
}

void ImageViewerDialog::paintEvent(QPaintEvent*) {
  paintViewerBackdrop(this);
}
