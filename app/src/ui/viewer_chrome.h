#pragma once
// The look the full-window viewers (pictures, video frames) share: a dark
// backdrop over the window they open from, light text and round buttons.
// Interface thread only.
#include <QColor>

class QDialog;
class QVBoxLayout;
class QWidget;

extern const QColor kViewerText;

// Makes `dialog` a modal, see-through viewer and gives it its column layout.
QVBoxLayout* dressAsViewer(QDialog* dialog);
// Covers the window the viewer was opened from; call as it is shown.
void coverOpeningWindow(QWidget* viewer);
// The backdrop: the window dimmed, then the viewer's own black.
void paintViewerBackdrop(QWidget* viewer);
