#pragma once
// Geometry of the results list: where each group card, file row and row
// button sits, computed from the group list alone so that the list can paint
// and hit-test any part of 100,000 groups without building anything per
// file. Heights depend only on a group's member count and kind, never on the
// width. Interface thread only.
#include "app/src/logic/models.h"

#include <QList>
#include <QRect>

#include <vector>

namespace results_geometry {
inline constexpr int kSideMargin = 16;
inline constexpr int kTopMargin = 12;
inline constexpr int kCardGap = 10;
inline constexpr int kCardPadding = 12;
inline constexpr int kHeaderHeight = 44;
inline constexpr int kBottomPadding = 6;
inline constexpr int kPlainRowHeight = 52;
inline constexpr int kRichRowHeight = 66;  // image or audio rows: one more line
inline constexpr int kFooterHeight = 52;
inline constexpr int kButtonSize = 32;
inline constexpr int kCheckSize = 20;
inline constexpr int kThumbSize = 48;
inline constexpr int kGap = 12;
inline constexpr int kDateWidth = 84;
}  // namespace results_geometry

// What is under a point of the list.
struct ResultsHit {
  enum Kind { none, groupRecycle, groupDelete, groupHeader, checkBox, thumbnail, play, view, reveal, row, footer };
  Kind kind = none;
  int group = -1;
  int file = -1;

  bool operator==(const ResultsHit&) const = default;
};

// The rectangles of one file row.
struct RowGeometry {
  QRect row;
  QRect checkBox;
  QRect thumbnail;  // empty unless an image row
  QRect text;
  QRect date;
  QRect play;       // empty unless an audio row
  QRect view;       // empty unless an image row
  QRect reveal;
};

enum class RowKind { plain, image, audio };
RowKind rowKindOf(const DuplicateFile& file);

class ResultsLayout {
 public:
  // Recomputes every card's place: linear in the number of groups.
  void setGroups(const QList<DuplicateGroup>& groups, bool withFooter);

  int groupCount() const { return static_cast<int>(tops_.size()); }
  int contentHeight() const { return height_; }
  // Card of group `index` at content width `width` (content coordinates).
  QRect cardRect(int index, int width) const;
  QRect footerRect(int width) const;
  bool hasFooter() const { return footer_; }
  // The first group whose card ends below `y`; groupCount() when none.
  int firstGroupBelow(int y) const;

  QRect groupHeaderRect(int index, int width) const;
  QRect groupRecycleRect(int index, int width) const;
  QRect groupDeleteRect(int index, int width) const;
  RowGeometry rowGeometry(int group, int file, int width) const;

  ResultsHit hitTest(QPoint contentPoint, int width) const;

 private:
  int rowTop(int group, int file) const;
  int rowHeight(int group) const { return rowHeights_[group]; }

  std::vector<int> tops_;
  std::vector<int> heights_;
  std::vector<int> rowHeights_;
  std::vector<RowKind> kinds_;
  int height_ = 0;
  bool footer_ = false;
  int footerTop_ = 0;
};
