/*
 * Shows two members of a duplicate group side by side, with their sampled frames in paired rows.
 * The dialog owns the state that says which member each side shows and which frames have arrived;
 * the painting widget only reads it. Each change of member refreshes the headings and asks for
 * frames not requested before. A pool task takes them and posts them to the interface thread,
 * where they enter the state and the rows are laid out and painted again.
 */
#include "app/src/ui/video_viewer.h"

#include "app/src/l10n/app_strings.h"
#include "app/src/l10n/format.h"
#include "app/src/logic/media/frame_helper_pool.h"
#include "app/src/logic/media/video_fingerprint.h"
#include "app/src/ui/image_viewer.h"
#include "app/src/ui/results_text.h"
#include "app/src/ui/viewer_chrome.h"
#include "core/src/platform/shell_open.h"
#include "core/src/ui/icons.h"
#include "core/src/ui/theme.h"

#include <QAction>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QThreadPool>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QColor kViewerMuted(255, 255, 255, 150);
const QColor kCellBackground(255, 255, 255, 16);
constexpr int kColumnGap = 16;
constexpr int kRowGap = 10;
constexpr int kTimeHeight = 18;
// The helper's largest block: frames as sharp as it gives them.
constexpr int kFrameSide = 256;
// Wider cells would only show the block's pixels larger.
constexpr int kMaxCellWidth = 320;

// Two cells and the gap share the width: 700 gives 342, capped to 320, while a width of 10 gives
// -3, raised to 1 so that a cell never has a negative size.
int cellWidthFor(int width) { return std::clamp((width - kColumnGap) / 2, 1, kMaxCellWidth); }

QToolButton* iconButton(QWidget* parent, const QString& icon, const QString& tooltip, int size) {
  auto* button = new QToolButton(parent);
  button->setIcon(materialIcon(icon, kViewerText, size));
  button->setIconSize(QSize(size, size));
  button->setToolTip(tooltip);
  button->setAccessibleName(tooltip);
  button->setCursor(Qt::PointingHandCursor);
  return button;
}

QLabel* viewerLabel(QWidget* parent, const QColor& color, int pixels, bool medium = false) {
  auto* label = new QLabel(parent);
  // The colour is written with its alpha, because the plain name would drop it and show muted text
  // at full strength.
  label->setStyleSheet(QStringLiteral("color: %1; font-size: %2px;%3")
                           .arg(color.name(QColor::HexArgb))
                           .arg(pixels)
                           .arg(medium ? QStringLiteral(" font-weight: 500;") : QString()));
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

}  // namespace

// ---------------------------------------------------------------------------

FramePairs::FramePairs(const VideoViewerState& state, const AppStrings& strings, QWidget* parent)
    : QWidget(parent), state_(state), strings_(strings) {
  // The height is not left to the layout: it follows from the width and the row count and is set
  // by refresh() and resizeEvent().
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Height divided by width, shared by both columns so that their rows stay level. The taller of the
// two shown videos decides: 1920 x 1080 beside 1080 x 1920 gives 1.78 for both. The value is
// capped at 2, and 9:16 stands in until a size is known.
double FramePairs::cellAspect() const {
  double aspect = 0;
  for (ViewerSide side : {ViewerSide::left, ViewerSide::right}) {
    const VideoStills* stills = state_.stillsOf(state_.member(side));
    if (stills && stills->videoWidth > 0 && stills->videoHeight > 0) {
      aspect = std::max(aspect, double(stills->videoHeight) / stills->videoWidth);
    }
  }
  return aspect > 0 ? std::min(aspect, 2.0) : 9.0 / 16.0;
}

// Before any frames arrive the state counts no rows; the minimum leaves room for the placeholders.
int FramePairs::rows() const { return std::max(state_.rowCount(), kVideoPositions); }

// At width 656 a cell is 320 wide and, at 9:16, 180 high, so each row takes 180 + 18 + 10 = 208
// pixels. paintEvent() repeats this arithmetic, and the two must agree or the last rows are cut
// off.
int FramePairs::heightFor(int width) const {
  const int cellWidth = cellWidthFor(width);
  const int cellHeight = static_cast<int>(cellWidth * cellAspect());
  return rows() * (cellHeight + kTimeHeight + kRowGap);
}

// Call this after every change to the state. The explicit update is needed because new frames
// often leave the height as it was, and then no resize would trigger a repaint.
void FramePairs::refresh() {
  setFixedHeight(heightFor(width()));
  update();
}

void FramePairs::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Setting the height causes another resize event, but the width is unchanged, so the same height
  // comes out and it ends there.
  setFixedHeight(heightFor(width()));
}

void FramePairs::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter.setRenderHint(QPainter::Antialiasing, true);
  const int cellWidth = cellWidthFor(width());
  const int cellHeight = static_cast<int>(cellWidth * cellAspect());
  QFont small = font();
  small.setPixelSize(12);
  painter.setFont(small);
  // With a width of 1000 and cells of 320, the left column starts at 172 and the right one at 508,
  // which leaves the 16 pixel gap around the centre.
  for (int column = 0; column < 2; ++column) {
    const ViewerSide side = column == 0 ? ViewerSide::left : ViewerSide::right;
    const int member = state_.member(side);
    // Both columns hug the middle, each under its own half of the headings.
    const int x = column == 0 ? width() / 2 - kColumnGap / 2 - cellWidth : width() / 2 + kColumnGap / 2;
    const VideoStills* stills = state_.stillsOf(member);
    const VideoViewerState::Frames progress = state_.framesOf(member);
    for (int row = 0; row < rows(); ++row) {
      const int y = row * (cellHeight + kTimeHeight + kRowGap);
      const QRect cell(x, y, cellWidth, cellHeight);
      painter.setPen(Qt::NoPen);
      painter.setBrush(kCellBackground);
      painter.drawRoundedRect(cell, 6, 6);
      const std::optional<VideoStill>* still =
          stills && row < static_cast<int>(stills->frames.size()) ? &stills->frames[row] : nullptr;
      // There are two ways to have no picture here: the pointer is null when the member has no
      // frames or fewer than this row needs, and the optional is empty when this one frame is
      // missing.
      if (still && *still) {
        const QImage& picture = (*still)->picture;
        // The picture is fitted whole, never cropped. A 256 x 144 frame in a 320 x 568 cell, made
        // tall by a portrait video on the other side, becomes 320 x 180 and is centred, with the
        // cell background above and below.
        const QSize fitted = picture.size().scaled(cell.size(), Qt::KeepAspectRatio);
        const QRect target(cell.center() - QPoint(fitted.width() / 2, fitted.height() / 2), fitted);
        painter.drawImage(target, picture);
        painter.setPen(kViewerMuted);
        painter.drawText(QRect(x, y + cellHeight, cellWidth, kTimeHeight), Qt::AlignCenter,
                         formatDuration(std::chrono::milliseconds((*still)->timeMs)));
      } else if (progress == VideoViewerState::Frames::loading) {
        QPen pen(currentTheme().colors().inversePrimary, 2);
        pen.setCapStyle(Qt::RoundCap);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // Three quarters of a circle, in sixteenths of a degree. The start angle is fixed, so this
        // arc does not turn.
        painter.drawArc(QRectF(cell.center() - QPointF(8, 8), QSizeF(16, 16)), 0, 270 * 16);
      } else {
        // Reached when the whole member is unreadable, and also for a single missing frame of a
        // member that was otherwise read.
        const QPixmap icon = materialPixmap(QStringLiteral("broken_image"), kViewerMuted, 28, devicePixelRatioF());
        painter.drawPixmap(QRectF(cell.center() - QPointF(14, 14), QSizeF(28, 28)), icon, icon.rect());
      }
    }
    // Drawn after the rows so that the message lies on top of the first cell.
    if (progress == VideoViewerState::Frames::unreadable) {
      painter.setPen(kViewerText);
      painter.drawText(QRect(x, 0, cellWidth, kTimeHeight + 8), Qt::AlignCenter, strings_.framesNotRead());
    }
  }
}

// ---------------------------------------------------------------------------

VideoViewerDialog::VideoViewerDialog(const DuplicateGroup& group, int startIndex, const AppStrings& strings,
                                     const FileSystem& fs, std::shared_ptr<FrameHelperPool> helpers, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog),
      group_(group),
      strings_(strings),
      fs_(fs),
      helpers_(std::move(helpers)),
      state_(static_cast<int>(group.files.size()), startIndex) {
  setObjectName(QStringLiteral("videoViewer"));
  setWindowTitle(strings.viewVideo());
  QVBoxLayout* column = dressAsViewer(this);

  auto* bar = new QHBoxLayout;
  auto* title = viewerLabel(this, kViewerText, 16, true);
  title->setText(strings.viewVideo());
  bar->addWidget(title, 1);
  auto* close = iconButton(this, QStringLiteral("close"), strings.close(), 22);
  close->setObjectName(QStringLiteral("closeViewer"));
  connect(close, &QToolButton::clicked, this, &QDialog::reject);
  bar->addWidget(close);
  column->addLayout(bar);

  auto* heads = new QHBoxLayout;
  heads->setSpacing(kColumnGap);
  // Equal stretch gives each heading half the width, which keeps it over its column of frames.
  heads->addWidget(buildColumn(ViewerSide::left), 1);
  heads->addWidget(buildColumn(ViewerSide::right), 1);
  column->addLayout(heads);

  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  // The frames widget takes the width of the viewport and keeps the height it sets itself, so only
  // vertical scrolling is needed.
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"
                                       "QScrollBar:vertical { background: transparent; width: 8px; }"
                                       "QScrollBar::handle:vertical { background: rgba(255,255,255,70);"
                                       " border-radius: 4px; min-height: 24px; }"
                                       "QScrollBar::add-line, QScrollBar::sub-line { height: 0; }"
                                       "QScrollBar::add-page, QScrollBar::sub-page { background: none; }"));
  frames_ = new FramePairs(state_, strings_, scroll);
  scroll->setWidget(frames_);
  column->addWidget(scroll, 1);

  addKeys();
  // Has to come last: it fills the labels and buttons made by buildColumn() and refreshes the
  // frames widget.
  showMembers();
}

// Tells running tasks to stop but does not wait for them; they hold their own copies of the token
// and the helpers.
VideoViewerDialog::~VideoViewerDialog() { cancel_.cancel(); }

// Creates one side's heading, details and buttons and keeps those that change later in columns_.
// The texts stay empty until showMembers() fills them.
QWidget* VideoViewerDialog::buildColumn(ViewerSide side) {
  Column& c = columns_[side == ViewerSide::left ? 0 : 1];
  auto* box = new QWidget(this);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);

  auto* top = new QHBoxLayout;
  top->setSpacing(8);
  c.previous = new NavButton(QStringLiteral("chevron_left"), false, [this, side] { step(side, -1); }, box);
  c.next = new NavButton(QStringLiteral("chevron_right"), false, [this, side] { step(side, +1); }, box);
  c.heading = viewerLabel(box, kViewerText, 14, true);
  c.heading->setWordWrap(true);
  top->addWidget(c.previous);
  top->addWidget(c.heading, 1);
  top->addWidget(c.next);
  layout->addLayout(top);

  auto* bottom = new QHBoxLayout;
  bottom->setSpacing(4);
  c.details = viewerLabel(box, kViewerMuted, 12);
  c.details->setWordWrap(true);
  bottom->addWidget(c.details, 1);
  auto* play = iconButton(box, QStringLiteral("play_circle"), strings_.playVideo(), 24);
  play->setObjectName(side == ViewerSide::left ? QStringLiteral("playLeft") : QStringLiteral("playRight"));
  // The handlers capture the side, not a file, so a click acts on the member shown at that moment.
  connect(play, &QToolButton::clicked, this, [this, side] { openWithDefaultApp(shown(side).path); });
  auto* reveal = iconButton(box, QStringLiteral("folder_open"), strings_.showInExplorer(), 22);
  connect(reveal, &QToolButton::clicked, this, [this, side] { openInExplorer(shown(side).path); });
  bottom->addWidget(play);
  bottom->addWidget(reveal);
  layout->addLayout(bottom);
  return box;
}

QString VideoViewerDialog::headingText(ViewerSide side) const {
  const DuplicateFile& file = shown(side);
  // Members count from 0 and the title from 1, so the original at index 0 is announced as number
  // 1.
  return strings_.viewerTitle(state_.member(side) + 1, group_.files.size(), file.isOriginal) +
         QStringLiteral(" · ") + fileNameOf(file.path);
}

void VideoViewerDialog::step(ViewerSide side, int by) {
  // The state skips the member on the other side: with 4 members, left on 1 and right on 2, a step
  // forward takes the left to 3. At an end it returns false and nothing needs refreshing.
  if (state_.step(side, by)) showMembers();
}

// Plain arrow keys move the right side and Shift with an arrow moves the left. The actions are
// added to the dialog itself, since a shortcut works only while its action belongs to a widget.
void VideoViewerDialog::addKeys() {
  const auto add = [this](const QKeySequence& key, ViewerSide side, int by) {
    auto* action = new QAction(this);
    action->setShortcut(key);
    connect(action, &QAction::triggered, this, [this, side, by] { step(side, by); });
    addAction(action);
  };
  add(QKeySequence(Qt::Key_Left), ViewerSide::right, -1);
  add(QKeySequence(Qt::Key_Right), ViewerSide::right, +1);
  add(QKeySequence(Qt::SHIFT | Qt::Key_Left), ViewerSide::left, -1);
  add(QKeySequence(Qt::SHIFT | Qt::Key_Right), ViewerSide::left, +1);
}

void VideoViewerDialog::showMembers() {
  // Both sides are updated even when one has moved, because the place one side takes also decides
  // where the other can still go.
  for (ViewerSide side : {ViewerSide::left, ViewerSide::right}) {
    Column& c = columns_[side == ViewerSide::left ? 0 : 1];
    const DuplicateFile& file = shown(side);
    c.heading->setText(headingText(side));
    c.heading->setToolTip(file.path);
    // Null when the file carries no video details; the line then shows the size alone.
    const VideoFileInfo* info = file.info.getIf<VideoFileInfo>();
    const QString size = formatBytes(file.size, strings_.locale());
    c.details->setText(info ? videoLine(*info, strings_.locale()) + QStringLiteral(" · ") + size : size);
    c.previous->setEnabled(state_.canStep(side, -1));
    c.next->setEnabled(state_.canStep(side, +1));
    request(state_.member(side));
  }
  frames_->refresh();
}

void VideoViewerDialog::request(int member) {
  // A member is asked for once per viewer, even if reading it fails. Marking it before the task
  // starts also covers a lone member, which stands on both sides and comes through here twice in
  // one pass.
  if (state_.isRequested(member)) return;
  state_.markRequested(member);
  QPointer<VideoViewerDialog> self(this);
  // The task may outlive the dialog, so it takes copies of the path, the token and the shared
  // helpers. The file system is passed as a bare pointer and must outlive the task.
  QThreadPool::globalInstance()->start(
      [self, member, path = group_.files.at(member).path, fs = &fs_, helpers = helpers_, cancel = cancel_] {
        std::optional<VideoStills> stills =
            takeVideoStills(*BorrowedFrameHelper(*helpers), *fs, path, videoSamplePositions(), kFrameSide, cancel);
        // The token is checked after the blocking call, so a viewer closed meanwhile gets nothing
        // posted.
        if (cancel.isCancelled()) return;
        // The pointer is only read on the interface thread, where the dialog
        // lives; frames for a closed viewer are dropped there.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, member, stills = std::move(stills)]() mutable {
              if (self) self->framesRead(member, std::move(stills));
            },
            Qt::QueuedConnection);
      });
}

void VideoViewerDialog::framesRead(int member, std::optional<VideoStills> stills) {
  // Frames are kept even if the user has stepped away from this member, so returning to it shows
  // them without another read.
  state_.setStills(member, std::move(stills));
  frames_->refresh();
}

void VideoViewerDialog::showEvent(QShowEvent* event) {
  coverOpeningWindow(this);
  QDialog::showEvent(event);
}

void VideoViewerDialog::paintEvent(QPaintEvent*) {
  paintViewerBackdrop(this);
}
