#pragma once
// Icon-only buttons say what they do: a button without text takes its
// tooltip (which every such button has, in the current language) as its
// accessible name, and keeps it up to date when the tooltip changes.
// Interface thread only.
#include <QObject>

class AccessibleNames : public QObject {
  Q_OBJECT
 public:
  // Watches every widget of the application.
  explicit AccessibleNames(QObject* parent = nullptr);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};
