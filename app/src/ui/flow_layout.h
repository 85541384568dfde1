#pragma once
// A row of widgets that wraps onto further rows, each row pushed to the
// right, when the width runs out; no item is ever squeezed below its size
// hint. Its minimum width is that of the widest item, and its height follows
// the width (height-for-width). Interface thread only.
#include <QLayout>
#include <QList>

class FlowLayout : public QLayout {
 public:
  explicit FlowLayout(QWidget* parent = nullptr, int spacing = 4);
  ~FlowLayout() override;

  void addItem(QLayoutItem* item) override;
  int count() const override { return static_cast<int>(items_.size()); }
  QLayoutItem* itemAt(int index) const override { return items_.value(index); }
  QLayoutItem* takeAt(int index) override;

  Qt::Orientations expandingDirections() const override { return {}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  void setGeometry(const QRect& rect) override;

 private:
  // Lays the visible items out in `rect` (moving them unless `measureOnly`)
  // and returns the height used, margins included.
  int arrange(const QRect& rect, bool measureOnly) const;

  QList<QLayoutItem*> items_;
};
