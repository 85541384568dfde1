#pragma once
// The brand badge: a rounded square with a diagonal gradient from the theme's
// primary to its tertiary colour and a bold "T" in the on-primary colour.
// Interface thread only.
#include <QWidget>

class TovrelLogo : public QWidget {
  Q_OBJECT
 public:
  explicit TovrelLogo(int size = 26, QWidget* parent = nullptr);
  int badgeSize() const { return size_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int size_;
};
