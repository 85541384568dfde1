#pragma once
// The scrolling list of group cards: an item view over ResultsModel that
// places groups and members with ResultsLayout and paints them with
// ResultsDelegate. Layout is a list of cached card heights updated from the
// model's row signals, so a change costs the rows it touches and a redraw the
// cards in view, whatever the length of the list. Thumbnail tiles exist only
// for image rows near the view; each is keyed by group key and path, so a row
// keeps its tile (and a load in progress) when groups grow, move or are
// re-sorted.
//
// The list only draws and reports: clicks and keys become signals (ticks go
// through the model's setData) that the results area turns into selection
// changes and actions. A click on a row makes it the keyboard's row; only its
// check box (or Space) ticks it. Interface thread only.
#include "app/src/ui/results_delegate.h"
#include "app/src/ui/results_layout.h"

#include <QAbstractItemView>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QTimer>

#include <optional>

class AppStrings;
class ImageThumbnail;
class ResultsModel;
class ThumbnailLoader;

class ResultsList : public QAbstractItemView, private ResultsPaintContext {
  Q_OBJECT
 public:
  explicit ResultsList(ThumbnailLoader& thumbnails, QWidget* parent = nullptr);
  ~ResultsList() override;

  // Takes a ResultsModel (anything else is refused).
  void setModel(QAbstractItemModel* model) override;
  ResultsModel* resultsModel() const { return model_; }
  // `running` adds the streaming footer.
  void setRunning(bool running);
  void setStrings(const AppStrings& strings);

  const ResultsLayout& layout() const { return layout_; }
  const QList<DuplicateGroup>& groups() const;
  // Whether the list shows a scan still running (the streaming footer).
  bool isRunning() const { return running_; }
  ResultsHit hitAt(QPoint viewportPoint) const;
  // Tiles currently alive, by "key|path".
  int tileCount() const { return static_cast<int>(tiles_.size()); }
  const ImageThumbnail* tileFor(const QString& key, const QString& path) const;

  // The row the keyboard acts on, as (group, file) indexes; nothing in an
  // empty list. It follows its file when groups grow or are re-sorted.
  std::optional<std::pair<int, int>> currentRow() const;
  void setCurrentRow(int group, int file);
  // Space: ticks or unticks the keyboard's row.
  void toggleCurrent();

  QRect visualRect(const QModelIndex& index) const override;
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
  QModelIndex indexAt(const QPoint& point) const override;
  void reset() override;
  void doItemsLayout() override;

 Q_SIGNALS:
  void viewRequested(int group, int file);
  void playRequested(const QString& path);
  void revealRequested(const QString& path);
  void deleteRequested(const QString& key, bool toRecycleBin);
  // Keyboard: Delete / Shift+Delete on the ticked files of every group,
  // Ctrl+A for "Select copies", Ctrl+Shift+A for the copies of the focused
  // row's group alone, and the menu key (or Shift+F10, or a right click on
  // a card) for the menu of that group and row (`path`; empty on a card's
  // header), to be shown at `where` (global).
  void deleteTickedRequested(bool toRecycleBin);
  void selectCopiesRequested();
  void selectGroupCopiesRequested(const QString& key);
  void keepMenuRequested(const QString& key, const QString& path, const QPoint& where);

 protected:
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  int horizontalOffset() const override { return 0; }
  int verticalOffset() const override;
  bool isIndexHidden(const QModelIndex&) const override { return false; }
  void setSelection(const QRect&, QItemSelectionModel::SelectionFlags) override {}
  QRegion visualRegionForSelection(const QItemSelection&) const override { return {}; }
  void updateGeometries() override;
  void rowsInserted(const QModelIndex& parent, int start, int end) override;
  void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                   const QList<int>& roles = QList<int>()) override;

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  bool viewportEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // ResultsPaintContext
  ImageThumbnail* tileFor(const QString& key, const QString& path) override;
  ResultsHit hover() const override { return hover_; }
  int spinAngle() const override { return spinAngle_; }
  void noteSpinning() override { needsSpin_ = true; }

  void onRowsRemoved(const QModelIndex& parent, int first, int last);
  void updateScrollRange();
  QStyleOptionViewItem itemOption(const QRect& rect) const;
  void dropUnusedTiles();
  QString tooltipAt(QPoint viewportPoint) const;
  void activate(const ResultsHit& hit);
  void moveCurrent(int key);
  void ensureVisible(int group, int file);

  ThumbnailLoader& thumbnails_;
  ResultsModel* model_ = nullptr;
  ResultsDelegate* delegate_;
  const AppStrings* strings_ = nullptr;
  ResultsLayout layout_;
  bool running_ = false;
  QHash<QString, ImageThumbnail*> tiles_;
  QSet<QString> tilesUsed_;
  // The keyboard's row, by group key and path so that it survives re-sorting.
  std::optional<std::pair<QString, QString>> current_;
  ResultsHit hover_;
  ResultsHit pressed_;
  QTimer spinner_;
  int spinAngle_ = 0;
  bool needsSpin_ = false;
};
