/*
 * A scrolling view that paints groups of files as cards and turns mouse and keyboard input into
 * signals and tick changes. Model changes update layout_, which supplies the rectangles for
 * painting, hit testing and scrolling; the scroll bar's value converts between viewport and
 * content coordinates. A press is remembered and a release on the same part goes to activate(),
 * which the Space and Enter keys use too. The keyboard's row is kept as group key and path, so it
 * follows its file when rows move. Painting also decides which thumbnail tiles live on and whether
 * the spinner timer runs.
 */
#include "app/src/ui/results_list.h"

#include "app/src/l10n/app_strings.h"
#include "app/src/ui/results_list_accessible.h"
#include "app/src/ui/results_model.h"
#include "app/src/ui/thumbnail.h"
#include "core/src/ui/theme.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

using namespace results_geometry;

namespace {

// The group key is part of the id, so one path listed under two groups gets two tiles.
QString rowId(const QString& key, const QString& path) { return key + QLatin1Char('|') + path; }

// Tiles of rows that scrolled away are kept up to this many, so scrolling
// back and forth does not restart their loads.
constexpr int kSpareTiles = 64;

// A static list, because groups() returns a reference that must outlive the call.
const QList<DuplicateGroup>& noGroups() {
  static const QList<DuplicateGroup> none;
  return none;
}

}  // namespace

ResultsList::ResultsList(ThumbnailLoader& thumbnails, QWidget* parent)
    : QAbstractItemView(parent), thumbnails_(thumbnails), delegate_(new ResultsDelegate(*this, this)) {
  setItemDelegate(delegate_);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollMode(ScrollPerPixel);
  setSelectionMode(NoSelection);
  setEditTriggers(NoEditTriggers);
  // Without tracking, moves would arrive only while a button is held, and hover_ would not follow
  // the pointer.
  viewport()->setMouseTracking(true);
  viewport()->setAutoFillBackground(false);
  setFocusPolicy(Qt::StrongFocus);
  installResultsListAccessibility();
  verticalScrollBar()->setSingleStep(48);
  spinner_.setInterval(50);
  connect(&spinner_, &QTimer::timeout, this, [this] {
    // Twelve ticks of 30 degrees at 50 ms make one turn in 600 ms. The repaint decides whether the
    // timer goes on.
    spinAngle_ = (spinAngle_ + 30) % 360;
    viewport()->update();
  });
}

ResultsList::~ResultsList() = default;

void ResultsList::setModel(QAbstractItemModel* model) {
  auto* results = qobject_cast<ResultsModel*>(model);
  // Another kind of model is refused and the present one stays; null is accepted and empties the
  // view.
  if (model && !results) return;
  if (model_) disconnect(model_, nullptr, this, nullptr);
  // Set before the base class is called: its setModel() resets the view, and reset() lays out from
  // groups(), which reads model_.
  model_ = results;
  QAbstractItemView::setModel(model);
  if (model_) {
    // The base class offers overridable handlers for inserted rows and changed data, but for
    // removal only one that runs before the rows go. The layout needs the list as it is
    // afterwards.
    connect(model_, &QAbstractItemModel::rowsRemoved, this, &ResultsList::onRowsRemoved);
    connect(model_, &QAbstractItemModel::layoutChanged, this, &ResultsList::doItemsLayout);
  }
  doItemsLayout();
}

const QList<DuplicateGroup>& ResultsList::groups() const { return model_ ? model_->groups() : noGroups(); }

void ResultsList::setRunning(bool running) {
  if (running == running_) return;
  running_ = running;
  layout_.setFooter(running);
  updateScrollRange();
  viewport()->update();
}

void ResultsList::setStrings(const AppStrings& strings) {
  strings_ = &strings;
  viewport()->update();
}

void ResultsList::reset() {
  QAbstractItemView::reset();
  doItemsLayout();
}

// Rebuilds the layout from the whole model. Narrower changes go through rowsInserted(),
// onRowsRemoved() and dataChanged(), which keep the tops of the cards above.
void ResultsList::doItemsLayout() {
  std::vector<GroupShape> shapes;
  const QList<DuplicateGroup>& listed = groups();
  shapes.reserve(static_cast<size_t>(listed.size()));
  for (const DuplicateGroup& group : listed) shapes.push_back(GroupShape::of(group));
  layout_.reset(std::move(shapes));
  updateScrollRange();
  viewport()->update();
}

// A valid parent means files were added inside that group, whose shape is read again; otherwise
// rows start to end, both included, are new groups. The model must already hold the rows. The base
// class comes last, when visualRect() can answer for them.
void ResultsList::rowsInserted(const QModelIndex& parent, int start, int end) {
  const QList<DuplicateGroup>& listed = groups();
  if (parent.isValid()) {
    layout_.setShape(parent.row(), GroupShape::of(listed[parent.row()]));
  } else {
    std::vector<GroupShape> shapes;
    shapes.reserve(static_cast<size_t>(end - start + 1));
    for (int g = start; g <= end; ++g) shapes.push_back(GroupShape::of(listed[g]));
    layout_.insertGroups(start, shapes);
  }
  updateScrollRange();
  viewport()->update();
  QAbstractItemView::rowsInserted(parent, start, end);
}

void ResultsList::onRowsRemoved(const QModelIndex& parent, int first, int last) {
  if (parent.isValid()) {
    layout_.setShape(parent.row(), GroupShape::of(groups()[parent.row()]));
  } else {
    layout_.removeGroups(first, last - first + 1);
  }
  updateScrollRange();
  viewport()->update();
}

void ResultsList::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
  // A group reported again may change kind; ticks and texts never move rows.
  if (roles.isEmpty() && !topLeft.parent().isValid()) {
    // An empty role list means that anything may have changed. setShape() ignores an equal shape,
    // so a report that changes no kind or count leaves the cached tops alone.
    for (int g = topLeft.row(); g <= bottomRight.row(); ++g) layout_.setShape(g, GroupShape::of(groups()[g]));
    updateScrollRange();
  }
  viewport()->update();
}

void ResultsList::updateGeometries() {
  updateScrollRange();
  QAbstractItemView::updateGeometries();
}

// Content of 340 pixels in a viewport of 300 gives a range of 0 to 40; content that fits gives 0
// to 0. Must follow each change of the layout or the viewport's size, or the end of the list might
// be out of reach.
void ResultsList::updateScrollRange() {
  QScrollBar* bar = verticalScrollBar();
  bar->setPageStep(viewport()->height());
  bar->setRange(0, std::max(0, layout_.contentHeight() - viewport()->height()));
}

void ResultsList::resizeEvent(QResizeEvent* event) {
  QAbstractItemView::resizeEvent(event);
  updateScrollRange();
}

void ResultsList::scrollContentsBy(int, int) { viewport()->update(); }

int ResultsList::verticalOffset() const { return verticalScrollBar()->value(); }

ResultsHit ResultsList::hitAt(QPoint p) const {
  return layout_.hitTest(p + QPoint(0, verticalScrollBar()->value()), viewport()->width());
}

// A group's index gives its header, a file's index its row, in viewport coordinates. An index the
// layout does not hold gives an empty rectangle.
QRect ResultsList::visualRect(const QModelIndex& index) const {
  const auto [g, f] = ResultsModel::position(index);
  if (g < 0 || g >= layout_.groupCount() || f >= layout_.memberCount(g)) return {};
  const int width = viewport()->width();
  const QRect rect = f < 0 ? layout_.groupHeaderRect(g, width) : layout_.rowGeometry(g, f, width).row;
  return rect.translated(0, -verticalScrollBar()->value());
}

// A point on a header, its buttons or the padding under the last row gives the group's index;
// gaps, margins and the footer give none.
QModelIndex ResultsList::indexAt(const QPoint& point) const {
  if (!model_) return {};
  const ResultsHit hit = hitAt(point);
  if (hit.group < 0) return {};
  return hit.file < 0 ? model_->groupIndex(hit.group) : model_->fileIndex(hit.group, hit.file);
}

void ResultsList::scrollTo(const QModelIndex& index, ScrollHint) {
  const auto [g, f] = ResultsModel::position(index);
  // A group is shown by its first row; ensureVisible() leaves room for the header above it. The
  // hint is not used.
  if (g >= 0 && g < layout_.groupCount()) ensureVisible(g, std::max(0, f));
}

QModelIndex ResultsList::moveCursor(CursorAction, Qt::KeyboardModifiers) {
  // The keys are handled in keyPressEvent; the view's own cursor stays unset.
  return {};
}

const ImageThumbnail* ResultsList::tileFor(const QString& key, const QString& path) const {
  return tiles_.value(rowId(key, path), nullptr);
}

// Marks the tile as used in the present paint, which keeps it through dropUnusedTiles(), and makes
// it on first request. The view is its parent, so tiles still alive go with the view.
ImageThumbnail* ResultsList::tileFor(const QString& key, const QString& path) {
  const QString id = rowId(key, path);
  tilesUsed_.insert(id);
  if (ImageThumbnail* existing = tiles_.value(id)) return existing;
  auto* made = new ImageThumbnail(thumbnails_, path, this);
  connect(made, &ImageThumbnail::changed, viewport(), qOverload<>(&QWidget::update));
  tiles_.insert(id, made);
  return made;
}

// Past the limit every tile the present paint did not use goes, not just the surplus: with 10 in
// use, 74 tiles are all kept, while 75 shrink to 10.
void ResultsList::dropUnusedTiles() {
  if (tiles_.size() <= tilesUsed_.size() + kSpareTiles) return;
  for (auto it = tiles_.begin(); it != tiles_.end();) {
    if (tilesUsed_.contains(it.key())) {
      ++it;
    } else {
      delete it.value();  // cancels its pending load
      it = tiles_.erase(it);
    }
  }
}

QStyleOptionViewItem ResultsList::itemOption(const QRect& rect) const {
  QStyleOptionViewItem option;
  option.initFrom(this);
  option.widget = this;
  option.font = font();
  option.rect = rect;
  // initFrom() copies the view's own focus and hover state; cleared here so that paintEvent() can
  // give them to a single row.
  option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
  return option;
}

void ResultsList::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  painter.fillRect(viewport()->rect(), currentTheme().colors().surfaceContainerLowest);
  if (!strings_ || !model_) return;
  const int width = viewport()->width();
  const int top = verticalScrollBar()->value();
  const int bottom = top + viewport()->height();
  painter.translate(0, -top);
  painter.setRenderHint(QPainter::Antialiasing, true);

  // Both are collected anew by this paint and read at its end, so they must be cleared before the
  // first row is drawn.
  tilesUsed_.clear();
  needsSpin_ = false;
  const std::optional<std::pair<int, int>> focused = hasFocus() ? currentRow() : std::nullopt;
  for (int g = layout_.firstGroupBelow(top); g < layout_.groupCount(); ++g) {
    const QRect card = layout_.cardRect(g, width);
    if (card.top() >= bottom) break;
    delegate_->paintCard(&painter, card);
    QStyleOptionViewItem option = itemOption(layout_.groupHeaderRect(g, width));
    delegate_->paint(&painter, option, model_->groupIndex(g));
    for (int f = 0; f < layout_.memberCount(g); ++f) {
      const QRect row = layout_.rowGeometry(g, f, width).row;
      if (row.bottom() < top || row.top() >= bottom) continue;
      option = itemOption(row);
      if (hover_.group == g && hover_.file == f) option.state |= QStyle::State_MouseOver;
      if (focused && focused->first == g && focused->second == f) option.state |= QStyle::State_HasFocus;
      delegate_->paint(&painter, option, model_->fileIndex(g, f));
    }
  }
  if (layout_.hasFooter() && layout_.footerRect(width).intersects(QRect(0, top, width, bottom - top))) {
    delegate_->paintFooter(&painter, layout_.footerRect(width), font(), strings_->streamingFooter());
    needsSpin_ = true;
  }
  dropUnusedTiles();
  // Each tick asks for a paint and each paint decides here again, so the timer stops by itself
  // once nothing that spins is in view.
  if (needsSpin_ && !spinner_.isActive()) spinner_.start();
  if (!needsSpin_ && spinner_.isActive()) spinner_.stop();
}

QString ResultsList::tooltipAt(QPoint p) const {
  if (!strings_ || !model_) return {};
  const ResultsHit hit = hitAt(p);
  if (hit.group < 0 || hit.group >= groups().size()) return {};
  switch (hit.kind) {
    case ResultsHit::groupRecycle:
      return strings_->moveToRecycleTooltip();
    case ResultsHit::groupDelete:
      return strings_->deletePermanentlyTooltip();
    case ResultsHit::thumbnail:
    case ResultsHit::view:
      return rowKindOf(groups()[hit.group].files.value(hit.file)) == RowKind::video ? strings_->viewVideo()
                                                                                     : strings_->viewImage();
    case ResultsHit::play:
      return model_->fileIndex(hit.group, hit.file).data(ResultsModel::PlayingRole).toBool()
                 ? strings_->stopPlaybackTooltip()
                 : strings_->listenTooltip();
    case ResultsHit::reveal:
      return strings_->showInExplorer();
    case ResultsHit::row:
      return model_->fileIndex(hit.group, hit.file).data(Qt::ToolTipRole).toString();
    default:
      return {};
  }
}

bool ResultsList::viewportEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::ToolTip: {
      auto* help = static_cast<QHelpEvent*>(event);
      const QString tip = tooltipAt(help->pos());
      if (tip.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
      } else {
        QToolTip::showText(help->globalPos(), tip, viewport());
      }
      // True even without a tip, so the base class does not look for one of its own.
      return true;
    }
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
    case QEvent::HoverLeave:
      // Hover is tracked by part of a row, in mouseMoveEvent.
      return false;
    default:
      return QAbstractItemView::viewportEvent(event);
  }
}

void ResultsList::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return event->ignore();
  pressed_ = hitAt(event->position().toPoint());
  if (pressed_.file >= 0) setCurrentRow(pressed_.group, pressed_.file);
}

void ResultsList::contextMenuEvent(QContextMenuEvent* event) {
  // The keyboard's menu comes through keyPressEvent, at the keyboard's row.
  if (event->reason() == QContextMenuEvent::Keyboard) return event->ignore();
  const ResultsHit hit = hitAt(event->pos());
  if (hit.group < 0 || hit.group >= groups().size()) return event->ignore();
  const DuplicateGroup& group = groups()[hit.group];
  const QString path = hit.file >= 0 && hit.file < group.files.size() ? group.files[hit.file].path : QString();
  if (hit.file >= 0) setCurrentRow(hit.group, hit.file);
  Q_EMIT keepMenuRequested(group.key, path, event->globalPos());
}

// Leaves pressed_ as the first release cleared it, so the second release of a double click matches
// no part and does nothing.
void ResultsList::mouseDoubleClickEvent(QMouseEvent* event) {
  // A double click is one click: no editing, no second tick.
  event->ignore();
}

// Finds the stored key and path in the present list. A group that is gone, or a row never set,
// gives the first row of the list; only an empty list gives none. current_ itself is not changed.
std::optional<std::pair<int, int>> ResultsList::currentRow() const {
  const QList<DuplicateGroup>& listed = groups();
  if (listed.isEmpty()) return std::nullopt;
  if (current_) {
    const int g = model_->rowOfKey(current_->first);
    if (g >= 0) {
      const QList<DuplicateFile>& files = listed[g].files;
      for (int f = 0; f < files.size(); ++f) {
        if (files[f].path == current_->second) return std::pair{g, f};
      }
      return std::pair{g, 0};  // its file left the group: the group's first row
    }
  }
  return std::pair{0, 0};
}

void ResultsList::setCurrentRow(int group, int file) {
  const QList<DuplicateGroup>& listed = groups();
  if (group < 0 || group >= listed.size() || file < 0 || file >= listed[group].files.size()) return;
  current_ = {listed[group].key, listed[group].files[file].path};
  ensureVisible(group, file);
  viewport()->update();
  announceCurrentRow(this);
}

void ResultsList::toggleCurrent() {
  if (const auto at = currentRow()) activate(ResultsHit{ResultsHit::checkBox, at->first, at->second});
}

// Scrolls as little as needed. The 56 pixels kept above a row hold the header and some padding, so
// the first row of the list, at 12 + 44 = 56, scrolls to 0. A row from 324 to 375 in a viewport of
// 300 at scroll 0 moves it to 375 + 12 - 300 = 87. When both ends do not fit, the top wins.
void ResultsList::ensureVisible(int group, int file) {
  const QRect row = layout_.rowGeometry(group, file, viewport()->width()).row;
  QScrollBar* bar = verticalScrollBar();
  const int margin = kCardPadding + kHeaderHeight;
  if (row.top() - margin < bar->value()) {
    bar->setValue(row.top() - margin);
  } else if (row.bottom() + kCardPadding > bar->value() + viewport()->height()) {
    bar->setValue(row.bottom() + kCardPadding - viewport()->height());
  }
}

// Down and Up pass from group to group; the page keys go by whole groups. Page Up first returns to
// the start of its group: from group 2, row 3 it goes to row 0, and from there to group 1, row 0.
// Page Down in the last group goes to that group's first row.
void ResultsList::moveCurrent(int key) {
  const std::optional<std::pair<int, int>> at = currentRow();
  if (!at) return;
  auto [g, f] = *at;
  const QList<DuplicateGroup>& listed = groups();
  const auto lastOf = [&listed](int group) { return static_cast<int>(listed[group].files.size()) - 1; };
  switch (key) {
    case Qt::Key_Down:
      if (f < lastOf(g)) ++f;
      else if (g + 1 < listed.size()) ++g, f = 0;
      break;
    case Qt::Key_Up:
      if (f > 0) --f;
      else if (g > 0) --g, f = lastOf(g);
      break;
    case Qt::Key_PageDown:
      if (g + 1 < listed.size()) ++g;
      f = 0;
      break;
    case Qt::Key_PageUp:
      if (f == 0 && g > 0) --g;
      f = 0;
      break;
    case Qt::Key_Home:
      g = 0, f = 0;
      break;
    case Qt::Key_End:
      g = static_cast<int>(listed.size()) - 1, f = lastOf(g);
      break;
    default:
      return;
  }
  setCurrentRow(g, f);
}

void ResultsList::keyPressEvent(QKeyEvent* event) {
  const std::optional<std::pair<int, int>> at = currentRow();
  const bool shift = event->modifiers() & Qt::ShiftModifier;
  switch (event->key()) {
    case Qt::Key_Down:
    case Qt::Key_Up:
    case Qt::Key_PageDown:
    case Qt::Key_PageUp:
    case Qt::Key_Home:
    case Qt::Key_End:
      moveCurrent(event->key());
      return;
    case Qt::Key_Space:
      toggleCurrent();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (at) {
        const RowKind kind = rowKindOf(groups()[at->first].files[at->second]);
        if (kind != RowKind::plain) {
          activate(ResultsHit{isViewable(kind) ? ResultsHit::view : ResultsHit::play, at->first, at->second});
        }
      }
      return;
    case Qt::Key_Delete:
      Q_EMIT deleteTickedRequested(!shift);
      return;
    case Qt::Key_Menu:
    case Qt::Key_F10:
      // F10 opens the menu only with Shift; alone it goes on to the base class.
      if (event->key() == Qt::Key_F10 && !shift) break;
      if (at) {
        const QRect row = visualRect(model_->fileIndex(at->first, at->second));
        const DuplicateGroup& group = groups()[at->first];
        Q_EMIT keepMenuRequested(group.key, group.files[at->second].path, viewport()->mapToGlobal(row.bottomLeft()));
      }
      return;
    default:
      break;
  }
  if (at && event->key() == Qt::Key_A && event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier)) {
    Q_EMIT selectGroupCopiesRequested(groups()[at->first].key);
    return;
  }
  if (event->matches(QKeySequence::SelectAll)) {
    Q_EMIT selectCopiesRequested();
    return;
  }
  // Not the item view's own keys: no type-ahead search over the whole list.
  QAbstractScrollArea::keyPressEvent(event);
}

void ResultsList::focusInEvent(QFocusEvent* event) {
  QAbstractItemView::focusInEvent(event);
  // The ring shows where the keys will act from the first moment.
  const QList<DuplicateGroup>& listed = groups();
  // Set directly, not through setCurrentRow(), so gaining focus neither scrolls nor announces the
  // row. Expects a listed group to have at least one file.
  if (!current_ && !listed.isEmpty()) current_ = {listed[0].key, listed[0].files[0].path};
  viewport()->update();
}

void ResultsList::focusOutEvent(QFocusEvent* event) {
  QAbstractItemView::focusOutEvent(event);
  viewport()->update();
}

void ResultsList::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return event->ignore();
  const ResultsHit hit = hitAt(event->position().toPoint());
  const ResultsHit pressed = pressed_;
  // Cleared before activate(), whose signals may change the list or bring further events. Two
  // misses compare equal as well; activate() turns them away by their group of -1.
  pressed_ = {};
  if (hit == pressed) activate(hit);
}

void ResultsList::activate(const ResultsHit& hit) {
  const QList<DuplicateGroup>& listed = groups();
  if (!model_ || hit.group < 0 || hit.group >= listed.size()) return;
  const DuplicateGroup& group = listed[hit.group];
  switch (hit.kind) {
    case ResultsHit::groupRecycle:
    case ResultsHit::groupDelete:
      // The group's buttons act only while its ticked role is true; the signal's flag is true for
      // recycling, false for permanent deletion.
      if (model_->groupIndex(hit.group).data(ResultsModel::TickedRole).toBool()) {
        Q_EMIT deleteRequested(group.key, hit.kind == ResultsHit::groupRecycle);
      }
      return;
    case ResultsHit::checkBox: {
      const QModelIndex file = model_->fileIndex(hit.group, hit.file);
      const bool ticked = file.data(Qt::CheckStateRole).toInt() == Qt::Checked;
      model_->setData(file, ticked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
      return;
    }
    case ResultsHit::thumbnail:
    case ResultsHit::view:
      // Asks the file itself: the layout's kind follows the group's first member.
      if (isViewable(rowKindOf(group.files[hit.file]))) Q_EMIT viewRequested(hit.group, hit.file);
      return;
    case ResultsHit::play:
      if (rowKindOf(group.files[hit.file]) == RowKind::audio) Q_EMIT playRequested(group.files[hit.file].path);
      return;
    case ResultsHit::reveal:
      Q_EMIT revealRequested(group.files[hit.file].path);
      return;
    default:
      return;
  }
}

void ResultsList::mouseMoveEvent(QMouseEvent* event) {
  const ResultsHit hit = hitAt(event->position().toPoint());
  // The comparison includes the part, so moving from a row's text to one of its buttons counts as
  // a change and updates the cursor.
  if (hit == hover_) return;
  hover_ = hit;
  // A row's body only selects it: no hand over it.
  const bool clickable = hit.kind != ResultsHit::none && hit.kind != ResultsHit::groupHeader &&
                         hit.kind != ResultsHit::footer && hit.kind != ResultsHit::row;
  viewport()->setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
  viewport()->update();
}

void ResultsList::leaveEvent(QEvent* event) {
  // Otherwise the last row under the pointer would stay marked as hovered.
  hover_ = {};
  viewport()->update();
  QAbstractItemView::leaveEvent(event);
}
