#pragma once
// Paints the results list's items in the program's look: a group's header
// row (copy icon, "n identical files · size each", the wasted size, the two
// bin buttons) and a member's row (tick, thumbnail, name with the "original"
// badge, folder or the reason a removal kept it, the image or tag line, the
// date, the row's buttons, hover and focus ring). The card behind a group and
// the streaming footer are painted for the view by paintCard and paintFooter.
//
// Everything it draws comes from the model's roles and the item's rectangle;
// the view supplies the thumbnail tiles, which button the mouse is over and
// the spinner's angle. Texts are measured only for the rows painted.
// Interface thread only.
#include "app/src/ui/results_layout.h"

#include <QAbstractItemDelegate>
#include <QHash>
#include <QPixmap>

class ImageThumbnail;

// What the view tells the delegate beyond the model.
class ResultsPaintContext {
 public:
  virtual ~ResultsPaintContext() = default;
  // The tile of an image row being painted (made on demand).
  virtual ImageThumbnail* tileFor(const QString& key, const QString& path) = 0;
  virtual ResultsHit hover() const = 0;
  virtual int spinAngle() const = 0;
  // A painted tile is still loading: keep the spinner turning.
  virtual void noteSpinning() = 0;
};

class ResultsDelegate : public QAbstractItemDelegate {
  Q_OBJECT
 public:
  ResultsDelegate(ResultsPaintContext& context, QObject* parent = nullptr);

  // Group indexes at their header rectangle, member indexes at their row's.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  void paintCard(QPainter* painter, const QRect& card) const;
  void paintFooter(QPainter* painter, const QRect& footer, const QFont& font, const QString& text) const;

 private:
  void paintHeader(QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
  void paintRow(QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
  const QPixmap& icon(const QString& name, const QColor& color, int size, qreal ratio) const;
  void paintIconButton(QPainter& painter, const QRect& rect, const QString& icon, const QColor& color, bool enabled,
                       bool hovered, qreal ratio) const;

  ResultsPaintContext& context_;
  mutable QHash<QString, QPixmap> icons_;
};
