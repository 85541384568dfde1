#pragma once
// The scrolling list of group cards. It paints only the cards in view and
// hit-tests the rest from ResultsLayout, so 100,000 groups cost one integer
// array, not widgets. Thumbnail tiles exist only for image rows near the
// view; each is keyed by group key and path, so a row keeps its tile (and a
// load in progress) when groups grow, move or are re-sorted.
//
// The list only draws: clicks become signals that the results area turns
// into selection changes and actions. Interface thread only.
#include "app/src/logic/models.h"
#include "app/src/ui/results_layout.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QPixmap>
#include <QSet>
#include <QList>
#include <QString>
#include <QTimer>

#include <memory>
#include <optional>

class AppStrings;
class ImageThumbnail;
class ResultsAreaState;
class ThumbnailLoader;

class ResultsList : public QAbstractScrollArea {
  Q_OBJECT
 public:
  ResultsList(const ResultsAreaState& selection, ThumbnailLoader& thumbnails, QWidget* parent = nullptr);
  ~ResultsList() override;

  // A new group list; `running` adds the streaming footer. Keeps the scroll
  // position and the tiles of rows still listed.
  void setGroups(const QList<DuplicateGroup>& groups, bool running);
  // Why a removal kept a file, by path; drawn in place of the row's folder.
  void setKeptReasons(const QHash<QString, QString>& reasons);
  void setStrings(const AppStrings& strings);
  void setPlayingPath(const std::optional<QString>& path);
  // Selection changed: repaint.
  void refresh();

  const ResultsLayout& layout() const { return layout_; }
  const QList<DuplicateGroup>& groups() const { return groups_; }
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
  const ResultsAreaState& selection() const { return selection_; }
  const AppStrings* strings() const { return strings_; }

 Q_SIGNALS:
  void toggleRequested(const QString& key, const QString& path, bool selected);
  void viewRequested(int group, int file);
  void playRequested(const QString& path);
  void revealRequested(const QString& path);
  void deleteRequested(const QString& key, bool toRecycleBin);
  // Keyboard: Delete / Shift+Delete on the ticked files of every group, and
  // Ctrl+A for "Select copies".
  void deleteTickedRequested(bool toRecycleBin);
  void selectCopiesRequested();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  bool viewportEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void updateScrollRange();
  void paintCard(QPainter& painter, int group, int width);
  void paintRow(QPainter& painter, int group, int file, int width);
  void paintFooter(QPainter& painter, int width);
  const QPixmap& icon(const QString& name, const QColor& color, int size) const;
  void paintIconButton(QPainter& painter, const QRect& rect, const QString& icon, const QColor& color, bool enabled,
                       bool hovered);
  ImageThumbnail* tile(const QString& key, const QString& path);
  void dropUnusedTiles();
  QString tooltipAt(QPoint viewportPoint) const;
  void activate(const ResultsHit& hit);
  void moveCurrent(int key);
  void ensureVisible(int group, int file);

  const ResultsAreaState& selection_;
  ThumbnailLoader& thumbnails_;
  const AppStrings* strings_ = nullptr;
  QHash<QString, QString> keptReasons_;
  QList<DuplicateGroup> groups_;
  ResultsLayout layout_;
  bool running_ = false;
  std::optional<QString> playing_;
  QHash<QString, ImageThumbnail*> tiles_;
  QSet<QString> tilesUsed_;
  mutable QHash<QString, QPixmap> icons_;
  // The keyboard's row, by group key and path so that it survives re-sorting.
  std::optional<std::pair<QString, QString>> current_;
  ResultsHit hover_;
  ResultsHit pressed_;
  QTimer spinner_;
  int spinAngle_ = 0;
  bool needsSpin_ = false;
};
