#include "app/src/ui/results_list.h"

#include "app/src/l10n/app_strings.h"
#include "app/src/l10n/format.h"
#include "app/src/ui/results_list_accessible.h"
#include "app/src/ui/results_state.h"
#include "app/src/ui/results_text.h"
#include "app/src/ui/thumbnail.h"
#include "core/src/platform/native_path.h"
#include "core/src/ui/icons.h"
#include "core/src/ui/theme.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QToolTip>

using namespace results_geometry;

namespace {

QColor alpha(QColor color, double a) {
  color.setAlphaF(a);
  return color;
}

QString rowId(const QString& key, const QString& path) { return key + QLatin1Char('|') + path; }

QFont sized(const QFont& base, int pixels, int weight) {
  QFont f = base;
  f.setPixelSize(pixels);
  f.setWeight(static_cast<QFont::Weight>(weight));
  return f;
}

// Tiles of rows that scrolled away are kept up to this many, so scrolling
// back and forth does not restart their loads.
constexpr int kSpareTiles = 64;

}  // namespace

ResultsList::ResultsList(const ResultsAreaState& selection, ThumbnailLoader& thumbnails, QWidget* parent)
    : QAbstractScrollArea(parent), selection_(selection), thumbnails_(thumbnails) {
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  viewport()->setMouseTracking(true);
  viewport()->setAutoFillBackground(false);
  setFocusPolicy(Qt::StrongFocus);
  installResultsListAccessibility();
  verticalScrollBar()->setSingleStep(48);
  spinner_.setInterval(50);
  connect(&spinner_, &QTimer::timeout, this, [this] {
    spinAngle_ = (spinAngle_ + 30) % 360;
    viewport()->update();
  });
}

ResultsList::~ResultsList() = default;

void ResultsList::setGroups(const QList<DuplicateGroup>& groups, bool running) {
  groups_ = groups;
  running_ = running;
  layout_.setGroups(groups_, running);
  updateScrollRange();
  viewport()->update();
}

void ResultsList::setStrings(const AppStrings& strings) {
  strings_ = &strings;
  viewport()->update();
}

void ResultsList::setPlayingPath(const std::optional<QString>& path) {
  playing_ = path;
  viewport()->update();
}

void ResultsList::refresh() { viewport()->update(); }

void ResultsList::setKeptReasons(const QHash<QString, QString>& reasons) {
  keptReasons_ = reasons;
  viewport()->update();
}

void ResultsList::updateScrollRange() {
  QScrollBar* bar = verticalScrollBar();
  bar->setPageStep(viewport()->height());
  bar->setRange(0, std::max(0, layout_.contentHeight() - viewport()->height()));
}

void ResultsList::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  updateScrollRange();
}

void ResultsList::scrollContentsBy(int, int) { viewport()->update(); }

ResultsHit ResultsList::hitAt(QPoint p) const {
  return layout_.hitTest(p + QPoint(0, verticalScrollBar()->value()), viewport()->width());
}

const ImageThumbnail* ResultsList::tileFor(const QString& key, const QString& path) const {
  return tiles_.value(rowId(key, path), nullptr);
}

ImageThumbnail* ResultsList::tile(const QString& key, const QString& path) {
  const QString id = rowId(key, path);
  tilesUsed_.insert(id);
  if (ImageThumbnail* existing = tiles_.value(id)) return existing;
  auto* made = new ImageThumbnail(thumbnails_, path, this);
  connect(made, &ImageThumbnail::changed, viewport(), qOverload<>(&QWidget::update));
  tiles_.insert(id, made);
  return made;
}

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

const QPixmap& ResultsList::icon(const QString& name, const QColor& color, int size) const {
  const QString key = QStringLiteral("%1|%2|%3").arg(name).arg(color.rgba()).arg(size);
  auto it = icons_.find(key);
  if (it == icons_.end()) it = icons_.insert(key, materialPixmap(name, color, size, devicePixelRatioF()));
  return *it;
}

void ResultsList::paintIconButton(QPainter& painter, const QRect& rect, const QString& name, const QColor& color,
                                  bool enabled, bool hovered) {
  if (hovered && enabled) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(alpha(currentTheme().colors().onSurface, 0.08));
    painter.drawRoundedRect(rect, 8, 8);
  }
  const QColor c = enabled ? color : alpha(currentTheme().colors().onSurface, 0.38);
  const QPixmap& pixmap = icon(name, c, 20);
  painter.drawPixmap(QRect(rect.center() - QPoint(9, 9), QSize(20, 20)), pixmap);
}

void ResultsList::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  const TovrelColorScheme& colors = currentTheme().colors();
  painter.fillRect(viewport()->rect(), colors.surfaceContainerLowest);
  if (!strings_) return;
  const int width = viewport()->width();
  const int top = verticalScrollBar()->value();
  const int bottom = top + viewport()->height();
  painter.translate(0, -top);
  painter.setRenderHint(QPainter::Antialiasing, true);

  tilesUsed_.clear();
  needsSpin_ = false;
  for (int g = layout_.firstGroupBelow(top); g < layout_.groupCount(); ++g) {
    if (layout_.cardRect(g, width).top() >= bottom) break;
    paintCard(painter, g, width);
  }
  if (layout_.hasFooter() && layout_.footerRect(width).intersects(QRect(0, top, width, bottom - top))) {
    paintFooter(painter, width);
    needsSpin_ = true;
  }
  dropUnusedTiles();
  if (needsSpin_ && !spinner_.isActive()) spinner_.start();
  if (!needsSpin_ && spinner_.isActive()) spinner_.stop();
}

void ResultsList::paintCard(QPainter& painter, int g, int width) {
  const TovrelColorScheme& colors = currentTheme().colors();
  const DuplicateGroup& group = groups_[g];
  const QRect card = layout_.cardRect(g, width);
  painter.setPen(QPen(alpha(colors.outlineVariant, 0.5), 1));
  painter.setBrush(colors.surfaceContainerLow);
  painter.drawRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);

  // Header: copy icon, "n similar files · size each", "size wasted", buttons.
  const QRect header = layout_.groupHeaderRect(g, width);
  painter.drawPixmap(QRect(header.left(), header.center().y() - 8, 18, 18),
                     icon(QStringLiteral("content_copy"), colors.onSurfaceVariant, 18));
  const bool similar = !group.files.isEmpty() && isSimilarKind(group.files.front());
  // Members of a similar group may differ in size: show the range.
  const auto [smallest, largest] = group.sizeRange();
  const QLocale& locale = strings_->locale();
  const QString sizeText = smallest == largest
                               ? formatBytes(smallest, locale)
                               : formatBytes(smallest, locale) + QStringLiteral(" – ") + formatBytes(largest, locale);
  const QString line = strings_->groupFilesLine(group.files.size(), similar, sizeText);
  const QString wasted = strings_->wastedSuffix(formatBytes(group.wastedBytes(), locale));
  const QRect recycle = layout_.groupRecycleRect(g, width);
  const QRect remove = layout_.groupDeleteRect(g, width);
  int x = header.left() + 28;
  const int textRight = recycle.left() - 8;
  const QFont lineFont = sized(font(), 13, QFont::DemiBold);
  painter.setFont(lineFont);
  painter.setPen(colors.onSurface);
  const QFontMetrics lm(lineFont);
  const QString lineShown = lm.elidedText(line, Qt::ElideRight, std::max(0, textRight - x));
  const QRect textBox(x, header.top() + 2, std::max(0, textRight - x), header.height());
  painter.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter, lineShown);
  x += lm.horizontalAdvance(lineShown) + 12;
  if (x < textRight) {
    const QFont wastedFont = sized(font(), 12, QFont::Medium);
    painter.setFont(wastedFont);
    painter.setPen(colors.tertiary);
    painter.drawText(QRect(x, header.top() + 2, textRight - x, header.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(wastedFont).elidedText(wasted, Qt::ElideRight, textRight - x));
  }
  const bool any = selection_.hasSelectionIn(group.key);
  const bool hoverHere = hover_.group == g && hover_.file < 0;
  paintIconButton(painter, recycle, QStringLiteral("delete"), colors.onSurfaceVariant, any,
                  hoverHere && hover_.kind == ResultsHit::groupRecycle);
  paintIconButton(painter, remove, QStringLiteral("delete_forever"), colors.error, any,
                  hoverHere && hover_.kind == ResultsHit::groupDelete);

  for (int f = 0; f < group.files.size(); ++f) paintRow(painter, g, f, width);
}

void ResultsList::paintRow(QPainter& painter, int g, int f, int width) {
  const TovrelColorScheme& colors = currentTheme().colors();
  const DuplicateGroup& group = groups_[g];
  const DuplicateFile& file = group.files[f];
  const RowGeometry geo = layout_.rowGeometry(g, f, width);
  const bool selected = selection_.isSelected(group.key, file.path);
  const bool hovered = hover_.group == g && hover_.file == f;

  if (hovered || selected) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(selected ? alpha(colors.primary, hovered ? 0.12 : 0.08) : alpha(colors.onSurface, 0.04));
    painter.drawRoundedRect(geo.row, 8, 8);
  }
  if (hasFocus() && current_ && current_->first == group.key && current_->second == file.path) {
    painter.setPen(QPen(colors.primary, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(geo.row).adjusted(1, 1, -1, -1), 8, 8);
  }

  // Check box.
  const QRectF box = QRectF(geo.checkBox).adjusted(1, 1, -1, -1);
  if (selected) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.primary);
    painter.drawRoundedRect(box, 4, 4);
    QPen tick(colors.onPrimary, 2);
    tick.setCapStyle(Qt::RoundCap);
    tick.setJoinStyle(Qt::RoundJoin);
    painter.setPen(tick);
    painter.setBrush(Qt::NoBrush);
    const QPointF o = box.topLeft();
    const qreal s = box.width();
    painter.drawPolyline(QPolygonF{o + QPointF(s * 0.22, s * 0.52), o + QPointF(s * 0.42, s * 0.72),
                                   o + QPointF(s * 0.78, s * 0.30)});
  } else {
    painter.setPen(QPen(colors.onSurfaceVariant, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), 3, 3);
  }

  const RowKind kind = rowKindOf(file);
  if (!geo.thumbnail.isEmpty()) {
    ImageThumbnail* t = kind == RowKind::image ? tile(group.key, file.path) : nullptr;
    if (t && t->isLoading()) needsSpin_ = true;
    paintThumbnailTile(painter, geo.thumbnail, t, spinAngle_);
  }

  // Text block: name (+ badge), folder, then the image or tag line.
  const QFont nameFont = sized(font(), 14, QFont::Medium);
  const QFont smallFont = sized(font(), 12, QFont::Normal);
  const QFontMetrics nm(nameFont);
  const QFontMetrics sm(smallFont);
  const QRect text = geo.text;
  const bool threeLines = kind != RowKind::plain;
  const int lineH = threeLines ? 18 : 20;
  int y = text.top() + (threeLines ? 0 : 1);

  QString badge;
  int badgeWidth = 0;
  const QFont badgeFont = sized(font(), 11, QFont::DemiBold);
  if (file.isOriginal) {
    badge = strings_->originalBadge();
    badgeWidth = QFontMetrics(badgeFont).horizontalAdvance(badge) + 12;
  }
  const QString name = displayPath(fileNameOf(file.path));
  const int nameSpace = std::max(0, text.width() - (badgeWidth ? badgeWidth + 8 : 0));
  const QString nameShown = nm.elidedText(name, Qt::ElideMiddle, nameSpace);  // keeps the extension
  painter.setFont(nameFont);
  painter.setPen(colors.onSurface);
  painter.drawText(QRect(text.left(), y, nameSpace, lineH), Qt::AlignLeft | Qt::AlignVCenter, nameShown);
  if (badgeWidth) {
    const QRect pill(text.left() + nm.horizontalAdvance(nameShown) + 8, y + (lineH - 16) / 2, badgeWidth, 16);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.primaryContainer);
    painter.drawRoundedRect(pill, 8, 8);
    painter.setFont(badgeFont);
    painter.setPen(colors.onPrimaryContainer);
    painter.drawText(pill, Qt::AlignCenter, badge);
  }
  y += lineH;
  painter.setFont(smallFont);
  const auto kept = keptReasons_.constFind(file.path);
  if (kept != keptReasons_.constEnd()) {
    painter.setPen(colors.error);
    painter.drawText(QRect(text.left(), y, text.width(), 16), Qt::AlignLeft | Qt::AlignVCenter,
                     sm.elidedText(*kept + QStringLiteral(" · ") + displayPath(folderOf(file.path)), Qt::ElideRight,
                                   text.width()));
  } else {
    painter.setPen(colors.outline);
    painter.drawText(QRect(text.left(), y, text.width(), 16), Qt::AlignLeft | Qt::AlignVCenter,
                     sm.elidedText(displayPath(folderOf(file.path)), Qt::ElideMiddle, text.width()));
  }
  y += 16;
  if (const auto* image = file.info.getIf<ImageFileInfo>()) {
    painter.drawText(QRect(text.left(), y, text.width(), 16), Qt::AlignLeft | Qt::AlignVCenter,
                     sm.elidedText(imageLine(*image, strings_->locale()), Qt::ElideRight, text.width()));
  } else if (const auto* audio = file.info.getIf<AudioFileInfo>()) {
    const auto* original = group.files.front().info.getIf<AudioFileInfo>();
    const QList<TagPiece> pieces = audioTagPieces(*audio, original, f == 0 || file.isOriginal);
    const QFont differsFont = sized(font(), 12, QFont::DemiBold);
    const QString separator = QStringLiteral(" · ");
    int px = text.left();
    const int right = text.right() + 1;
    for (int i = 0; i < pieces.size() && px < right; ++i) {
      if (i > 0) {
        painter.setFont(smallFont);
        painter.setPen(colors.outline);
        painter.drawText(QRect(px, y, right - px, 16), Qt::AlignLeft | Qt::AlignVCenter, separator);
        px += sm.horizontalAdvance(separator);
        if (px >= right) break;
      }
      const QFont& pieceFont = pieces[i].differs ? differsFont : smallFont;
      const QFontMetrics pm(pieceFont);
      painter.setFont(pieceFont);
      painter.setPen(pieces[i].differs ? colors.tertiary : colors.outline);
      const QString shown = pm.elidedText(pieces[i].text, Qt::ElideRight, right - px);
      painter.drawText(QRect(px, y, right - px, 16), Qt::AlignLeft | Qt::AlignVCenter, shown);
      px += pm.horizontalAdvance(shown);
    }
  }

  painter.setFont(smallFont);
  painter.setPen(colors.onSurfaceVariant);
  painter.drawText(geo.date, Qt::AlignRight | Qt::AlignVCenter, formatModified(file.modified.toLocalTime(), strings_->locale()));

  const auto hoverOn = [&](ResultsHit::Kind k) { return hovered && hover_.kind == k; };
  if (!geo.play.isEmpty() && kind == RowKind::audio) {
    const bool playing = playing_ && *playing_ == file.path;
    paintIconButton(painter, geo.play, playing ? QStringLiteral("stop") : QStringLiteral("play_arrow"),
                    playing ? colors.primary : colors.onSurfaceVariant, true, hoverOn(ResultsHit::play));
  }
  if (!geo.view.isEmpty() && kind == RowKind::image) {
    paintIconButton(painter, geo.view, QStringLiteral("visibility"), colors.onSurfaceVariant, true,
                    hoverOn(ResultsHit::view));
  }
  paintIconButton(painter, geo.reveal, QStringLiteral("folder_open"), colors.onSurfaceVariant, true,
                  hoverOn(ResultsHit::reveal));
}

void ResultsList::paintFooter(QPainter& painter, int width) {
  const TovrelColorScheme& colors = currentTheme().colors();
  const QRect footer = layout_.footerRect(width);
  const QFont small = sized(font(), 12, QFont::Normal);
  const QString text = strings_->streamingFooter();
  const int textWidth = QFontMetrics(small).horizontalAdvance(text);
  const int total = 16 + 10 + textWidth;
  const int left = footer.center().x() - total / 2;
  QPen pen(colors.primary, 2);
  pen.setCapStyle(Qt::RoundCap);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.drawArc(QRectF(left, footer.center().y() - 7, 14, 14), -spinAngle_ * 16, 270 * 16);
  painter.setFont(small);
  painter.setPen(colors.outline);
  painter.drawText(QRect(left + 26, footer.top(), textWidth + 2, footer.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   text);
}

QString ResultsList::tooltipAt(QPoint p) const {
  if (!strings_) return {};
  const ResultsHit hit = hitAt(p);
  if (hit.group < 0 || hit.group >= groups_.size()) return {};
  const DuplicateGroup& group = groups_[hit.group];
  switch (hit.kind) {
    case ResultsHit::groupRecycle:
      return strings_->moveToRecycleTooltip();
    case ResultsHit::groupDelete:
      return strings_->deletePermanentlyTooltip();
    case ResultsHit::thumbnail:
    case ResultsHit::view:
      return strings_->viewImage();
    case ResultsHit::play:
      return playing_ && *playing_ == group.files[hit.file].path ? strings_->stopPlaybackTooltip()
                                                                  : strings_->listenTooltip();
    case ResultsHit::reveal:
      return strings_->showInExplorer();
    case ResultsHit::row:
      // The original's badge sits in its name line.
      if (group.files[hit.file].isOriginal) return strings_->oldestTooltip();
      return displayPath(group.files[hit.file].path);
    default:
      return {};
  }
}

bool ResultsList::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const QString tip = tooltipAt(help->pos());
    if (tip.isEmpty()) {
      QToolTip::hideText();
      event->ignore();
    } else {
      QToolTip::showText(help->globalPos(), tip, viewport());
    }
    return true;
  }
  return QAbstractScrollArea::viewportEvent(event);
}

void ResultsList::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(event);
  pressed_ = hitAt(event->position().toPoint());
  if (pressed_.file >= 0) setCurrentRow(pressed_.group, pressed_.file);
}

std::optional<std::pair<int, int>> ResultsList::currentRow() const {
  if (groups_.isEmpty()) return std::nullopt;
  if (current_) {
    for (int g = 0; g < groups_.size(); ++g) {
      if (groups_[g].key != current_->first) continue;
      const QList<DuplicateFile>& files = groups_[g].files;
      for (int f = 0; f < files.size(); ++f) {
        if (files[f].path == current_->second) return std::pair{g, f};
      }
      return std::pair{g, 0};  // its file left the group: the group's first row
    }
  }
  return std::pair{0, 0};
}

void ResultsList::setCurrentRow(int group, int file) {
  if (group < 0 || group >= groups_.size() || file < 0 || file >= groups_[group].files.size()) return;
  current_ = {groups_[group].key, groups_[group].files[file].path};
  ensureVisible(group, file);
  viewport()->update();
  announceCurrentRow(this);
}

void ResultsList::toggleCurrent() {
  if (const auto at = currentRow()) activate(ResultsHit{ResultsHit::checkBox, at->first, at->second});
}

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

void ResultsList::moveCurrent(int key) {
  const std::optional<std::pair<int, int>> at = currentRow();
  if (!at) return;
  auto [g, f] = *at;
  const auto lastOf = [this](int group) { return static_cast<int>(groups_[group].files.size()) - 1; };
  switch (key) {
    case Qt::Key_Down:
      if (f < lastOf(g)) ++f;
      else if (g + 1 < groups_.size()) ++g, f = 0;
      break;
    case Qt::Key_Up:
      if (f > 0) --f;
      else if (g > 0) --g, f = lastOf(g);
      break;
    case Qt::Key_PageDown:
      if (g + 1 < groups_.size()) ++g;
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
      g = static_cast<int>(groups_.size()) - 1, f = lastOf(g);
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
        const RowKind kind = rowKindOf(groups_[at->first].files[at->second]);
        if (kind != RowKind::plain) {
          activate(ResultsHit{kind == RowKind::image ? ResultsHit::view : ResultsHit::play, at->first, at->second});
        }
      }
      return;
    case Qt::Key_Delete:
      Q_EMIT deleteTickedRequested(!shift);
      return;
    default:
      break;
  }
  if (event->matches(QKeySequence::SelectAll)) {
    Q_EMIT selectCopiesRequested();
    return;
  }
  QAbstractScrollArea::keyPressEvent(event);
}

void ResultsList::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  // The ring shows where the keys will act from the first moment.
  if (!current_ && !groups_.isEmpty()) current_ = {groups_[0].key, groups_[0].files[0].path};
  viewport()->update();
}

void ResultsList::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  viewport()->update();
}

void ResultsList::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mouseReleaseEvent(event);
  const ResultsHit hit = hitAt(event->position().toPoint());
  const ResultsHit pressed = pressed_;
  pressed_ = {};
  if (hit == pressed) activate(hit);
}

void ResultsList::activate(const ResultsHit& hit) {
  if (hit.group < 0 || hit.group >= groups_.size()) return;
  const DuplicateGroup& group = groups_[hit.group];
  switch (hit.kind) {
    case ResultsHit::groupRecycle:
    case ResultsHit::groupDelete:
      if (selection_.hasSelectionIn(group.key)) Q_EMIT deleteRequested(group.key, hit.kind == ResultsHit::groupRecycle);
      return;
    case ResultsHit::checkBox:
    case ResultsHit::row: {
      const QString& path = group.files[hit.file].path;
      Q_EMIT toggleRequested(group.key, path, !selection_.isSelected(group.key, path));
      return;
    }
    case ResultsHit::thumbnail:
    case ResultsHit::view:
      if (rowKindOf(group.files[hit.file]) == RowKind::image) Q_EMIT viewRequested(hit.group, hit.file);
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
  if (hit == hover_) return;
  hover_ = hit;
  const bool clickable = hit.kind != ResultsHit::none && hit.kind != ResultsHit::groupHeader &&
                         hit.kind != ResultsHit::footer;
  viewport()->setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
  viewport()->update();
}

void ResultsList::leaveEvent(QEvent* event) {
  hover_ = {};
  viewport()->update();
  QAbstractScrollArea::leaveEvent(event);
}
