/*
 * Names the existing buttons once at construction, then follows tooltip changes through an event
 * filter on the application object.
 */
#include "core/src/ui/accessible_names.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>

AccessibleNames::AccessibleNames(QObject* parent) : QObject(parent) {
  QCoreApplication::instance()->installEventFilter(this);
  // Buttons made before this watch began.
  for (QWidget* widget : QApplication::allWidgets()) {
    auto* button = qobject_cast<QAbstractButton*>(widget);
    if (button && button->text().isEmpty() && !button->toolTip().isEmpty()) {
      button->setAccessibleName(button->toolTip());
    }
  }
}

bool AccessibleNames::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ToolTipChange) {
    auto* button = qobject_cast<QAbstractButton*>(watched);
    if (button && button->text().isEmpty()) button->setAccessibleName(button->toolTip());
  }
  // false lets the event go on to the widget; the filter only listens.
  return false;
}
