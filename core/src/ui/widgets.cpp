/*
 * Lays out and paints small widgets in the theme's colours. The label breaks its text in one
 * routine that serves both its height for a width and its painting, so a change to the breaking
 * reaches both. The composite widgets place their children in a layout first and then fill them
 * through their own setters, some of which hide an empty part. The progress bar keeps its value in
 * an inner widget, whose animation runs only while there is no value and the bar is visible.
 */
#include "core/src/ui/widgets.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "core/src/ui/icons.h"
#include "core/src/ui/theme.h"

// ---------------------------------------------------------------------------
// TovrelElidedLabel

TovrelElidedLabel::TovrelElidedLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  setTextFormat(Qt::PlainText);
}

void TovrelElidedLabel::setMaxLines(int lines) {
  // At least 1, because visibleLines() waits for the count to reach maxLines_ - 1: with 0 that
  // would be -1, never reached, and the text would go uncut.
  maxLines_ = qMax(1, lines);
  updateGeometry();
  update();
}

void TovrelElidedLabel::setLetterSpacing(qreal pixels) {
  letterSpacing_ = pixels;
  updateGeometry();
  update();
}

// Measuring and painting both take their font from here; measuring with plain font() would ignore
// the letter spacing and cut the text at the wrong place.
QFont TovrelElidedLabel::drawingFont() const {
  QFont f = font();
  if (letterSpacing_ != 0) f.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing_);
  return f;
}

// QTextLayout finds the breaks, and the last allowed line takes all the remaining text and elides
// it. With maxLines_ 2 and a first break at character 10, the first pass stores characters 0 to 9
// and the second elides everything from 10 on.
QStringList TovrelElidedLabel::visibleLines(int width) const {
  const QString full = text();
  const QFont f = drawingFont();
  const QFontMetrics metrics(f);
  if (width <= 0 || full.isEmpty()) return {};

  QStringList lines;
  QTextLayout layout(full, f);
  QTextOption option;
  option.setWrapMode(maxLines_ > 1 ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  for (;;) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    // The width must be set before textLength() is read: it decides where this line ends and so
    // where the next one starts.
    line.setLineWidth(width);
    if (lines.size() == maxLines_ - 1) {
      // Last allowed line: whatever is left, cut to fit.
      lines << metrics.elidedText(full.mid(line.textStart()), Qt::ElideRight, width);
      break;
    }
    lines << full.mid(line.textStart(), line.textLength());
  }
  layout.endLayout();
  return lines;
}

int TovrelElidedLabel::heightForWidth(int width) const {
  // Empty text has no visible lines but still takes the height of one.
  const int lineCount = qMax<qsizetype>(1, visibleLines(width).size());
  const QMargins m = contentsMargins();
  return lineCount * QFontMetrics(drawingFont()).height() + m.top() + m.bottom();
}

QSize TovrelElidedLabel::sizeHint() const {
  const QFontMetrics metrics(drawingFont());
  const QMargins m = contentsMargins();
  // The width of the whole text on one line, whatever maxLines_ is; heightForWidth() gives the
  // height once the layout settles on a narrower width.
  return QSize(metrics.horizontalAdvance(text()) + m.left() + m.right() + 1, metrics.height() + m.top() + m.bottom());
}

QSize TovrelElidedLabel::minimumSizeHint() const {
  const QFontMetrics metrics(drawingFont());
  const QMargins m = contentsMargins();
  // A layout may squeeze the label down to a lone ellipsis. QLabel's own minimum for unwrapped
  // text is the full text width, which would prevent any cutting.
  return QSize(metrics.horizontalAdvance(QStringLiteral("…")) + m.left() + m.right(),
               metrics.height() + m.top() + m.bottom());
}

void TovrelElidedLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setFont(drawingFont());
  // An enabled label uses the Active colours even in a window without focus, so its text doesn't
  // change when the window is deactivated.
  painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
  const QRect area = contentsRect();
  const int lineHeight = QFontMetrics(drawingFont()).height();
  const QStringList lines = visibleLines(area.width());
  const int blockHeight = static_cast<int>(lines.size()) * lineHeight;
  int y = area.top();
  // Centres the lines as one block: two lines of 15 in an area 40 high start 5 below its top.
  if (alignment() & Qt::AlignVCenter) y += (area.height() - blockHeight) / 2;
  const Qt::Alignment horizontal = alignment() & Qt::AlignHorizontal_Mask;
  for (const QString& line : lines) {
    painter.drawText(QRect(area.left(), y, area.width(), lineHeight), horizontal | Qt::AlignVCenter, line);
    y += lineHeight;
  }
}

// ---------------------------------------------------------------------------
// TovrelCard

TovrelCard::TovrelCard(QWidget* child, int padding, QWidget* parent) : QFrame(parent) {
  setProperty("tovrelRole", QStringLiteral("card"));
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(padding, padding, padding, padding);
  layout_->setSpacing(8);
  // The layout makes the card the child's parent, and so its owner. Without a child the column
  // starts empty.
  if (child) layout_->addWidget(child);
}

// ---------------------------------------------------------------------------
// TovrelSectionHeader

TovrelSectionHeader::TovrelSectionHeader(const QString& title, QWidget* trailing, QWidget* parent)
    : QWidget(parent), title_(new TovrelElidedLabel) {
  title_->setProperty("tovrelRole", QStringLiteral("sectionTitle"));
  title_->setLetterSpacing(0.8);
  title_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  // Only the title has a stretch factor, so the trailing widget keeps its own width and the title
  // is what gets cut.
  row->addWidget(title_, 1);
  if (trailing) row->addWidget(trailing);
  setTitle(title);
}

// The upper-case text is the only copy kept: after setTitle("Folders"), title() returns "FOLDERS".
void TovrelSectionHeader::setTitle(const QString& title) { title_->setText(title.toUpper()); }

QString TovrelSectionHeader::title() const { return title_->text(); }

// ---------------------------------------------------------------------------
// TovrelEmptyState

namespace {
constexpr int kEmptyIconSize = 56;
}

TovrelEmptyState::TovrelEmptyState(const QString& iconName, const QString& title, const QString& subtitle,
                                   QWidget* parent)
    : QWidget(parent),
      iconName_(iconName),
      icon_(new QLabel),
      title_(new QLabel),
      subtitle_(new QLabel),
      subtitleGap_(new QWidget) {
  icon_->setAlignment(Qt::AlignCenter);
  icon_->setFixedSize(kEmptyIconSize, kEmptyIconSize);
  for (QLabel* label : {title_, subtitle_}) {
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
  }
  setTextStyle(title_, TovrelTextStyle::titleMedium);
  setTextStyle(subtitle_, TovrelTextStyle::bodyMedium, TovrelTextTone::muted);
  // The gap is a widget, not layout spacing, so that setSubtitle() can hide it together with the
  // subtitle.
  subtitleGap_->setFixedHeight(6);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(0);
  // This stretch and the equal one at the end share the free height, which centres the rows
  // between them.
  column->addStretch(1);
  column->addWidget(icon_, 0, Qt::AlignHCenter);
  column->addSpacing(16);
  column->addWidget(title_);
  column->addWidget(subtitleGap_);
  column->addWidget(subtitle_);
  column->addStretch(1);

  renderIcon();
  setTitle(title);
  // Must come after the labels are in the column: showing a label that has no parent yet would
  // open it as a separate window.
  setSubtitle(subtitle);
}

void TovrelEmptyState::setIconName(const QString& iconName) {
  iconName_ = iconName;
  renderIcon();
}

void TovrelEmptyState::setTitle(const QString& title) { title_->setText(title); }

void TovrelEmptyState::setSubtitle(const QString& subtitle) {
  subtitle_->setText(subtitle);
  // Hidden widgets take no room in the layout, so a lone title and icon are centred without a
  // blank strip below.
  subtitle_->setVisible(!subtitle.isEmpty());
  subtitleGap_->setVisible(!subtitle.isEmpty());
}

void TovrelEmptyState::changeEvent(QEvent* event) {
  // The icon's colour is fixed in its pixmap when rendered, so a new palette or style needs a new
  // pixmap.
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) renderIcon();
  QWidget::changeEvent(event);
}

void TovrelEmptyState::renderIcon() {
  icon_->setPixmap(
      materialPixmap(iconName_, currentTheme().colors().outline, kEmptyIconSize, devicePixelRatioF()));
}

// ---------------------------------------------------------------------------
// TovrelProgressBar

class TovrelProgressBar::Bar : public QWidget {
 public:
  Bar() {
    setFixedHeight(6);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    slide_ = new QVariantAnimation(this);
    slide_->setStartValue(0.0);
    slide_->setEndValue(1.0);
    slide_->setDuration(1600);
    slide_->setLoopCount(-1);
    // The animation only asks for repaints; paintEvent() reads its current value itself.
    connect(slide_, &QVariantAnimation::valueChanged, this, [this] { update(); });
  }

  void setValue(std::optional<double> value) {
    // Out-of-range values are clamped before they are stored, so 1.7 is drawn, and returned by
    // value(), as 1.0. No value stays no value.
    if (value) value = qBound(0.0, *value, 1.0);
    value_ = value;
    syncAnimation();
    update();
  }
  std::optional<double> value() const { return value_; }
  bool isAnimating() const { return slide_->state() == QAbstractAnimation::Running; }

 protected:
  // Qt has already updated isVisible() when these two events arrive, so syncAnimation() sees the
  // new state.
  void showEvent(QShowEvent*) override { syncAnimation(); }
  void hideEvent(QHideEvent*) override { syncAnimation(); }

  void paintEvent(QPaintEvent*) override {
    const TovrelColorScheme& colors = currentTheme().colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF track = rect();
    // At the fixed height of 6 this gives 3, which makes the ends half circles.
    const qreal radius = qMin<qreal>(4.0, track.height() / 2);
    painter.setBrush(colors.surfaceContainerHighest);
    painter.drawRoundedRect(track, radius, radius);

    QRectF fill;
    if (value_) {
      fill = QRectF(track.left(), track.top(), track.width() * *value_, track.height());
    } else {
      // A segment a third of the track wide enters on the left and leaves on
      // the right; the track clips it.
      const qreal segment = track.width() / 3;
      const qreal phase = slide_->currentValue().toDouble();
      // With a track 300 wide the segment is 100 wide, and its left edge goes from -100 through
      // 100 at half time to 300. It is out of sight at both ends, so the jump when the loop
      // restarts doesn't show.
      fill = QRectF(track.left() - segment + phase * (track.width() + segment), track.top(), segment,
                    track.height());
    }
    if (fill.width() <= 0) return;
    QPainterPath clip;
    clip.addRoundedRect(track, radius, radius);
    // A fill only a few pixels wide can't follow the track's round end by its own corners, so the
    // clip does it.
    painter.setClipPath(clip);
    painter.setBrush(colors.primary);
    painter.drawRoundedRect(fill, radius, radius);
  }

 private:
  // Run after each change of value or visibility. It acts only when the wanted state differs from
  // the current one, so setting no value again leaves the segment where it is, and a hidden bar
  // causes no timer work.
  void syncAnimation() {
    const bool wanted = !value_ && isVisible();
    if (wanted && !isAnimating()) slide_->start();
    if (!wanted && isAnimating()) slide_->stop();
  }

  std::optional<double> value_;
  QVariantAnimation* slide_;
};

TovrelProgressBar::TovrelProgressBar(std::optional<double> value, const QString& label, QWidget* parent)
    : QWidget(parent), bar_(new Bar), label_(new TovrelElidedLabel) {
  setTextStyle(label_, TovrelTextStyle::bodySmall, TovrelTextTone::muted);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  column->addWidget(bar_);
  column->addWidget(label_);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // Both setters run once the children are in the column, since setLabel() may show the caption,
  // which needs its parent by then.
  setValue(value);
  setLabel(label);
}

void TovrelProgressBar::setValue(std::optional<double> value) { bar_->setValue(value); }
std::optional<double> TovrelProgressBar::value() const { return bar_->value(); }
void TovrelProgressBar::setLabel(const QString& label) {
  label_->setText(label);
  // Hiding an empty caption also removes the column's spacing above it, leaving just the bar.
  label_->setVisible(!label.isEmpty());
}
QString TovrelProgressBar::label() const { return label_->text(); }
bool TovrelProgressBar::isAnimating() const { return bar_->isAnimating(); }
