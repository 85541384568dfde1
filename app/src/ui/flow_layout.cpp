/*
 * Breaks the visible items into rows by their size hints and places each row against the right
 * edge. One routine, arrange(), serves both measuring and placing, so the height reported for a
 * width matches the rows that setGeometry() then produces at that width.
 */
#include "app/src/ui/flow_layout.h"

#include <QWidget>

#include <algorithm>

FlowLayout::FlowLayout(QWidget* parent, int spacing) : QLayout(parent) {
  setSpacing(spacing);
  setContentsMargins(0, 0, 0, 0);
}

// QLayout leaves its items to the subclass, so whatever is still held is deleted here.
FlowLayout::~FlowLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void FlowLayout::addItem(QLayoutItem* item) { items_.append(item); }

QLayoutItem* FlowLayout::takeAt(int index) {
  if (index < 0 || index >= items_.size()) return nullptr;
  return items_.takeAt(index);
}

int FlowLayout::heightForWidth(int width) const { return arrange(QRect(0, 0, width, 0), true); }

// The preferred size is a single row: widths 40 and 30 with spacing 4 ask for 74 plus margins.
QSize FlowLayout::sizeHint() const {
  int width = 0;
  int height = 0;
  for (QLayoutItem* item : items_) {
    if (item->isEmpty()) continue;
    if (width > 0) width += spacing();
    width += item->sizeHint().width();
    height = std::max(height, item->sizeHint().height());
  }
  const QMargins m = contentsMargins();
  return QSize(width + m.left() + m.right(), height + m.top() + m.bottom());
}

QSize FlowLayout::minimumSize() const {
  QSize size;
  for (QLayoutItem* item : items_) {
    if (!item->isEmpty()) size = size.expandedTo(item->sizeHint());
  }
  const QMargins m = contentsMargins();
  return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void FlowLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  arrange(rect, false);
}

int FlowLayout::arrange(const QRect& rect, bool measureOnly) const {
  const QRect area = rect.marginsRemoved(contentsMargins());
  struct Row {
    QList<QLayoutItem*> items;
    int width = 0;
    int height = 0;
  };
  // Starting with one empty row keeps back() valid; if no item is visible, the row is skipped
  // below and only the margins count.
  QList<Row> rows(1);
  for (QLayoutItem* item : items_) {
    if (item->isEmpty()) continue;
    const QSize hint = item->sizeHint();
    Row* row = &rows.back();
    const int widthWith = row->items.isEmpty() ? hint.width() : row->width + spacing() + hint.width();
    // An item wider than the area still gets a row of its own. In a width of 100 with spacing 4,
    // items of 40, 40 and 30 reach 84, then 118, so the third wraps.
    if (!row->items.isEmpty() && widthWith > area.width()) {
      rows.append(Row{});
      // Appending may move the rows in memory, so the pointer is taken again.
      row = &rows.back();
    }
    row->width = row->items.isEmpty() ? hint.width() : row->width + spacing() + hint.width();
    row->height = std::max(row->height, hint.height());
    row->items.append(item);
  }

  int y = area.top();
  for (const Row& row : rows) {
    if (row.items.isEmpty()) continue;
    if (!measureOnly) {
      int x = area.left() + std::max(0, area.width() - row.width);
      for (QLayoutItem* item : row.items) {
        const QSize hint = item->sizeHint();
        item->setGeometry(QRect(QPoint(x, y + (row.height - hint.height()) / 2), hint));
        x += hint.width() + spacing();
      }
    }
    y += row.height + spacing();
  }
  // Each row added a spacing after itself, and the last one is taken back: two rows of 20 with
  // spacing 4 give 48 - 4 = 44.
  const int used = y - area.top() - (y > area.top() ? spacing() : 0);
  const QMargins m = contentsMargins();
  return used + m.top() + m.bottom();
}
