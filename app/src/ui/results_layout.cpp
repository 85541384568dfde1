#include "app/src/ui/results_layout.h"

#include <algorithm>

using namespace results_geometry;

RowKind rowKindOf(const DuplicateFile& file) {
  if (std::holds_alternative<ImageFileInfo>(file.info.value())) return RowKind::image;
  if (std::holds_alternative<AudioFileInfo>(file.info.value())) return RowKind::audio;
  return RowKind::plain;
}

void ResultsLayout::setGroups(const QList<DuplicateGroup>& groups, bool withFooter) {
  const size_t n = static_cast<size_t>(groups.size());
  tops_.resize(n);
  heights_.resize(n);
  rowHeights_.resize(n);
  kinds_.resize(n);
  int y = kTopMargin;
  for (size_t i = 0; i < n; ++i) {
    const DuplicateGroup& group = groups[static_cast<qsizetype>(i)];
    // A group's kind follows its first member: every member of a group comes
    // from the same engine.
    const RowKind kind = group.files.isEmpty() ? RowKind::plain : rowKindOf(group.files.front());
    const int rowH = kind == RowKind::plain ? kPlainRowHeight : kRichRowHeight;
    const int h = kHeaderHeight + rowH * static_cast<int>(group.files.size()) + kBottomPadding;
    tops_[i] = y;
    heights_[i] = h;
    rowHeights_[i] = rowH;
    kinds_[i] = kind;
    y += h + kCardGap;
  }
  footer_ = withFooter;
  footerTop_ = y;
  height_ = y + (withFooter ? kFooterHeight : 0);
}

QRect ResultsLayout::cardRect(int index, int width) const {
  return QRect(kSideMargin, tops_[index], std::max(0, width - 2 * kSideMargin), heights_[index]);
}

QRect ResultsLayout::footerRect(int width) const {
  if (!footer_) return {};
  return QRect(kSideMargin, footerTop_, std::max(0, width - 2 * kSideMargin), kFooterHeight);
}

int ResultsLayout::firstGroupBelow(int y) const {
  // Cards are sorted by top; find the first whose bottom is below y.
  int lo = 0;
  int hi = groupCount();
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (tops_[mid] + heights_[mid] <= y) {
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
  const QRect header = groupHeaderRect(index, width);
  return QRect(header.right() - kButtonSize + 1, header.center().y() - kButtonSize / 2 + 2, kButtonSize, kButtonSize);
}

QRect ResultsLayout::groupRecycleRect(int index, int width) const {
  return groupDeleteRect(index, width).translated(-kButtonSize - 2, 0);
}

int ResultsLayout::rowTop(int group, int file) const {
  return tops_[group] + kHeaderHeight + file * rowHeights_[group];
}

RowGeometry ResultsLayout::rowGeometry(int group, int file, int width) const {
  const QRect card = cardRect(group, width);
  const RowKind kind = kinds_[group];
  RowGeometry g;
  g.row = QRect(card.left() + 4, rowTop(group, file), card.width() - 8, rowHeights_[group]);
  const int left = card.left() + kCardPadding;
  const int right = card.right() - kCardPadding + 1;
  const int mid = g.row.center().y();
  g.checkBox = QRect(left, mid - kCheckSize / 2, kCheckSize, kCheckSize);
  int x = g.checkBox.right() + 1 + kGap;
  if (kind == RowKind::image) {
    g.thumbnail = QRect(x, mid - kThumbSize / 2, kThumbSize, kThumbSize);
    x = g.thumbnail.right() + 1 + kGap;
  }
  int r = right;
  const auto takeButton = [&](QRect& slot) {
    slot = QRect(r - kButtonSize, mid - kButtonSize / 2, kButtonSize, kButtonSize);
    r -= kButtonSize + 2;
  };
  takeButton(g.reveal);
  if (kind == RowKind::image) takeButton(g.view);
  if (kind == RowKind::audio) takeButton(g.play);
  r -= 6;
  g.date = QRect(r - kDateWidth, g.row.top(), kDateWidth, g.row.height());
  r = g.date.left() - kGap;
  g.text = QRect(x, g.row.top() + 6, std::max(0, r - x), g.row.height() - 12);
  return g;
}

ResultsHit ResultsLayout::hitTest(QPoint p, int width) const {
  if (footer_ && footerRect(width).contains(p)) return {ResultsHit::footer, -1, -1};
  const int group = firstGroupBelow(p.y());
  if (group >= groupCount() || !cardRect(group, width).contains(p)) return {};
  if (p.y() < tops_[group] + kHeaderHeight) {
    if (groupRecycleRect(group, width).contains(p)) return {ResultsHit::groupRecycle, group, -1};
    if (groupDeleteRect(group, width).contains(p)) return {ResultsHit::groupDelete, group, -1};
    return {ResultsHit::groupHeader, group, -1};
  }
  const int file = (p.y() - tops_[group] - kHeaderHeight) / rowHeights_[group];
  const int files = (heights_[group] - kHeaderHeight - kBottomPadding) / rowHeights_[group];
  if (file < 0 || file >= files) return {ResultsHit::groupHeader, group, -1};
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
