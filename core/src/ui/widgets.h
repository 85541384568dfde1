#pragma once
// Small building blocks shared by the program's screens. They only draw: their
// colours come from the current theme (theme.h), their texts from setters that
// the owning screen calls when the language changes. Interface thread only.
#include <QFrame>
#include <QLabel>
#include <QWidget>

#include <optional>

class QVariantAnimation;
class QVBoxLayout;

// A label that cuts its text with an ellipsis instead of growing: at most
// maxLines lines (wrapping anywhere, which suits paths), the last one elided.
class TovrelElidedLabel : public QLabel {
  Q_OBJECT
 public:
  explicit TovrelElidedLabel(const QString& text = QString(), QWidget* parent = nullptr);

  void setMaxLines(int lines);
  int maxLines() const { return maxLines_; }
  // Extra space between letters, in pixels.
  void setLetterSpacing(qreal pixels);
  // The lines as drawn at `width`, for tests and size hints.
  QStringList visibleLines(int width) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont drawingFont() const;

  int maxLines_ = 1;
  qreal letterSpacing_ = 0;
};

// A rounded card in the theme's card colours around one child, with the same
// padding on every side (12 or 16 in the program's screens).
class TovrelCard : public QFrame {
  Q_OBJECT
 public:
  explicit TovrelCard(QWidget* child = nullptr, int padding = 16, QWidget* parent = nullptr);
  // The card's column; callers may add more rows to it.
  QVBoxLayout* contentLayout() const { return layout_; }

 private:
  QVBoxLayout* layout_;
};

// A row: the title in upper case, small, bold and in the primary colour, cut
// with an ellipsis, taking all free width; then an optional trailing widget.
class TovrelSectionHeader : public QWidget {
  Q_OBJECT
 public:
  explicit TovrelSectionHeader(const QString& title, QWidget* trailing = nullptr, QWidget* parent = nullptr);
  void setTitle(const QString& title);
  QString title() const;

 private:
  TovrelElidedLabel* title_;
};

// A column centred in its space: a large icon in the outline colour, a title
// and, only when given, a muted subtitle.
class TovrelEmptyState : public QWidget {
  Q_OBJECT
 public:
  TovrelEmptyState(const QString& iconName, const QString& title, const QString& subtitle = QString(),
                   QWidget* parent = nullptr);
  void setIconName(const QString& iconName);
  void setTitle(const QString& title);
  void setSubtitle(const QString& subtitle);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void renderIcon();

  QString iconName_;
  QLabel* icon_;
  QLabel* title_;
  QLabel* subtitle_;
  QWidget* subtitleGap_;
};

// A thin rounded bar and a muted caption below it. A value from 0 to 1 fills
// the bar; no value shows a segment sliding across for as long as the bar is
// visible.
class TovrelProgressBar : public QWidget {
  Q_OBJECT
 public:
  explicit TovrelProgressBar(std::optional<double> value = std::nullopt, const QString& label = QString(),
                             QWidget* parent = nullptr);
  void setValue(std::optional<double> value);
  std::optional<double> value() const;
  void setLabel(const QString& label);
  QString label() const;
  // True while the sliding segment is being animated.
  bool isAnimating() const;

 private:
  class Bar;
  Bar* bar_;
  TovrelElidedLabel* label_;
};
