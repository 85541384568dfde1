/*
 * Turns group shapes into rectangles and maps a point back to the part under it. Edits change the
 * shape list and mark the card tops they can move as stale; the next question that reaches a stale
 * top sums them again. Headers, rows and buttons are cut out of a card's rectangle, so drawing and
 * hit testing share the same numbers. Coordinates are content coordinates, before scrolling, and
 * callers must pass valid indices.
 */
#include "app/src/ui/results_layout.h"

#include <algorithm>

using namespace results_geometry;

RowKind rowKindOf(const DuplicateFile& file) {
  if (std::holds_alternative<ImageFileInfo>(file.info.value())) return RowKind::image;
  if (std::holds_alternative<AudioFileInfo>(file.info.value())) return RowKind::audio;
  if (std::holds_alternative<VideoFileInfo>(file.info.value())) return RowKind::video;
  return RowKind::plain;
}

GroupShape GroupShape::of(const DuplicateGroup& group) {
  // Every member of a group comes from the same engine.
  return {static_cast<int>(group.files.size()), group.files.isEmpty() ? RowKind::plain : rowKindOf(group.files.front())};
}

// Places the fixed-size parts inwards from both edges and gives the text what is left.
// QRect::right() is the last pixel inside, so the extra 1 makes an exclusive edge. At content
// width 800 an image row spans x 20 to 779: the check box starts at 28, the thumbnail at 60 and
// the text at 120; from the right edge 772 the reveal button starts at 740, view at 706 and the
// date at 614, which leaves the text 482 pixels.
RowGeometry RowGeometry::within(const QRect& row, RowKind kind) {
  RowGeometry g;
  g.row = row;
  // The row is inset 4 pixels into its card; the parts line up with the
  // card's padding.
  const int left = row.left() - 4 + kCardPadding;
  const int right = row.right() + 4 - kCardPadding + 1;
  const int mid = row.center().y();
  g.checkBox = QRect(left, mid - kCheckSize / 2, kCheckSize, kCheckSize);
  int x = g.checkBox.right() + 1 + kGap;
  if (isViewable(kind)) {
    g.thumbnail = QRect(x, mid - kThumbSize / 2, kThumbSize, kThumbSize);
    x = g.thumbnail.right() + 1 + kGap;
  }
  int r = right;
  // Each call takes the next slot to the left, so the calls run from right to left. A part that is
  // not taken stays an empty rectangle, which hitTest() skips.
  const auto takeButton = [&](QRect& slot) {
    slot = QRect(r - kButtonSize, mid - kButtonSize / 2, kButtonSize, kButtonSize);
    r -= kButtonSize + 2;
  };
  takeButton(g.reveal);
  if (isViewable(kind)) takeButton(g.view);
  if (kind == RowKind::audio) takeButton(g.play);
  r -= 6;
  g.date = QRect(r - kDateWidth, row.top(), kDateWidth, row.height());
  r = g.date.left() - kGap;
  g.text = QRect(x, row.top() + 6, std::max(0, r - x), row.height() - 12);
  return g;
}

HeaderGeometry HeaderGeometry::within(const QRect& header) {
  HeaderGeometry g;
  g.header = header;
  g.remove = QRect(header.right() - kButtonSize + 1, header.center().y() - kButtonSize / 2 + 2, kButtonSize,
                   kButtonSize);
  g.recycle = g.remove.translated(-kButtonSize - 2, 0);
  return g;
}

int ResultsLayout::rowHeightOf(RowKind kind) { return kind == RowKind::plain ? kPlainRowHeight : kRichRowHeight; }

int ResultsLayout::heightOf(const GroupShape& shape) {
  return kHeaderHeight + rowHeightOf(shape.kind) * shape.members + kBottomPadding;
}

void ResultsLayout::reset(std::vector<GroupShape> shapes) {
  shapes_ = std::move(shapes);
  validTops_ = 0;
}

void ResultsLayout::insertGroups(int first, const std::vector<GroupShape>& shapes) {
  shapes_.insert(shapes_.begin() + first, shapes.begin(), shapes.end());
  staleFrom(first);
}

void ResultsLayout::removeGroups(int first, int count) {
  shapes_.erase(shapes_.begin() + first, shapes_.begin() + first + count);
  staleFrom(first);
}

void ResultsLayout::setShape(int index, GroupShape shape) {
  if (shapes_[index] == shape) return;
  shapes_[index] = shape;
  // Its own top stays right: a new height moves only the cards after it.
  staleFrom(index + 1);
}

void ResultsLayout::settle() const {
  const int n = groupCount();
  // The size is compared too: removing the last cards leaves no stale top but a list that is too
  // long.
  if (validTops_ >= n && static_cast<int>(tops_.size()) == n) return;
  tops_.resize(static_cast<size_t>(n));
  // Two plain groups of 2 files are each 44 + 2 * 52 + 6 = 154 high, so their tops are 12 and 12 +
  // 154 + 10 = 176.
  int y = validTops_ == 0 ? kTopMargin : tops_[validTops_ - 1] + heightOf(shapes_[validTops_ - 1]) + kCardGap;
  for (int i = validTops_; i < n; ++i) {
    tops_[i] = y;
    y += heightOf(shapes_[i]) + kCardGap;
  }
  validTops_ = n;
}

int ResultsLayout::top(int index) const {
  if (index >= validTops_) settle();
  return tops_[index];
}

int ResultsLayout::footerTop() const {
  const int n = groupCount();
  return n == 0 ? kTopMargin : top(n - 1) + heightOf(shapes_[n - 1]) + kCardGap;
}

int ResultsLayout::contentHeight() const { return footerTop() + (footer_ ? kFooterHeight : 0); }

QRect ResultsLayout::cardRect(int index, int width) const {
  return QRect(kSideMargin, top(index), std::max(0, width - 2 * kSideMargin), heightOf(shapes_[index]));
}

QRect ResultsLayout::footerRect(int width) const {
  if (!footer_) return {};
  return QRect(kSideMargin, footerTop(), std::max(0, width - 2 * kSideMargin), kFooterHeight);
}

int ResultsLayout::firstGroupBelow(int y) const {
  // The search reads tops_ directly, so every top must be valid first.
  settle();
  // Cards are sorted by top; find the first whose bottom is below y.
  int lo = 0;
  int hi = groupCount();
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    // A card that ends exactly at y counts as above it: with tops 12 and 176 and height 154, y =
    // 166 gives group 1.
    if (tops_[mid] + heightOf(shapes_[mid]) <= y) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return lo;
}

QRect ResultsLayout::groupHeaderRect(int index, int width) const {
  const QRect card = cardRect(index, width);
  return QRect(card.left() + kCardPadding, card.top(), card.width() - 2 * kCardPadding, kHeaderHeight);
}

QRect ResultsLayout::groupDeleteRect(int index, int width) const {
  return HeaderGeometry::within(groupHeaderRect(index, width)).remove;
}

QRect ResultsLayout::groupRecycleRect(int index, int width) const {
  return HeaderGeometry::within(groupHeaderRect(index, width)).recycle;
}

RowGeometry ResultsLayout::rowGeometry(int group, int file, int width) const {
  const QRect card = cardRect(group, width);
  const int rowH = rowHeightOf(shapes_[group].kind);
  const QRect row(card.left() + 4, card.top() + kHeaderHeight + file * rowH, card.width() - 8, rowH);
  return RowGeometry::within(row, shapes_[group].kind);
}

ResultsHit ResultsLayout::hitTest(QPoint p, int width) const {
  if (footer_ && footerRect(width).contains(p)) return {ResultsHit::footer, -1, -1};
  const int group = firstGroupBelow(p.y());
  // firstGroupBelow() also answers for a point in a gap or side margin; the card's rectangle rules
  // these out.
  if (group >= groupCount() || !cardRect(group, width).contains(p)) return {};
  if (p.y() < top(group) + kHeaderHeight) {
    if (groupRecycleRect(group, width).contains(p)) return {ResultsHit::groupRecycle, group, -1};
    if (groupDeleteRect(group, width).contains(p)) return {ResultsHit::groupDelete, group, -1};
    return {ResultsHit::groupHeader, group, -1};
  }
  const int file = (p.y() - top(group) - kHeaderHeight) / rowHeightOf(shapes_[group].kind);
  // The padding under the last row counts as header: in a plain group of 2, a point 150 pixels
  // below the card's top gives (150 - 44) / 52 = 2, which is past the last row.
  if (file < 0 || file >= shapes_[group].members) return {ResultsHit::groupHeader, group, -1};
  const RowGeometry g = rowGeometry(group, file, width);
  const std::pair<const QRect*, ResultsHit::Kind> parts[] = {
      {&g.checkBox, ResultsHit::checkBox}, {&g.thumbnail, ResultsHit::thumbnail}, {&g.play, ResultsHit::play},
      {&g.view, ResultsHit::view},         {&g.reveal, ResultsHit::reveal},
  };
  for (const auto& [rect, kind] : parts) {
    if (!rect->isEmpty() && rect->contains(p)) return {kind, group, file};
  }
  return {ResultsHit::row, group, file};
}
