/*
 * Sets up a viewer dialog's translucency, style and layout, fits it to its parent's window and
 * paints its backdrop.
 */
#include "app/src/ui/viewer_chrome.h"

#include <QDialog>
#include <QPainter>
#include <QVBoxLayout>

const QColor kViewerText(255, 255, 255, 235);

QVBoxLayout* dressAsViewer(QDialog* dialog) {
  // Lets the backdrop's alpha blend with what lies behind the dialog.
  dialog->setAttribute(Qt::WA_TranslucentBackground);
  dialog->setModal(true);
  dialog->setStyleSheet(QStringLiteral("QDialog { background: transparent; }"
                                       "QToolButton { border-radius: 18px; padding: 6px; }"
                                       "QToolButton:hover { background: rgba(255,255,255,30); }"));
  auto* column = new QVBoxLayout(dialog);
  column->setContentsMargins(16, 12, 16, 16);
  column->setSpacing(12);
  return column;
}

void coverOpeningWindow(QWidget* viewer) {
  // A viewer without a parent keeps its own geometry.
  if (QWidget* window = viewer->parentWidget() ? viewer->parentWidget()->window() : nullptr) {
    viewer->setGeometry(window->geometry());
  }
}

void paintViewerBackdrop(QWidget* viewer) {
  QPainter painter(viewer);
  painter.fillRect(viewer->rect(), QColor(0, 0, 0, qRound(0.87 * 255)));
  // The alphas 222 and 235 stack, leaving about 1 % of what is behind visible.
  painter.fillRect(viewer->rect(), QColor(0, 0, 0, qRound(0.92 * 255)));
}
