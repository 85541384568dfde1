/*
 * Builds the fixed-width panel where folders, exclusions, mode, options and a size limit are
 * chosen and a scan is started or stopped. Widgets pass the user's choices to controllers, and the
 * controllers' change signals lead back to the refresh methods, so the controllers hold the
 * choices and the widgets only show them. What is enabled or visible follows controls_, which
 * refreshScanState computes from the scan state and from whether any folder is listed. Scan
 * signals enter through onScanState, which redraws at once when controls_ would differ and
 * otherwise gathers them behind a short timer. The constructor has to create the widgets before it
 * calls refreshAll, which fills them.
 */
#include "app/src/ui/control_panel.h"

#include "app/src/di/option_controllers.h"
#include "app/src/di/scan_controller.h"
#include "app/src/l10n/app_strings.h"
#include "app/src/ui/dialog_folders.h"
#include "app/src/ui/option_sections.h"
#include "app/src/ui/results_text.h"
#include "core/src/app/locale_controller.h"
#include "core/src/platform/file_system.h"
#include "core/src/platform/file_uri.h"
#include "core/src/platform/native_path.h"
#include "core/src/platform/typed_path.h"
#include "core/src/ui/icons.h"
#include "core/src/ui/theme.h"
#include "core/src/ui/widgets.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kGap = 12;
constexpr int kToolIcon = 20;
constexpr int kSmallToolIcon = 16;
// Delay in milliseconds before a pure progress update is drawn, which limits those redraws to
// about 60 a second.
constexpr int kFrameMs = 16;

// The order is that of the drop-down's entries. Positions in this list are used as its indexes in
// both directions, so the box must be filled from this list and nothing else.
const QList<ScanMode> kModes{ScanMode::exact, ScanMode::images, ScanMode::music, ScanMode::sound, ScanMode::videos};

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// mode added later. The return after it covers a value outside the enumeration.
QString modeText(const AppStrings& s, ScanMode mode) {
  switch (mode) {
    case ScanMode::exact:
      return s.modeExact();
    case ScanMode::images:
      return s.modeImages();
    case ScanMode::music:
      return s.modeMusic();
    case ScanMode::sound:
      return s.modeSound();
    case ScanMode::videos:
      return s.modeVideos();
  }
  return s.modeExact();
}

// The desktop's own chooser where the platform theme has one (through
// xdg-desktop-portal, see main.cpp), Qt's otherwise. Its URL carries the
// name's bytes percent-encoded, so the portal's answer arrives exactly; Qt's
// own dialog can only give back names it could decode.
// It starts in the folder chosen last (at first the documents folder).
std::optional<QString> pickFolderWithDialog(QWidget* parent, const QString& title) {
  const QUrl chosen = QFileDialog::getExistingDirectoryUrl(parent, title,
                                                           QUrl::fromLocalFile(dialogStartFolder(DialogKind::folders)),
                                                           QFileDialog::ShowDirsOnly, {QStringLiteral("file")});
  // A cancelled dialog gives an empty URL. Nothing is remembered then, so the next dialog starts
  // where this one did.
  if (chosen.isEmpty()) return std::nullopt;
  std::optional<QString> path = pathFromFileUri(chosen.toEncoded());
  if (path) rememberDialogChoice(DialogKind::folders, *path);
  return path;
}

// True only when the file system can resolve the path as a folder; a path that fails for another
// reason also gives false.
bool isFolder(const FileSystem& fs, const QString& path) { return fs.realFolderPath(path).has_value(); }

// The local folders among dropped items, byte-exact: from the raw URI list
// when there is one (file managers send it), else from the decoded URLs.
QStringList droppedFolders(const FileSystem& fs, const QMimeData& data) {
  const QString uriList = QStringLiteral("text/uri-list");
  QStringList paths;
  // The raw list wins even if it yields no local path: the decoded URLs are not tried as a second
  // chance.
  if (data.hasFormat(uriList)) {
    paths = localPathsFromUriList(data.data(uriList));
  } else {
    for (const QUrl& url : data.urls()) {
      if (const std::optional<QString> path = pathFromFileUri(url.toEncoded())) paths << *path;
    }
  }
  QStringList folders;
  for (const QString& path : paths) {
    // Files among the dropped items are left out silently. cleanPath drops a trailing slash and
    // doubled ones, so "/data//music/" is listed as "/data/music".
    if (isFolder(fs, path)) folders << QDir::cleanPath(path);
  }
  return folders;
}

// Dropped folders are only listed, never taken: a drop that answered "move"
// would let the file manager remove them.
std::optional<Qt::DropAction> listingAction(const QDropEvent& event) {
  // Copy is preferred over link when the source offers both. With only "move" on offer there is no
  // result, and the callers refuse the drop.
  if (event.possibleActions() & Qt::CopyAction) return Qt::CopyAction;
  if (event.possibleActions() & Qt::LinkAction) return Qt::LinkAction;
  return std::nullopt;
}

QToolButton* iconButton(QWidget* parent, const char* name) {
  auto* button = new QToolButton(parent);
  // The refresh methods find row buttons by this name with findChildren, so renaming one means
  // changing those lookups too.
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoRaise(true);
  button->setCursor(Qt::PointingHandCursor);
  return button;
}

// A folder's path on one line. Cut, it keeps the folder's own name whole and
// shortens the path above it ("/home/…/Music copy"); only a name too long
// for the line is cut itself, in the middle.
class FolderPathLabel final : public QLabel {
 public:
  FolderPathLabel(const QString& path, QWidget* parent) : QLabel(path, parent) {
    // Without this the label could take a folder name containing markup for rich text.
    setTextFormat(Qt::PlainText);
    // The width hint is ignored so that a long path cannot widen its row; the text is cut to the
    // width the layout gives.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  }
  QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

 protected:
  // Replaces QLabel's own drawing, so the label's text stays the full path and only the painted
  // text is shortened. The colour is picked by hand for the same reason: a disabled panel must
  // grey it.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    const QRect area = contentsRect();
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, shown(fontMetrics(), area.width()));
  }

 private:
  // Splits the path at its last slash and shortens only the front. For "/home/ann/Music copy" the
  // slash is at index 9, the name is "/Music copy" with its slash, and "/home/ann" is elided into
  // the width that remains.
  QString shown(const QFontMetrics& metrics, int width) const {
    const QString& path = text();
    if (metrics.horizontalAdvance(path) <= width) return path;
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    // A slash at index 0, as in "/music", leaves no parent to shorten, so the name stays empty and
    // the whole text is elided below.
    const QString name = slash > 0 ? path.mid(slash) : QString();
    const int room = width - metrics.horizontalAdvance(name);
    // Once there is no room for even "/…" in front, keeping the name whole would overflow the
    // line.
    if (name.isEmpty() || room < metrics.horizontalAdvance(QStringLiteral("/…"))) {
      return metrics.elidedText(path, Qt::ElideMiddle, width);
    }
    return metrics.elidedText(path.left(slash), Qt::ElideMiddle, room) + name;
  }
};

// The folder list asks for room for its first kShownRows cards (fewer when
// there are fewer); the panel's spare height goes to it too, and rows that
// still do not fit scroll.
class FolderScroll final : public QScrollArea {
 public:
  using QScrollArea::QScrollArea;
  QSize sizeHint() const override { return {QScrollArea::sizeHint().width(), heightOf(kShownRows)}; }
  // The minimum equals the hint, so a short window makes the outer area scroll instead of
  // squeezing this list below its first rows.
  QSize minimumSizeHint() const override { return sizeHint(); }

 private:
  static constexpr int kShownRows = 3;

  // Adds the height hints of the first cards and the gaps between them. With cards of 36 and a
  // spacing of 6, three cards need 3 × 36 + 2 × 6 = 120, and a single one needs 36. An empty list
  // gives 0.
  int heightOf(int rows) const {
    const QLayout* list = widget() ? widget()->layout() : nullptr;
    int height = 0;
    int counted = 0;
    for (int i = 0; list && i < list->count() && counted < rows; ++i) {
      const QWidget* card = list->itemAt(i)->widget();
      // The layout's stretch is an item without a widget; it takes no height and does not count as
      // a row.
      if (!card) continue;
      height += (counted > 0 ? list->spacing() : 0) + card->sizeHint().height();
      ++counted;
    }
    return height;
  }
};

// A style sheet rule that depends on a property is evaluated when the widget is polished, so a
// changed property shows only after this round trip.
void repolish(QWidget* widget) {
  widget->style()->unpolish(widget);
  widget->style()->polish(widget);
}

}  // namespace

// Creates and connects the widgets, mostly without texts or icons, which the refresh methods
// supply. The default folder picker asks for strings() when it is called, so its title is in the
// language current at that moment.
ControlPanel::ControlPanel(FoldersController& folders, ScanModeController& mode, OptionControllers options,
                           ScanController& scan, TovrelLocaleController& language, const FileSystem& fs,
                           QWidget* parent)
    : QWidget(parent),
      folderPicker([this](QWidget* parent) { return pickFolderWithDialog(parent, strings().chooseFolderTitle()); }),
      folders_(folders),
      mode_(mode),
      optionControllers_(std::move(options)),
      scan_(scan),
      language_(language),
      fs_(fs) {
  setObjectName(QStringLiteral("controlPanel"));
  setFixedWidth(kWidth);
  // The choices scroll when the window is too short for them; the scan
  // button and what reports on the scan stay in view below.
  auto* frame = new QVBoxLayout(this);
  frame->setContentsMargins(0, 0, 0, 0);
  frame->setSpacing(0);
  // The stretch of 1 given to this area below makes it absorb the spare height, while the actions
  // under it keep the height they need.
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("panelScroll"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setFocusPolicy(Qt::NoFocus);
  auto* choices = new QWidget(scroll);
  choices->setObjectName(QStringLiteral("panelChoices"));
  auto* column = new QVBoxLayout(choices);
  column->setContentsMargins(kPadding, kPadding, kPadding, kGap);
  column->setSpacing(kGap);
  scroll->setWidget(choices);
  frame->addWidget(scroll, 1);
  auto* actions = new QWidget(this);
  actions->setObjectName(QStringLiteral("panelActions"));
  auto* actionColumn = new QVBoxLayout(actions);
  actionColumn->setContentsMargins(kPadding, 0, kPadding, kPadding);
  actionColumn->setSpacing(kGap);
  frame->addWidget(actions);

  addButton_ = iconButton(this, "addFolder");
  header_ = new TovrelSectionHeader(QString(), addButton_, this);
  column->addWidget(header_);
  connect(addButton_, &QToolButton::clicked, this, &ControlPanel::addFolder);

  pathField_ = new QLineEdit(this);
  pathField_->setObjectName(QStringLiteral("folderPathField"));
  addPathAction_ = pathField_->addAction(QIcon(), QLineEdit::TrailingPosition);
  addPathAction_->setObjectName(QStringLiteral("addTypedFolder"));
  setTextStyle(pathField_, TovrelTextStyle::bodyMedium);
  column->addWidget(pathField_);
  pathError_ = new QLabel(this);
  pathError_->setObjectName(QStringLiteral("folderPathError"));
  pathError_->setWordWrap(true);
  setTextStyle(pathError_, TovrelTextStyle::bodySmall, TovrelTextTone::error);
  pathError_->hide();
  column->addWidget(pathError_);
  connect(pathField_, &QLineEdit::returnPressed, this, &ControlPanel::addTypedFolder);
  connect(addPathAction_, &QAction::triggered, this, &ControlPanel::addTypedFolder);
  // textEdited fires for typing only, not for clear() or setText(). An error therefore disappears
  // on the next keystroke, and code that clears the field has to clear the error itself.
  connect(pathField_, &QLineEdit::textEdited, this, [this] { showPathError(QString()); });

  // Folder area: the empty card, or the scrolling list of folder cards.
  folderArea_ = new QStackedWidget(this);
  folderArea_->setObjectName(QStringLiteral("folderArea"));
  auto* empty = new QWidget;
  auto* emptyColumn = new QVBoxLayout(empty);
  emptyColumn->addStretch();
  emptyIcon_ = new QLabel(empty);
  emptyIcon_->setAlignment(Qt::AlignCenter);
  emptyText_ = new QLabel(empty);
  emptyText_->setObjectName(QStringLiteral("emptyFolders"));
  emptyText_->setAlignment(Qt::AlignCenter);
  emptyText_->setWordWrap(true);
  setTextStyle(emptyText_, TovrelTextStyle::bodyMedium, TovrelTextTone::muted);
  emptyColumn->addWidget(emptyIcon_);
  emptyColumn->addSpacing(8);
  emptyColumn->addWidget(emptyText_);
  emptyColumn->addStretch();
  auto* emptyCard = new TovrelCard(empty, 16);
  emptyCard->setObjectName(QStringLiteral("emptyFoldersCard"));
  folderArea_->addWidget(emptyCard);
  folderScroll_ = new FolderScroll;
  folderScroll_->setObjectName(QStringLiteral("folderList"));
  folderScroll_->setWidgetResizable(true);
  folderScroll_->setFrameShape(QFrame::NoFrame);
  folderScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  folderScroll_->setFocusPolicy(Qt::NoFocus);
  auto* listHost = new QWidget;
  folderList_ = new QVBoxLayout(listHost);
  folderList_->setContentsMargins(0, 0, 0, 0);
  folderList_->setSpacing(6);
  // Keeps the cards packed at the top. It stays the last item: refreshFolders inserts cards before
  // it and expects it to remain when the cards go.
  folderList_->addStretch();
  folderScroll_->setWidget(listHost);
  folderArea_->addWidget(folderScroll_);
  folderArea_->setAcceptDrops(true);
  // Drag and drop events of the area are handled in eventFilter, so dropping works over the empty
  // card as well as over the list.
  folderArea_->installEventFilter(this);
  column->addWidget(folderArea_, 1);
  // This call also creates the exclusion field and its row layout, which refreshExclusions and
  // orderFocus use without a null check.
  column->addWidget(buildExclusions());

  modeLabel_ = new QLabel(this);
  setTextStyle(modeLabel_, TovrelTextStyle::bodySmall, TovrelTextTone::muted);
  modeBox_ = new QComboBox(this);
  modeBox_->setObjectName(QStringLiteral("modeBox"));
  auto* modeColumn = new QVBoxLayout;
  modeColumn->setSpacing(4);
  modeColumn->addWidget(modeLabel_);
  modeColumn->addWidget(modeBox_);
  column->addLayout(modeColumn);
  // activated is sent for a user's choice only, so updating the box from the controller does not
  // write back to it.
  connect(modeBox_, &QComboBox::activated, this, [this](int index) {
    if (index >= 0 && index < kModes.size()) mode_.set(kModes[index]);
  });

  options_ = new OptionSections(optionControllers_, strings(), this);
  options_->showMode(mode_.value(), false);
  column->addWidget(options_);

  // Every mode's: beside the mode's own minimum.
  maxSizeLabel_ = new QLabel(this);
  setTextStyle(maxSizeLabel_, TovrelTextStyle::bodySmall, TovrelTextTone::muted);
  maxSizeBox_ = new QComboBox(this);
  maxSizeBox_->setObjectName(QStringLiteral("maxSize"));
  maxSizeLabel_->setBuddy(maxSizeBox_);
  auto* maxSizeColumn = new QVBoxLayout;
  maxSizeColumn->setSpacing(4);
  maxSizeColumn->addWidget(maxSizeLabel_);
  maxSizeColumn->addWidget(maxSizeBox_);
  column->addLayout(maxSizeColumn);
  connect(maxSizeBox_, &QComboBox::activated, this, [this](int index) {
    const auto& choices = keep_settings::maxSizeChoices;
    // The box can have one entry more than the choices, for a value set by hand. That entry's
    // index equals choices.size(), so picking it changes nothing.
    if (index >= 0 && static_cast<std::size_t>(index) < choices.size()) optionControllers_.maxSize.set(choices[index]);
  });

  mainButton_ = new QPushButton(this);
  mainButton_->setObjectName(QStringLiteral("mainButton"));
  mainButton_->setCursor(Qt::PointingHandCursor);
  mainButton_->setMinimumHeight(40);
  mainButton_->setIconSize(QSize(kToolIcon, kToolIcon));
  mainButton_->setAutoDefault(true);  // Enter presses it, as Space does
  actionColumn->addWidget(mainButton_);
  connect(mainButton_, &QPushButton::clicked, this, [this] {
    // One button serves both actions. The choice follows controls_, the same state that gave the
    // button its label, so a click does what the button showed.
    if (controls_.showStop) {
      scan_.cancel();
    } else if (controls_.scanEnabled) {
      startScan();
    }
  });

  progressBar_ = new TovrelProgressBar;
  progressDetail_ = new TovrelElidedLabel;
  progressDetail_->setObjectName(QStringLiteral("progressDetail"));
  progressDetail_->setMaxLines(2);
  setTextStyle(progressDetail_, TovrelTextStyle::bodySmall, TovrelTextTone::muted);
  progressCard_ = new TovrelCard(progressBar_, 12, this);
  progressCard_->setObjectName(QStringLiteral("progressCard"));
  progressCard_->contentLayout()->setSpacing(6);
  progressCard_->contentLayout()->addWidget(progressDetail_);
  actionColumn->addWidget(progressCard_);

  errorCard_ = new TovrelCard(buildErrorCard(), 12, this);
  errorCard_->setObjectName(QStringLiteral("errorCard"));
  actionColumn->addWidget(errorCard_);

  statsLine_ = new QLabel(this);
  statsLine_->setObjectName(QStringLiteral("statsLine"));
  statsLine_->setWordWrap(true);
  setTextStyle(statsLine_, TovrelTextStyle::bodySmall, TovrelTextTone::muted);
  actionColumn->addWidget(statsLine_);

  connect(&folders_, &OptionController::changed, this, [this] {
    refreshFolders();
    refreshScanState();
  });
  // Only the locks change: the rows, and the focus on them, stay.
  connect(&optionControllers_.referenceFolders, &OptionController::changed, this, [this] {
    for (QToolButton* lock : folderScroll_->widget()->findChildren<QToolButton*>(QStringLiteral("referenceFolder"))) {
      // setChecked would otherwise emit toggled, whose handler marks the folder in the controller
      // again while its change is still being reported.
      const QSignalBlocker quiet(lock);
      lock->setChecked(optionControllers_.referenceFolders.isReference(lock->property("path").toString()));
    }
    refreshFolderIcons();
  });
  connect(&optionControllers_.exclusions, &OptionController::changed, this, &ControlPanel::refreshExclusions);
  connect(&optionControllers_.maxSize, &OptionController::changed, this, &ControlPanel::refreshMaxSize);
  connect(&mode_, &OptionController::changed, this, [this] {
    const QSignalBlocker quiet(modeBox_);
    modeBox_->setCurrentIndex(static_cast<int>(kModes.indexOf(mode_.value())));
    options_->showMode(mode_.value());
    // Another mode shows other option widgets, so the tab chain has to be joined again around
    // them.
    orderFocus();
  });
  // Fires once for each start. onScanState arms it, and refreshScanState stops it because a full
  // refresh covers whatever was waiting.
  progressTimer_.setSingleShot(true);
  progressTimer_.setInterval(kFrameMs);
  connect(&progressTimer_, &QTimer::timeout, this, &ControlPanel::refreshScanState);
  connect(&scan_, &ScanController::stateChanged, this, &ControlPanel::onScanState);
  connect(&language_, &TovrelLocaleController::changed, this, &ControlPanel::refreshTexts);

  // Comes last because the refresh methods use nearly every widget made above.
  refreshAll();
}

// Makes the row without a parent, for the card that will hold it. The message, icons and tooltip
// are filled in by the refresh methods.
QWidget* ControlPanel::buildErrorCard() {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(10);
  errorIcon_ = new QLabel(row);
  errorIcon_->setFixedSize(kToolIcon, kToolIcon);
  errorText_ = new TovrelElidedLabel(QString(), row);
  errorText_->setObjectName(QStringLiteral("errorText"));
  errorText_->setMaxLines(3);
  setTextStyle(errorText_, TovrelTextStyle::bodyMedium, TovrelTextTone::error);
  dismissButton_ = iconButton(row, "dismissError");
  layout->addWidget(errorIcon_, 0, Qt::AlignTop);
  layout->addWidget(errorText_, 1);
  layout->addWidget(dismissButton_, 0, Qt::AlignTop);
  // The card is not hidden here: its visibility comes from the scan state, so dismissing an error
  // means resetting that state.
  connect(dismissButton_, &QToolButton::clicked, this, [this] { scan_.reset(); });
  return row;
}

// Builds one row for a listed folder. The display form of the path goes to the label and tooltip
// only; the buttons keep the real path, because the display form need not lead back to the same
// folder. The icons are missing until refreshFolderIcons runs.
QWidget* ControlPanel::buildFolderCard(const QString& path) {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  auto* icon = new QLabel(row);
  icon->setObjectName(QStringLiteral("folderIcon"));
  icon->setFixedSize(kToolIcon, kToolIcon);
  auto* text = new FolderPathLabel(displayPath(path), row);
  text->setToolTip(displayPath(path));
  setTextStyle(text, TovrelTextStyle::bodyMedium);
  // The lock: a reference folder's files are kept and never removed.
  auto* lock = iconButton(row, "referenceFolder");
  // Lets the handler of the reference-folder signal tell which folder a lock belongs to without
  // rebuilding the rows.
  lock->setProperty("path", path);
  lock->setCheckable(true);
  // Set before toggled is connected, so building a row does not write the mark back to the
  // controller.
  lock->setChecked(optionControllers_.referenceFolders.isReference(path));
  lock->setFocusPolicy(Qt::StrongFocus);
  lock->setToolTip(strings().referenceFolder());
  lock->setIconSize(QSize(kSmallToolIcon, kSmallToolIcon));
  // Uses controls_ as last computed, so a row built during a scan starts out locked like the rest
  // of the panel.
  lock->setEnabled(controls_.editable);
  auto* remove = iconButton(row, "removeFolder");
  remove->setProperty("path", path);
  remove->setToolTip(strings().remove());
  remove->setIconSize(QSize(kSmallToolIcon, kSmallToolIcon));
  remove->setEnabled(controls_.editable);
  layout->addWidget(icon, 0, Qt::AlignVCenter);
  layout->addWidget(text, 1);
  layout->addWidget(lock, 0, Qt::AlignVCenter);
  layout->addWidget(remove, 0, Qt::AlignVCenter);
  connect(lock, &QToolButton::toggled, this,
          [this, path](bool on) { optionControllers_.referenceFolders.mark(path, on); });
  connect(remove, &QToolButton::clicked, this, [this, path] {
    optionControllers_.referenceFolders.mark(path, false);
    folders_.remove(path);
  });
  auto* card = new TovrelCard(row, 8);
  card->setObjectName(QStringLiteral("folderCard"));
  return card;
}

// Builds the field for exclusion patterns with an empty layout under it, which refreshExclusions
// fills. Return and the field's add icon lead to the same slot.
QWidget* ControlPanel::buildExclusions() {
  auto* host = new QWidget(this);
  host->setObjectName(QStringLiteral("exclusions"));
  auto* column = new QVBoxLayout(host);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  exclusionsLabel_ = new QLabel(host);
  setTextStyle(exclusionsLabel_, TovrelTextStyle::bodySmall, TovrelTextTone::muted);
  column->addWidget(exclusionsLabel_);
  exclusionField_ = new QLineEdit(host);
  exclusionField_->setObjectName(QStringLiteral("exclusionField"));
  exclusionsLabel_->setBuddy(exclusionField_);
  addExclusionAction_ = exclusionField_->addAction(QIcon(), QLineEdit::TrailingPosition);
  addExclusionAction_->setObjectName(QStringLiteral("addExclusion"));
  setTextStyle(exclusionField_, TovrelTextStyle::bodyMedium);
  column->addWidget(exclusionField_);
  connect(exclusionField_, &QLineEdit::returnPressed, this, &ControlPanel::addTypedExclusion);
  connect(addExclusionAction_, &QAction::triggered, this, &ControlPanel::addTypedExclusion);
  exclusionList_ = new QVBoxLayout;
  exclusionList_->setContentsMargins(0, 0, 0, 0);
  exclusionList_->setSpacing(2);
  column->addLayout(exclusionList_);
  return host;
}

// Builds one row for a pattern. As with folders, the text shown is the display form, while the
// remove button works on the pattern itself.
QWidget* ControlPanel::buildExclusionRow(const QString& pattern) {
  auto* row = new QWidget;
  row->setObjectName(QStringLiteral("exclusionRow"));
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(4, 0, 0, 0);
  layout->setSpacing(8);
  auto* text = new TovrelElidedLabel(displayPath(pattern), row);
  text->setToolTip(displayPath(pattern));
  setTextStyle(text, TovrelTextStyle::bodyMedium);
  auto* remove = iconButton(row, "removeExclusion");
  // refreshTexts reads this back to rebuild the tooltip in a new language.
  remove->setProperty("pattern", pattern);
  remove->setToolTip(strings().remove() + QStringLiteral(": ") + displayPath(pattern));
  remove->setIconSize(QSize(kSmallToolIcon, kSmallToolIcon));
  remove->setIcon(materialIcon(QStringLiteral("close"), currentTheme().colors().onSurfaceVariant, kSmallToolIcon));
  remove->setEnabled(controls_.editable);
  layout->addWidget(text, 1);
  layout->addWidget(remove, 0, Qt::AlignVCenter);
  connect(remove, &QToolButton::clicked, this, [this, pattern] { optionControllers_.exclusions.remove(pattern); });
  return row;
}

void ControlPanel::addTypedExclusion() {
  // The slot guards itself as well, so it does not depend on the field having been disabled in
  // time.
  if (!controls_.editable) return;
  // The field is emptied when the pattern was accepted or when it held only spaces. Refused text
  // stays, so the user can correct it.
  if (optionControllers_.exclusions.add(exclusionField_->text()) || exclusionField_->text().trimmed().isEmpty()) {
    exclusionField_->clear();
  }
}

void ControlPanel::refreshExclusions() {
  // Later: a row's own remove button may be what changed the list.
  while (QLayoutItem* item = exclusionList_->takeAt(0)) {
    // deleteLater leaves the old row alive until control returns to the event loop; hiding it now
    // keeps it from showing beside the new rows.
    item->widget()->hide();
    item->widget()->deleteLater();
    delete item;
  }
  for (const QString& pattern : optionControllers_.exclusions.value()) {
    exclusionList_->addWidget(buildExclusionRow(pattern));
  }
  // The rows are new widgets, so the chain built for the old ones no longer covers them.
  orderFocus();
}

// Refills the drop-down, whose labels depend on the language, and selects the controller's value
// again.
void ControlPanel::refreshMaxSize() {
  const AppStrings& s = strings();
  const QSignalBlocker quiet(maxSizeBox_);
  maxSizeBox_->clear();
  const auto& choices = keep_settings::maxSizeChoices;
  for (std::int64_t bytes : choices) maxSizeBox_->addItem(s.maxSizeChoice(bytes));
  const std::int64_t current = optionControllers_.maxSize.value();
  // When the value is not among the choices, find returns the end and this equals choices.size().
  // With five choices that is 5, which is also the index of the entry appended below, so one
  // setCurrentIndex serves both cases.
  const auto at = std::find(choices.begin(), choices.end(), current) - choices.begin();
  // A value set by hand is listed last so the drop-down still tells the truth.
  if (static_cast<std::size_t>(at) == choices.size()) maxSizeBox_->addItem(s.maxSizeChoice(current));
  maxSizeBox_->setCurrentIndex(static_cast<int>(at));
}

// Looked up by locale on each call, so text fetched after a language change is already in the new
// language.
const AppStrings& ControlPanel::strings() const { return appStringsFor(language_.locale()); }

void ControlPanel::addFolder() {
  if (!controls_.editable || !folderPicker) return;
  // The dialog runs its own event loop, during which the panel may go away.
  const QPointer<ControlPanel> self(this);
  const std::optional<QString> chosen = folderPicker(this);
  // self is tested first: if the panel is gone, folders_ must not be touched. A cancelled dialog
  // and an empty path both end here without a change.
  if (!self || !chosen || chosen->isEmpty()) return;
  folders_.add(*chosen);
}

void ControlPanel::addTypedFolder() {
  if (!controls_.editable) return;
  const std::optional<QString> path = pathFromTypedText(pathField_->text(), pathFromNative(qgetenv("HOME").toStdString()));
  // The order of the tests matters, since the path may be dereferenced only when the typed text
  // gave one. On failure the text stays in the field for correction.
  if (!path || !isFolder(fs_, *path)) {
    // Something that is there but is no folder says so; anything else is missing.
    const bool somethingElse = path && fs_.status(*path).has_value();
    showPathError(somethingElse ? strings().pathNotFolder() : strings().folderNotFound());
    return;
  }
  folders_.add(*path);
  pathField_->clear();
  // Needed because clear() does not emit textEdited, so an earlier error would stay beside an
  // empty field.
  showPathError(QString());
}

// Shows the reason under the field, colours the field and repeats the reason as its tooltip. An
// empty string undoes all three.
void ControlPanel::showPathError(const QString& why) {
  const bool error = !why.isEmpty();
  setTextStyle(pathField_, TovrelTextStyle::bodyMedium, error ? TovrelTextTone::error : TovrelTextTone::normal);
  pathError_->setText(why);
  pathError_->setVisible(error);
  pathField_->setToolTip(why);
}

// Handles drags over the folder area; returning true keeps the event from the area itself. Other
// objects and other event types go to the base class.
bool ControlPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched != folderArea_) return QWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      // Qt's drag-enter and drag-move events both derive from QDropEvent, so one cast covers the
      // two cases.
      auto* drag = static_cast<QDropEvent*>(event);
      const std::optional<Qt::DropAction> action = listingAction(*drag);
      // Only the presence of URLs is checked while dragging. Whether they are folders is found out
      // on the drop, so dragging plain files is accepted here but adds nothing.
      if (controls_.editable && action && drag->mimeData()->hasUrls()) {
        drag->setDropAction(*action);
        drag->accept();
      } else {
        drag->ignore();
      }
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      const std::optional<Qt::DropAction> action = listingAction(*drop);
      // Checked again because the panel may have become locked between the last move and the drop.
      if (!controls_.editable || !action) {
        drop->ignore();
        return true;
      }
      for (const QString& folder : droppedFolders(fs_, *drop->mimeData())) folders_.add(folder);
      // The action is set before accepting, so the source is told copy or link even if it proposed
      // a move.
      drop->setDropAction(*action);
      drop->accept();
      return true;
    }
    default:
      return QWidget::eventFilter(watched, event);
  }
}

void ControlPanel::startScan() {
  // The request is put together from the controllers' values at this moment, not from the widgets.
  scan_.start(scanRequestFromControllers(folders_.value(), mode_.value(), optionControllers_));
}

// The first two calls build rows with the enabled state known so far. refreshTexts then ends in
// refreshScanState, which computes controls_ and applies it to those rows.
void ControlPanel::refreshAll() {
  refreshFolders();
  refreshExclusions();
  refreshTexts();
  refreshIcons();
}

// Sets the panel's texts anew, which is also how a language change is applied. Existing rows keep
// their widgets and only get new tooltips.
void ControlPanel::refreshTexts() {
  const AppStrings& s = strings();
  header_->setTitle(s.foldersHeader());
  addButton_->setToolTip(s.addFolder());
  pathField_->setPlaceholderText(s.folderPathHint());
  addPathAction_->setToolTip(s.addFolder());
  emptyText_->setText(s.emptyFolders());
  for (QToolButton* remove : folderScroll_->widget()->findChildren<QToolButton*>(QStringLiteral("removeFolder"))) {
    remove->setToolTip(s.remove());
  }
  exclusionsLabel_->setText(s.exclusionsHeader());
  exclusionField_->setPlaceholderText(s.exclusionHint());
  exclusionField_->setAccessibleName(s.exclusionsHeader());
  addExclusionAction_->setToolTip(s.addExclusion());
  for (QToolButton* lock : folderScroll_->widget()->findChildren<QToolButton*>(QStringLiteral("referenceFolder"))) {
    lock->setToolTip(s.referenceFolder());
  }
  for (QToolButton* remove : exclusionField_->parentWidget()->findChildren<QToolButton*>(QStringLiteral("removeExclusion"))) {
    remove->setToolTip(s.remove() + QStringLiteral(": ") + displayPath(remove->property("pattern").toString()));
  }
  maxSizeLabel_->setText(s.maxSizeLabel());
  maxSizeBox_->setAccessibleName(s.maxSizeLabel());
  refreshMaxSize();
  modeLabel_->setText(s.searchMode());
  {
    // Clearing and refilling moves the current index, so signals are held back until the
    // controller's mode is selected again.
    const QSignalBlocker quiet(modeBox_);
    modeBox_->clear();
    for (ScanMode mode : kModes) modeBox_->addItem(modeText(s, mode));
    modeBox_->setCurrentIndex(static_cast<int>(kModes.indexOf(mode_.value())));
  }
  options_->setStrings(s);
  dismissButton_->setToolTip(s.dismiss());
  // The button label, progress caption and statistics line also depend on the language, and they
  // are made there.
  refreshScanState();
}

void ControlPanel::refreshFolders() {
  const QStringList& folders = folders_.value();
  while (folderList_->count() > 1) {
    QLayoutItem* item = folderList_->takeAt(0);
    delete item->widget();
    delete item;
  }
  // Index i lies before the trailing stretch, so the cards appear in the controller's order and
  // the stretch stays at the end.
  for (qsizetype i = 0; i < folders.size(); ++i) {
    folderList_->insertWidget(static_cast<int>(i), buildFolderCard(folders[i]));
  }
  folderArea_->setCurrentIndex(folders.isEmpty() ? 0 : 1);
  // The scroll area's size hint is computed from its cards, so the layout has to be told to ask
  // for it again.
  folderScroll_->updateGeometry();
  refreshFolderIcons();
  orderFocus();
}

void ControlPanel::orderFocus() {
  // Tab follows the panel top to bottom; rows and option sections built
  // later would otherwise come last.
  QList<QWidget*> chain{addButton_, pathField_};
  // Takes the tool buttons of each row in the order of the layout and passes over items without a
  // widget, such as the stretch after the folder cards.
  const auto addRows = [&chain](const QLayout* rows) {
    for (int i = 0; i < rows->count(); ++i) {
      if (const QWidget* row = rows->itemAt(i)->widget()) {
        for (QToolButton* button : row->findChildren<QToolButton*>()) chain << button;
      }
    }
  };
  addRows(folderList_);
  chain << exclusionField_;
  addRows(exclusionList_);
  chain << modeBox_;
  chain << options_->focusChain();
  chain << maxSizeBox_ << mainButton_ << dismissButton_;
  // setTabOrder joins one pair at a time, so a chain A, B, C needs the calls (A, B) and (B, C), in
  // that order.
  for (qsizetype i = 1; i < chain.size(); ++i) setTabOrder(chain[i - 1], chain[i]);
}

// Sets the icons of the existing rows without creating or deleting widgets, which is why
// changeEvent can use it too.
void ControlPanel::refreshFolderIcons() {
  const TovrelColorScheme& c = currentTheme().colors();
  QWidget* list = folderScroll_->widget();
  for (QLabel* icon : list->findChildren<QLabel*>(QStringLiteral("folderIcon"))) {
    icon->setPixmap(materialPixmap(QStringLiteral("folder"), c.primary, kToolIcon, devicePixelRatioF()));
  }
  for (QToolButton* remove : list->findChildren<QToolButton*>(QStringLiteral("removeFolder"))) {
    remove->setIcon(materialIcon(QStringLiteral("close"), c.onSurfaceVariant, kSmallToolIcon));
  }
  for (QToolButton* lock : list->findChildren<QToolButton*>(QStringLiteral("referenceFolder"))) {
    // Both shape and colour follow the checked state, so this has to run after a lock changes as
    // well as after a theme change.
    lock->setIcon(lock->isChecked() ? materialIcon(QStringLiteral("lock"), c.primary, kSmallToolIcon)
                                    : materialIcon(QStringLiteral("lock_open"), c.onSurfaceVariant, kSmallToolIcon));
  }
}

// A change to what is enabled or visible is drawn at once; mere progress waits for the timer. A
// running timer is not restarted, so a steady stream of signals cannot keep pushing the redraw
// back: signals at 0, 5 and 10 ms share the one that is due at about 16 ms.
void ControlPanel::onScanState() {
  if (panelControls(scan_.progressState(), !folders_.value().isEmpty()) != controls_) {
    refreshScanState();
  } else if (!progressTimer_.isActive()) {
    progressTimer_.start();
  }
}

// Draws a waiting progress update now instead of when the timer fires. With nothing waiting it
// does nothing.
void ControlPanel::flush() {
  if (progressTimer_.isActive()) refreshScanState();
}

void ControlPanel::refreshScanState() {
  // This refresh shows the latest state, so a waiting one would only repeat it.
  progressTimer_.stop();
  const ScanUiState& state = scan_.progressState();
  const AppStrings& s = strings();
  // Read before controls_ is replaced, to notice below whether the button changes between scan and
  // stop.
  const bool wasStop = controls_.showStop;
  controls_ = panelControls(state, !folders_.value().isEmpty());

  addButton_->setEnabled(controls_.editable);
  pathField_->setEnabled(controls_.editable);
  for (auto* button : folderScroll_->widget()->findChildren<QToolButton*>()) button->setEnabled(controls_.editable);
  exclusionField_->setEnabled(controls_.editable);
  for (auto* button : exclusionField_->parentWidget()->findChildren<QToolButton*>(QStringLiteral("removeExclusion"))) {
    button->setEnabled(controls_.editable);
  }
  maxSizeBox_->setEnabled(controls_.editable);
  modeBox_->setEnabled(controls_.editable);
  options_->setEnabled(controls_.editable);

  mainButton_->setText(controls_.showStop ? s.stopButton() : s.scanButton());
  // Stop stays available whatever scanEnabled says, since the two are separate flags.
  mainButton_->setEnabled(controls_.showStop || controls_.scanEnabled);
  setButtonKind(mainButton_, controls_.showStop ? "tonal" : "filled");
  // Restyling is limited to a real change of role. The icon test covers the first pass, when the
  // role may not have changed but the button has no icon yet.
  if (wasStop != controls_.showStop || mainButton_->icon().isNull()) {
    repolish(mainButton_);
    refreshIcons();
  }

  progressCard_->setVisible(controls_.showProgress);
  // Without a progress view the bar keeps its last values; the card's visibility is decided
  // separately above.
  if (const std::optional<ProgressView> progress = progressView(state, s)) {
    progressBar_->setValue(progress->fraction);
    progressBar_->setLabel(progress->caption);
    progressDetail_->setText(displayPath(progress->detail));
    progressDetail_->setVisible(!progress->detail.isEmpty());
  }

  errorCard_->setVisible(controls_.showError);
  errorText_->setText(state.error.value_or(QString()));

  statsLine_->setVisible(controls_.showStats);
  // Starts with folders and files checked, then appends a part for each count or notice that
  // applies, so a plain scan gives a short line. The text is left as it was when there are no
  // statistics.
  if (state.stats) {
    QString line = s.statsLine(state.stats->directoriesScanned, state.stats->filesChecked);
    if (state.stats->filesSkipped > 0) line += QStringLiteral(" · ") + s.skippedTooLarge(state.stats->filesSkipped);
    // The minimum size is taken from the request held by the scan controller, because the panel's
    // current options may have been edited since.
    if (const std::optional<ScanRequest> request = scan_.request()) {
      const QString leftOut = belowMinSizeText(s, *state.stats, request->options);
      if (!leftOut.isEmpty()) line += QStringLiteral(" · ") + leftOut;
    }
    // Videos that take no part in the comparison.
    const std::int64_t unreadable = state.stats->unreadable.size();
    const std::int64_t tooUniform = state.stats->tooUniform.size();
    if (unreadable > 0) line += QStringLiteral(" · ") + s.videosUnreadable(unreadable);
    if (tooUniform > 0) line += QStringLiteral(" · ") + s.videosTooUniform(tooUniform);
    if (state.stats->filesFromCache > 0) line += QStringLiteral(" · ") + s.filesFromCache(state.stats->filesFromCache);
    if (state.stats->cacheProblem == ScanCacheProblem::unavailable) line += QStringLiteral(" · ") + s.scanCacheUnavailable();
    if (state.stats->cacheProblem == ScanCacheProblem::replaced) line += QStringLiteral(" · ") + s.scanCacheReplaced();
    statsLine_->setText(line);
  }
}

// Redraws the icons outside the folder rows in the current theme's colours. The main button's icon
// follows controls_.showStop, so controls_ has to be up to date before this is called.
void ControlPanel::refreshIcons() {
  const TovrelColorScheme& c = currentTheme().colors();
  const qreal ratio = devicePixelRatioF();
  addButton_->setIcon(materialIcon(QStringLiteral("create_new_folder"), c.primary, kToolIcon));
  addPathAction_->setIcon(materialIcon(QStringLiteral("add"), c.onSurfaceVariant, kSmallToolIcon));
  addExclusionAction_->setIcon(materialIcon(QStringLiteral("add"), c.onSurfaceVariant, kSmallToolIcon));
  addButton_->setIconSize(QSize(kToolIcon, kToolIcon));
  emptyIcon_->setPixmap(materialPixmap(QStringLiteral("folder_off"), c.outline, 40, ratio));
  errorIcon_->setPixmap(materialPixmap(QStringLiteral("error_outline"), c.error, kToolIcon, ratio));
  dismissButton_->setIcon(materialIcon(QStringLiteral("close"), c.onSurfaceVariant, kSmallToolIcon));
  dismissButton_->setIconSize(QSize(kSmallToolIcon, kSmallToolIcon));
  mainButton_->setIcon(controls_.showStop ? materialIcon(QStringLiteral("stop"), c.onSecondaryContainer, kToolIcon)
                                          : materialIcon(QStringLiteral("search"), c.onPrimary, kToolIcon));
}

// Palette changes can arrive while the constructor is still running. statsLine_ is the last widget
// it creates directly, so testing it keeps the icon methods away from widgets that do not exist
// yet.
void ControlPanel::changeEvent(QEvent* event) {
  // A new theme arrives as a palette change; icons carry their colours.
  // Only redraw here: the toolkit is walking every widget while it sends
  // this, so none may be deleted.
  if (event->type() == QEvent::PaletteChange && statsLine_) {
    refreshIcons();
    refreshFolderIcons();
  }
  // The base class gets the event in every case, including the palette changes handled here.
  QWidget::changeEvent(event);
}
