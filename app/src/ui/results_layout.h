#pragma once
// Geometry of the results list: where each group card, file row and row
// button sits. A card's height depends only on its member count and kind,
// never on the width or the texts, so the layout is a list of cached integer
// heights: a change costs the cards it touches, and the card tops below it
// are summed again lazily, when someone next asks. Nothing here measures
// text. Interface thread only.
#include "app/src/logic/scan/models.h"

#include <QRect>

#include <algorithm>

#include <vector>

namespace results_geometry {
inline constexpr int kSideMargin = 16;
inline constexpr int kTopMargin = 12;
inline constexpr int kCardGap = 10;
inline constexpr int kCardPadding = 12;
inline constexpr int kHeaderHeight = 44;
inline constexpr int kBottomPadding = 6;
inline constexpr int kPlainRowHeight = 52;
inline constexpr int kRichRowHeight = 66;  // image, audio or video rows: one more line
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

enum class RowKind { plain, image, audio, video };
RowKind rowKindOf(const DuplicateFile& file);
// Rows with a thumbnail and a view button that opens a viewer.
inline bool isViewable(RowKind kind) { return kind == RowKind::image || kind == RowKind::video; }

// The rectangles of one file row.
struct RowGeometry {
  QRect row;
  QRect checkBox;
  QRect thumbnail;  // empty unless an image or video row
  QRect text;
  QRect date;
  QRect play;       // empty unless an audio row
  QRect view;       // empty unless an image or video row
  QRect reveal;

  // The parts of a row drawn at `row` (what rowGeometry gives as `row`).
  static RowGeometry within(const QRect& row, RowKind kind);
};

// The parts of a card's header row drawn at `header`.
struct HeaderGeometry {
  QRect header;
  QRect recycle;
  QRect remove;

  static HeaderGeometry within(const QRect& header);
};

// What the layout needs to know of a group.
struct GroupShape {
  int members = 0;
  RowKind kind = RowKind::plain;  // a group's kind follows its first member

  static GroupShape of(const DuplicateGroup& group);
  bool operator==(const GroupShape&) const = default;
};

class ResultsLayout {
 public:
  void reset(std::vector<GroupShape> shapes);
  void insertGroups(int first, const std::vector<GroupShape>& shapes);
  void removeGroups(int first, int count);
  void setShape(int index, GroupShape shape);
  void setFooter(bool footer) { footer_ = footer; }

  int groupCount() const { return static_cast<int>(shapes_.size()); }
  int memberCount(int group) const { return shapes_[group].members; }
  RowKind kindOf(int group) const { return shapes_[group].kind; }
  int contentHeight() const;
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
  static int heightOf(const GroupShape& shape);
  static int rowHeightOf(RowKind kind);
  // Sums the tops from the first stale card on.
  void settle() const;
  void staleFrom(int index) { validTops_ = std::min(validTops_, index); }
  int top(int index) const;
  int footerTop() const;

  std::vector<GroupShape> shapes_;
  mutable std::vector<int> tops_;
  mutable int validTops_ = 0;  // tops_[i] is right for every i below this
  bool footer_ = false;
};
