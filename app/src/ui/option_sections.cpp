/*
 * Builds the option panel of each scan mode and keeps it in step with the option controllers. A
 * user's pick goes to a controller's set(); the controller's changed signal, joined by follow(),
 * leads through redraw() to refresh(), which writes the stored values back into the widgets
 * without setting the controllers again. Sections are made when their mode is first needed, share
 * one grid cell and are swapped by showMode(), at once or with a cross-fade. A section stays blank
 * until setStrings() has given it its texts.
 */
#include "app/src/ui/option_sections.h"

#include "app/src/di/option_controllers.h"
#include "app/src/l10n/app_strings.h"
#include "core/src/ui/icons.h"
#include "core/src/ui/theme.h"
#include "core/src/ui/widgets.h"

#include <QComboBox>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QToolTip>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kRowGap = 6;
constexpr int kGroupGap = 14;
constexpr int kSmallIcon = 18;

// Fills `box` with the labels of `choices` and selects `current`. A current
// value that is not among the choices (a hand-edited setting) is listed last
// so the drop-down still tells the truth.
template <class Choices, class T, class Label>
void fillChoices(QComboBox* box, const Choices& choices, const T& current, Label label) {
  // Clearing and refilling moves the current index; with the signals held, no listener takes that
  // for a change.
  const QSignalBlocker quiet(box);
  box->clear();
  for (const T& choice : choices) box->addItem(label(choice));
  // A missing value gives an index equal to the number of choices, which is the row the extra
  // entry then gets: with 4 choices it becomes row 4 and is selected.
  auto index = std::find(choices.begin(), choices.end(), current) - choices.begin();
  if (index == static_cast<decltype(index)>(choices.size())) box->addItem(label(current));
  box->setCurrentIndex(static_cast<int>(index));
}

// Calls `chosen` with the choice the user picked; the extra entry of an
// unlisted current value changes nothing. `choices` must outlive the box.
template <class Choices, class Chosen>
void onChoice(QComboBox* box, const Choices& choices, Chosen chosen) {
  // activated comes from the user's pick and not from setCurrentIndex(), so refilling the box
  // cannot write a setting. The box is also the context object, so the connection ends with it.
  QObject::connect(box, &QComboBox::activated, box, [&choices, chosen](int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < choices.size()) chosen(choices[index]);
  });
}

// A slider over the range of a percent option, in the option's steps.
StepSlider* percentSlider(const IntSetting& percent, int step, QWidget* parent) {
  // The range is read without a test, so the option passed in must have one.
  return new StepSlider(narrowToInt(percent.range->min), narrowToInt(percent.range->max), step, parent);
}

// Made without text: refresh() fills it in, so that a change of language reaches it too.
QLabel* caption(QWidget* parent) {
  auto* label = new QLabel(parent);
  setTextStyle(label, TovrelTextStyle::bodySmall, TovrelTextTone::muted);
  return label;
}

// A caption above its drop-down, as one block.
QVBoxLayout* labelled(QLabel* label, QComboBox* box) {
  // Made without a parent; the section's column takes it over in addLayout(), while the label and
  // the box already belong to the section.
  auto* column = new QVBoxLayout;
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  column->addWidget(label);
  column->addWidget(box);
  return column;
}

QComboBox* dropDown(QWidget* parent, const char* name) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  // The width asked for follows a fixed count of characters instead of the longest entry, so a
  // long label cannot widen the panel and refilling the box does not shift the layout.
  box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  box->setMinimumContentsLength(8);
  return box;
}

// The tuning symbol in front of a similarity slider; redrawn with the theme.
class TuneIcon final : public QLabel {
 public:
  explicit TuneIcon(QWidget* parent) : QLabel(parent) {
    setFixedSize(kSmallIcon, kSmallIcon);
    render();
  }

 protected:
  void changeEvent(QEvent* event) override {
    // The colour is baked into the pixmap, so a new palette or enabled state needs a new one.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::EnabledChange) render();
    QLabel::changeEvent(event);
  }

 private:
  void render() {
    const QColor color = currentTheme().colors().onSurfaceVariant;
    // An alpha of 97 out of 255 is about 0.38, the strength PanelSwitch gives the knob of a
    // disabled switch.
    setPixmap(materialPixmap(QStringLiteral("tune"), isEnabled() ? color : QColor(color.red(), color.green(),
                                                                                  color.blue(), 97),
                             kSmallIcon, devicePixelRatioF()));
  }
};

QVBoxLayout* sectionColumn(QWidget* section) {
  auto* column = new QVBoxLayout(section);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(kGroupGap);
  return column;
}

// A slider row: optional tune icon, the slider and its text.
QHBoxLayout* sliderRow(QWidget* parent, StepSlider* slider, QLabel* text, bool withIcon) {
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  if (withIcon) row->addWidget(new TuneIcon(parent));
  // Slider and text get equal shares of the width. A caller that changes a share must count the
  // items: the slider is item 1 behind an icon, and item 0 without one.
  row->addWidget(slider, 1);
  text->setWordWrap(true);
  text->setMinimumWidth(60);
  row->addWidget(text, 1);
  return row;
}

// The smallest section shows how all of them are built: the constructor makes the widgets,
// connects picks to controllers and follows those controllers, and refresh() alone sets texts and
// values. Controllers are held by reference and must outlive the section.
class ExactSection final : public OptionSection {
 public:
  ExactSection(ExactMinSizeController& minSize, QWidget* parent) : OptionSection(parent), minSize_(minSize) {
    auto* column = sectionColumn(this);
    label_ = caption(this);
    box_ = dropDown(this, "exactMinSize");
    column->addLayout(labelled(label_, box_));
    onChoice(box_, exact_mode::minSizeChoices, [this](std::int64_t bytes) { minSize_.set(bytes); });
    follow(minSize_);
  }

  void refresh(const AppStrings& s) final {
    label_->setText(s.exactMinSizeLabel());
    // Refilled on each refresh, because a new language changes the labels and a new value may need
    // the extra entry or no longer need it.
    fillChoices(box_, exact_mode::minSizeChoices, minSize_.value(), [&s](std::int64_t b) { return s.minSizeLabel(b); });
  }

 private:
  ExactMinSizeController& minSize_;
  QLabel* label_;
  QComboBox* box_;
};

// The similarity slider comes with a text in words beside it, and the smallest size is picked
// below. Either controller's change redraws both.
class ImageSection final : public OptionSection {
 public:
  ImageSection(ImageSimilarityPercentController& similarity, ImageMinSizeController& minSize, QWidget* parent)
      : OptionSection(parent), similarity_(similarity), minSize_(minSize) {
    auto* column = sectionColumn(this);
    slider_ = percentSlider(image_mode::similarity, image_mode::similarityStep, this);
    slider_->setObjectName(QStringLiteral("imageSimilarity"));
    slider_->setBubbleText([](int n) { return QStringLiteral("%1%").arg(n); });
    text_ = new QLabel(this);
    text_->setObjectName(QStringLiteral("imageSimilarityText"));
    setTextStyle(text_, TovrelTextStyle::bodySmall);
    column->addLayout(sliderRow(this, slider_, text_, true));
    label_ = caption(this);
    box_ = dropDown(this, "imageMinSize");
    column->addLayout(labelled(label_, box_));
    // valueChosen carries the option's own value, not the handle's position, so it can be stored
    // as it is. It is sent for each step passed during a drag, so the text beside the slider
    // follows along.
    connect(slider_, &StepSlider::valueChosen, this, [this](int n) { similarity_.set(n); });
    onChoice(box_, image_mode::minSizeChoices, [this](std::int64_t bytes) { minSize_.set(bytes); });
    follow(similarity_);
    follow(minSize_);
  }

  void refresh(const AppStrings& s) final {
    const std::int64_t percent = similarity_.value();
    // The handle goes to the nearest step while the text is made from the stored percent, so a
    // value between two steps is not rounded in the wording.
    slider_->showValue(percent);
    text_->setText(s.similarityLabel(s.imageSimilarityLabel(static_cast<int>(percent))));
    label_->setText(s.imageMinSizeLabel());
    fillChoices(box_, image_mode::minSizeChoices, minSize_.value(), [&s](std::int64_t b) { return s.minSizeLabel(b); });
  }

 private:
  ImageSimilarityPercentController& similarity_;
  ImageMinSizeController& minSize_;
  StepSlider* slider_;
  QLabel* text_;
  QLabel* label_;
  QComboBox* box_;
};

// Besides values and texts, refresh() here decides what is visible: the percent row appears only
// while fuzzy matching is on, and its stored percent is kept while the row is hidden.
class MusicSection final : public OptionSection {
 public:
  MusicSection(MusicFieldsController& fields, MusicFuzzyController& fuzzy, MusicFuzzyPercentController& percent,
               MusicToleranceController& tolerance, QWidget* parent)
      : OptionSection(parent), fields_(fields), fuzzy_(fuzzy), percent_(percent), tolerance_(tolerance) {
    auto* column = sectionColumn(this);
    fieldsLabel_ = caption(this);
    fieldsBox_ = dropDown(this, "musicFields");
    column->addLayout(labelled(fieldsLabel_, fieldsBox_));

    auto* switchRow = new QHBoxLayout;
    switchRow->setSpacing(8);
    fuzzyTitle_ = new QLabel(this);
    fuzzyTitle_->setWordWrap(true);
    setTextStyle(fuzzyTitle_, TovrelTextStyle::bodyMedium);
    fuzzySwitch_ = new PanelSwitch(this);
    fuzzySwitch_->setObjectName(QStringLiteral("fuzzySwitch"));
    switchRow->addWidget(fuzzyTitle_, 1);
    switchRow->addWidget(fuzzySwitch_, 0, Qt::AlignVCenter);
    column->addLayout(switchRow);

    // A widget of its own and not a bare layout, so that the slider and its text can be hidden
    // with one call and leave no gap behind.
    percentRow_ = new QWidget(this);
    percentRow_->setObjectName(QStringLiteral("fuzzyPercentRow"));
    percentSlider_ = percentSlider(music_mode::fuzzyPercent, music_mode::fuzzyPercentStep, percentRow_);
    percentSlider_->setObjectName(QStringLiteral("fuzzyPercent"));
    percentSlider_->setBubbleText([](int n) { return QStringLiteral("%1%").arg(n); });
    percentText_ = new QLabel(percentRow_);
    setTextStyle(percentText_, TovrelTextStyle::bodySmall);
    auto* percentLayout = sliderRow(percentRow_, percentSlider_, percentText_, false);
    // Item 0 is the slider, as this row has no icon. It gets three parts of the width to the
    // text's one, because the text is just a short number.
    percentLayout->setStretch(0, 3);
    percentRow_->setLayout(percentLayout);
    column->addWidget(percentRow_);

    toleranceLabel_ = caption(this);
    toleranceBox_ = dropDown(this, "musicTolerance");
    column->addLayout(labelled(toleranceLabel_, toleranceBox_));

    onChoice(fieldsBox_, music_mode::fieldsChoices, [this](AudioMatchFields f) { fields_.set(f); });
    // toggled is sent for setChecked() as well as for clicks, which is why refresh() holds the
    // switch's signals.
    connect(fuzzySwitch_, &PanelSwitch::toggled, this, [this](bool on) { fuzzy_.set(on); });
    connect(percentSlider_, &StepSlider::valueChosen, this, [this](int n) { percent_.set(n); });
    onChoice(toleranceBox_, music_mode::toleranceChoices,
             [this](const std::optional<std::chrono::seconds>& t) { tolerance_.set(t); });
    follow(fields_);
    follow(fuzzy_);
    follow(percent_);
    follow(tolerance_);
  }

  void refresh(const AppStrings& s) final {
    fieldsLabel_->setText(s.matchBy());
    fillChoices(fieldsBox_, music_mode::fieldsChoices, fields_.value(), [&s](AudioMatchFields f) {
      // Any value other than title gets the title and artist label.
      return f == AudioMatchFields::title ? s.matchTitleOnly() : s.matchTitleArtist();
    });
    fuzzyTitle_->setText(s.fuzzyTitle());
    {
      // Without this, showing a value changed elsewhere would call fuzzy_.set() again from inside
      // the redraw that its own changed signal started.
      const QSignalBlocker quiet(fuzzySwitch_);
      fuzzySwitch_->setChecked(fuzzy_.value());
    }
    fuzzySwitch_->setAccessibleName(s.fuzzyTitle());
    percentRow_->setVisible(fuzzy_.value());
    // A stored percent outside the slider's span keeps its own number in the
    // text; the handle sits at the nearest end.
    percentSlider_->showValue(percent_.value());
    percentText_->setText(QStringLiteral("%1%").arg(percent_.value()));
    toleranceLabel_->setText(s.durationLabel());
    fillChoices(toleranceBox_, music_mode::toleranceChoices, tolerance_.value(),
                [&s](const std::optional<std::chrono::seconds>& t) {
                  // An empty tolerance stays empty and is worded by the strings; 5 seconds are
                  // passed on as the plain number 5.
                  return s.musicToleranceLabel(t ? std::optional<int>(static_cast<int>(t->count())) : std::nullopt);
                });
  }

 private:
  MusicFieldsController& fields_;
  MusicFuzzyController& fuzzy_;
  MusicFuzzyPercentController& percent_;
  MusicToleranceController& tolerance_;
  QLabel* fieldsLabel_;
  QComboBox* fieldsBox_;
  QLabel* fuzzyTitle_;
  PanelSwitch* fuzzySwitch_;
  QWidget* percentRow_;
  StepSlider* percentSlider_;
  QLabel* percentText_;
  QLabel* toleranceLabel_;
  QComboBox* toleranceBox_;
};

// Laid out like the image section, with a hint below that explains the mode. The slider's bubble
// shows a worded label instead of a bare percent, so it depends on the strings as well.
class SoundSection final : public OptionSection {
 public:
  SoundSection(SoundThresholdController& threshold, SoundDurationController& duration, QWidget* parent)
      : OptionSection(parent), threshold_(threshold), duration_(duration) {
    auto* column = sectionColumn(this);
    slider_ = percentSlider(sound_mode::threshold, sound_mode::thresholdStep, this);
    slider_->setObjectName(QStringLiteral("soundThreshold"));
    // The strings are looked up when the bubble is shown. While the section is being built there
    // are none yet, and a later change of language is picked up without connecting again.
    slider_->setBubbleText([this](int n) { return strings() ? strings()->soundThresholdLabel(n) : QString(); });
    text_ = new QLabel(this);
    text_->setObjectName(QStringLiteral("soundThresholdText"));
    setTextStyle(text_, TovrelTextStyle::bodySmall);
    column->addLayout(sliderRow(this, slider_, text_, true));
    label_ = caption(this);
    box_ = dropDown(this, "soundDuration");
    column->addLayout(labelled(label_, box_));
    hint_ = new QLabel(this);
    hint_->setWordWrap(true);
    setTextStyle(hint_, TovrelTextStyle::bodySmall, TovrelTextTone::muted);
    column->addWidget(hint_);
    connect(slider_, &StepSlider::valueChosen, this, [this](int n) { threshold_.set(n); });
    onChoice(box_, sound_mode::durationChoices(), [this](const SoundDurationChoice& d) { duration_.set(d); });
    follow(threshold_);
    follow(duration_);
  }

  void refresh(const AppStrings& s) final {
    // The one number feeds both the handle and the wording, so the two are always drawn from the
    // same stored threshold.
    const int threshold = static_cast<int>(threshold_.value());
    slider_->showValue(threshold);
    text_->setText(s.similarityLabel(s.soundThresholdLabel(threshold)));
    label_->setText(s.durationLabel());
    fillChoices(box_, sound_mode::durationChoices(), duration_.value(),
                [&s](const SoundDurationChoice& d) { return s.soundDurationLabel(sound_mode::durationText(d)); });
    hint_->setText(s.soundHint());
  }

 private:
  SoundThresholdController& threshold_;
  SoundDurationController& duration_;
  StepSlider* slider_;
  QLabel* text_;
  QLabel* label_;
  QComboBox* box_;
  QLabel* hint_;
};

// Three options: similarity, smallest size and how far the durations may differ. The last is an
// optional percent, and an empty one is handed unchanged to the controller and to the label.
class VideoSection final : public OptionSection {
 public:
  VideoSection(VideoSimilarityController& similarity, VideoMinSizeController& minSize,
               VideoDurationToleranceController& tolerance, QWidget* parent)
      : OptionSection(parent), similarity_(similarity), minSize_(minSize), tolerance_(tolerance) {
    auto* column = sectionColumn(this);
    slider_ = percentSlider(video_mode::similarity, video_mode::similarityStep, this);
    slider_->setObjectName(QStringLiteral("videoSimilarity"));
    slider_->setBubbleText([](int n) { return QStringLiteral("%1%").arg(n); });
    text_ = new QLabel(this);
    text_->setObjectName(QStringLiteral("videoSimilarityText"));
    setTextStyle(text_, TovrelTextStyle::bodySmall);
    column->addLayout(sliderRow(this, slider_, text_, true));
    minSizeLabel_ = caption(this);
    minSizeBox_ = dropDown(this, "videoMinSize");
    column->addLayout(labelled(minSizeLabel_, minSizeBox_));
    toleranceLabel_ = caption(this);
    toleranceBox_ = dropDown(this, "videoDurationTolerance");
    column->addLayout(labelled(toleranceLabel_, toleranceBox_));
    hint_ = new QLabel(this);
    hint_->setWordWrap(true);
    setTextStyle(hint_, TovrelTextStyle::bodySmall, TovrelTextTone::muted);
    column->addWidget(hint_);
    connect(slider_, &StepSlider::valueChosen, this, [this](int n) { similarity_.set(n); });
    onChoice(minSizeBox_, video_mode::minSizeChoices, [this](std::int64_t bytes) { minSize_.set(bytes); });
    onChoice(toleranceBox_, video_mode::durationToleranceChoices,
             [this](const std::optional<int>& percent) { tolerance_.set(percent); });
    follow(similarity_);
    follow(minSize_);
    follow(tolerance_);
  }

  void refresh(const AppStrings& s) final {
    const int percent = static_cast<int>(similarity_.value());
    slider_->showValue(percent);
    text_->setText(s.similarityLabel(s.videoSimilarityLabel(percent)));
    minSizeLabel_->setText(s.videoMinSizeLabel());
    fillChoices(minSizeBox_, video_mode::minSizeChoices, minSize_.value(),
                [&s](std::int64_t b) { return s.minSizeLabel(b); });
    toleranceLabel_->setText(s.durationLabel());
    // The label function receives the optional itself, so the wording of an empty tolerance is
    // left to the strings.
    fillChoices(toleranceBox_, video_mode::durationToleranceChoices, tolerance_.value(),
                [&s](const std::optional<int>& percent) { return s.videoDurationLabel(percent); });
    hint_->setText(s.videoHint());
  }

 private:
  VideoSimilarityController& similarity_;
  VideoMinSizeController& minSize_;
  VideoDurationToleranceController& tolerance_;
  StepSlider* slider_;
  QLabel* text_;
  QLabel* minSizeLabel_;
  QComboBox* minSizeBox_;
  QLabel* toleranceLabel_;
  QComboBox* toleranceBox_;
  QLabel* hint_;
};

}  // namespace

// Just the address is kept, so the strings must outlive the section or be replaced by another call
// before they go.
void OptionSection::setStrings(const AppStrings& strings) {
  strings_ = &strings;
  redraw();
}

void OptionSection::redraw() {
  // A controller may change before the first setStrings(). Nothing is drawn then, and nothing is
  // lost, since that call reads the current values.
  if (strings_) refresh(*strings_);
}

void OptionSection::follow(OptionController& controller) {
  // A change of one option redraws the whole section. For this reason refresh() must not set a
  // controller, or it would start the next redraw from within itself.
  connect(&controller, &OptionController::changed, this, &OptionSection::redraw);
}

// The handle runs over step numbers, so it cannot rest between two steps: 50 to 100 by 5 gives
// positions 0 to 10, and position 3 stands for 65. The division drops a remainder: up to 98 the
// last position is 9, which is 95. The step must be above zero.
StepSlider::StepSlider(int minimum, int maximum, int step, QWidget* parent)
    : QSlider(Qt::Horizontal, parent), minimum_(minimum), step_(step) {
  setRange(0, (maximum - minimum) / step);
  // One position is one step of the option, so the arrow keys and the page keys move equally far.
  setSingleStep(1);
  setPageStep(1);
  setTracking(true);
  // Mouse, keys and wheel all end in a change of value, so this one connection covers them.
  connect(this, &QSlider::valueChanged, this, [this] { Q_EMIT valueChosen(chosenValue()); });
  connect(this, &QSlider::sliderMoved, this, [this] { showBubble(); });
  connect(this, &QSlider::sliderReleased, this, [] { QToolTip::hideText(); });
}

void StepSlider::showValue(std::int64_t value) {
  // With 50 to 100 by 5, a stored 67 gives 3.4 and goes to position 3; a stored 30 gives -4 and is
  // clamped to 0. Dividing as a double lets the rounding see the fraction, and clamping before the
  // cast keeps a huge stored number from overflowing an int.
  const double position = std::round(static_cast<double>(value - minimum_) / step_);
  // The handle may stand at a rounded place; with the signals held, that rounded value does not
  // replace the stored one.
  const QSignalBlocker quiet(this);
  setValue(static_cast<int>(std::clamp<double>(position, minimum(), maximum())));
}

int StepSlider::chosenValue() const { return minimum_ + value() * step_; }

void StepSlider::showBubble() {
  if (!bubble_) return;
  QStyleOptionSlider option;
  initStyleOption(&option);
  // The handle's size and travel depend on the style, so the style is asked where it is. The
  // bubble goes 28 pixels above its top, in screen coordinates as QToolTip expects.
  const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
  QToolTip::showText(mapToGlobal(QPoint(handle.center().x(), handle.top() - 28)), bubble_(chosenValue()), this);
}

// Clicks, the space key and the toggled signal come from QAbstractButton once it is checkable;
// this class adds the look.
PanelSwitch::PanelSwitch(QWidget* parent) : QAbstractButton(parent) {
  setCheckable(true);
  setCursor(Qt::PointingHandCursor);
  // Strong focus includes Tab, which is also what focusChain() looks for.
  setFocusPolicy(Qt::StrongFocus);
}

QSize PanelSwitch::sizeHint() const { return {44, 26}; }

void PanelSwitch::paintEvent(QPaintEvent*) {
  const TovrelColorScheme& c = currentTheme().colors();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Half of the 1.5 pixel border falls outside the outline, so the track is drawn one pixel in to
  // keep the border from being cut off.
  const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
  const qreal radius = track.height() / 2;
  const bool on = isChecked();
  QColor fill = on ? c.primary : c.surfaceContainerHighest;
  QColor border = on ? c.primary : c.outline;
  QColor knob = on ? c.onPrimary : c.outline;
  // The colours are replaced by faint ones, while the knob's place and size below still tell on
  // from off.
  if (!isEnabled()) {
    fill = on ? c.onSurface : c.surfaceContainerHighest;
    fill.setAlphaF(on ? 0.12 : 0.12);
    border = c.onSurface;
    border.setAlphaF(0.12);
    knob = c.onSurface;
    knob.setAlphaF(0.38);
  }
  p.setPen(QPen(border, 1.5));
  p.setBrush(fill);
  p.drawRoundedRect(track, radius, radius);
  // At the hinted 44 by 26 the track is 24 high, so the knob measures 16 when on and 12 when off.
  // The side gaps of 4 and 6 equal the gaps above and below it, (24 - 16) / 2 and (24 - 12) / 2.
  // Its left edge is at 43 - 4 - 16 = 23 when on and at 1 + 6 = 7 when off.
  const qreal knobSize = on ? track.height() - 8 : track.height() - 12;
  const qreal x = on ? track.right() - 4 - knobSize : track.left() + 6;
  p.setPen(Qt::NoPen);
  p.setBrush(knob);
  p.drawEllipse(QRectF(x, track.center().y() - knobSize / 2, knobSize, knobSize));
  if (hasFocus()) {
    QColor ring = c.primary;
    ring.setAlphaF(0.5);
    p.setPen(QPen(ring, 1));
    p.setBrush(Qt::NoBrush);
    // Half a pixel in from the widget's edge, a pen one pixel wide covers whole pixels and stays
    // sharp.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius + 1, radius + 1);
  }
}

OptionSections::OptionSections(OptionControllers options, const AppStrings& strings, QWidget* parent)
    : QWidget(parent), options_(std::move(options)), strings_(&strings) {
  stack_ = new QGridLayout(this);
  stack_->setContentsMargins(0, 0, 0, 0);
}

OptionSection* OptionSections::ensureSection(ScanMode mode) {
  // A reference to the array entry, so the assignments below store the new section and a later
  // call finds it.
  OptionSection*& slot = sections_[static_cast<int>(mode)];
  if (slot) return slot;
  switch (mode) {
    case ScanMode::exact:
      slot = new ExactSection(options_.exactMinSize, this);
      break;
    case ScanMode::images:
      slot = new ImageSection(options_.imageSimilarity, options_.imageMinSize, this);
      break;
    case ScanMode::music:
      slot = new MusicSection(options_.musicFields, options_.musicFuzzy, options_.musicFuzzyPercent,
                              options_.musicTolerance, this);
      break;
    case ScanMode::sound:
      slot = new SoundSection(options_.soundThreshold, options_.soundDuration, this);
      break;
    case ScanMode::videos:
      slot = new VideoSection(options_.videoSimilarity, options_.videoMinSize, options_.videoDurationTolerance, this);
      break;
  }
  // Qt shows children together with their parent unless they were hidden explicitly. Without this,
  // a section made ahead of the first show would appear over the chosen one.
  slot->hide();
  stack_->addWidget(slot, 0, 0, Qt::AlignTop);
  slot->setStrings(*strings_);
  return slot;
}

void OptionSections::setStrings(const AppStrings& strings) {
  strings_ = &strings;
  // A section not made yet is passed over; ensureSection() gives it the strings stored here.
  for (OptionSection* section : sections_) {
    if (section) section->setStrings(strings);
  }
}

void OptionSections::showMode(ScanMode mode, bool animate) {
  OptionSection* next = ensureSection(mode);
  // During a fade even the current mode goes on, so that asking for it again settles the fade at
  // once.
  if (shown_ && mode == mode_ && !isFading()) return;
  if (isFading()) {
    // Stopping an animation before its end sends no finished signal, so the clean-up is called by
    // hand. It must come second, as it deletes the effects the animation writes to.
    fade_->stop();
    finishFade();
  }
  // Read before mode_ changes. Going from images to music and back during the fade first hides
  // images and settles music, so music is the previous section here and fades out again.
  OptionSection* previous = shown_ ? section(mode_) : nullptr;
  mode_ = mode;
  shown_ = true;
  if (previous == next) return;
  next->show();
  if (!previous || !animate) {
    if (previous) previous->hide();
    return;
  }

  // Both sections share the cell while the old one fades out over the new.
  leaving_ = previous;
  auto* in = new QGraphicsOpacityEffect(next);
  auto* out = new QGraphicsOpacityEffect(previous);
  // Fully transparent from the start, so the new section does not flash before the animation's
  // first step.
  in->setOpacity(0);
  // The widget takes ownership of its effect, so no pointer to it needs to be kept for deleting
  // it.
  next->setGraphicsEffect(in);
  previous->setGraphicsEffect(out);
  auto* animation = new QVariantAnimation(this);
  animation->setStartValue(0.0);
  animation->setEndValue(1.0);
  animation->setDuration(kFadeMs);
  animation->setEasingCurve(QEasingCurve::InOutQuad);
  // The plain pointers stay valid because finishFade() removes the effects only once the animation
  // has ended or been stopped.
  connect(animation, &QVariantAnimation::valueChanged, this, [in, out](const QVariant& t) {
    in->setOpacity(t.toDouble());
    out->setOpacity(1.0 - t.toDouble());
  });
  connect(animation, &QVariantAnimation::finished, this, &OptionSections::finishFade);
  fade_ = animation;
  animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// Goes through the sections in the order of their mode numbers and includes hidden ones, which Qt
// skips when tabbing. Sections not made yet are missing, so the chain has to be asked for again
// after a new one is built.
QList<QWidget*> OptionSections::focusChain() const {
  QList<QWidget*> chain;
  for (const OptionSection* section : sections_) {
    if (!section) continue;
    // Children come in the order they were made, which is the order drawn;
    // a drop-down's pop-up is a window of its own and stays out.
    for (QWidget* child : section->findChildren<QWidget*>()) {
      if ((child->focusPolicy() & Qt::TabFocus) && child->window() == window()) chain << child;
    }
  }
  return chain;
}

bool OptionSections::isFading() const { return fade_ && fade_->state() == QAbstractAnimation::Running; }

void OptionSections::finishFade() {
  // Effects render through an off-screen buffer; drop them once settled.
  for (OptionSection* s : sections_) {
    // Setting no effect deletes the old one, which ends the use of the pointers held by the fade.
    if (s) s->setGraphicsEffect(nullptr);
  }
  // mode_ names the arriving section here even when a fade is cut short, because showMode()
  // changes it only after this call.
  if (leaving_ && leaving_ != section(mode_)) leaving_->hide();
  leaving_ = nullptr;
}
