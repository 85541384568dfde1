/*
 * Builds the window frame once and afterwards only refreshes its texts and icons in place. User
 * actions go to the theme and language controllers, whose changed() signals come back and trigger
 * the refresh, so the buttons do not update the frame themselves. A palette change triggers the
 * same refresh, which covers a change of the system's look that leaves the mode untouched. Web
 * addresses from the footer and the about dialog both go through the replaceable urlOpener.
 */
#include "core/src/app/shell.h"

#include <QAbstractButton>
#include <QActionGroup>
#include <QCoreApplication>
#include <QDate>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/src/app/app_spec.h"
#include "core/src/app/locale_controller.h"
#include "core/src/app/shell_strings.h"
#include "core/src/app/state_container.h"
#include "core/src/app/theme_mode_controller.h"
#include "core/src/platform/shell_open.h"
#include "core/src/ui/icons.h"
#include "core/src/ui/logo.h"
#include "core/src/ui/theme.h"
#include "core/src/ui/widgets.h"

namespace {

constexpr int kAppBarHeight = 56;
constexpr int kFooterHeight = 30;
constexpr int kActionIconSize = 22;
// Marks the about entry by its data, so it is recognised whatever language its text is in.
const QString kAboutValue = QStringLiteral("about");

// The button has no parent yet; adding it to the bar's layout gives it one. Tab focus alone means
// that a click does not take the focus away from the content.
QToolButton* actionButton(const char* objectName) {
  auto* button = new QToolButton;
  button->setObjectName(QString::fromLatin1(objectName));
  button->setAutoRaise(true);
  button->setIconSize(QSize(kActionIconSize, kActionIconSize));
  button->setFocusPolicy(Qt::TabFocus);
  return button;
}

// The theme button shows the theme in use; its tooltip names it and what a
// press does.
const char* themeIcon(ThemeMode mode) {
  switch (mode) {
    case ThemeMode::light:
      return "light_mode";
    case ThemeMode::dark:
      return "dark_mode";
    case ThemeMode::system:
      break;
  }
  // Shared by the system mode and any value outside the enum.
  return "brightness_auto";
}

QString switchText(const TovrelShellStrings& strings, ThemeMode next) {
  switch (next) {
    case ThemeMode::light:
      return strings.switchToLight;
    case ThemeMode::dark:
      return strings.switchToDark;
    case ThemeMode::system:
      break;
  }
  return strings.switchToSystem;
}

QString themeNow(const TovrelThemeNames& names, ThemeMode mode) {
  switch (mode) {
    case ThemeMode::light:
      return names.light;
    case ThemeMode::dark:
      return names.dark;
    case ThemeMode::system:
      break;
  }
  return names.system;
}

}  // namespace

// With vendor "Acme", tagline "tools" and website "acme.example" this gives "Acme — tools ·
// acme.example"; without a website it stops after "tools".
QString footerText(const AppSpec& app, const QString& tagline) {
  const QString maker = app.vendor + QStringLiteral(" — ") + tagline;
  return app.website.isEmpty() ? maker : maker + QStringLiteral(" · ") + app.website;
}

// A null body is replaced by an empty widget, so body() returns a widget either way. The
// controllers are kept as references and must outlive the shell.
TovrelShell::TovrelShell(StateContainer& container, QWidget* body, QWidget* parent)
    : QWidget(parent),
      urlOpener(openUrl),
      app_(container.appSpec()),
      themeMode_(container.get<ThemeModeController>()),
      language_(container.get<TovrelLocaleController>()),
      body_(body ? body : new QWidget) {
  setObjectName(QStringLiteral("tovrelWindow"));
  setAttribute(Qt::WA_StyledBackground);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // Both build calls must come before the refresh calls below, which use the labels, buttons and
  // menus without null checks.
  column->addWidget(buildAppBar());
  column->addWidget(body_, 1);
  column->addWidget(buildFooter());

  // A new mode changes the theme button's icon as well as its tooltip, while a new language
  // changes texts only.
  connect(&themeMode_, &ThemeModeController::changed, this, [this] { refreshTexts(); refreshIcons(); });
  connect(&language_, &TovrelLocaleController::changed, this, [this] { refreshTexts(); });
  refreshTexts();
  refreshIcons();
}

QWidget* TovrelShell::buildAppBar() {
  auto* bar = new QWidget;
  bar->setObjectName(QStringLiteral("tovrelAppBar"));
  bar->setAttribute(Qt::WA_StyledBackground);
  bar->setFixedHeight(kAppBarHeight);

  title_ = new TovrelElidedLabel;
  title_->setObjectName(QStringLiteral("tovrelAppTitle"));
  setTextStyle(title_, TovrelTextStyle::titleLarge);
  title_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  version_ = new QLabel;
  setTextStyle(version_, TovrelTextStyle::bodySmall, TovrelTextTone::muted);

  themeButton_ = actionButton("tovrelThemeButton");
  // The system's look is passed along because what follows the current mode may depend on whether
  // the desktop is light or dark.
  connect(themeButton_, &QToolButton::clicked, this, [this] { themeMode_.toggle(systemLook()); });

  languageButton_ = actionButton("tovrelLanguageButton");
  languageMenu_ = new QMenu(languageButton_);
  languageGroup_ = new QActionGroup(languageMenu_);
  languageGroup_->setExclusive(true);
  // The native names do not depend on the interface language, so the entries are built once and
  // only their check marks change later.
  for (TovrelLocale locale : localesByNativeName()) {
    QAction* entry = languageMenu_->addAction(localeNativeName(locale));
    entry->setCheckable(true);
    // The enum travels as an int; the handler below and refreshTexts() both read it back from
    // here.
    entry->setData(static_cast<int>(locale));
    languageGroup_->addAction(entry);
  }
  // triggered() comes from the user's choice and not from setChecked(), so the check marks set in
  // refreshTexts() do not call the controller again.
  connect(languageGroup_, &QActionGroup::triggered, this,
          [this](QAction* entry) { language_.set(static_cast<TovrelLocale>(entry->data().toInt())); });
  languageButton_->setMenu(languageMenu_);
  languageButton_->setPopupMode(QToolButton::InstantPopup);

  overflowButton_ = actionButton("tovrelOverflowButton");
  overflowMenu_ = new QMenu(overflowButton_);
  // The text stays empty until refreshTexts() finds the entry by its data and fills it in.
  overflowMenu_->addAction(QString())->setData(kAboutValue);
  // This signal also arrives for entries the application adds; onOverflowChosen() ignores those
  // that carry other data.
  connect(overflowMenu_, &QMenu::triggered, this, [this](QAction* entry) { onOverflowChosen(entry->data().toString()); });
  overflowButton_->setMenu(overflowMenu_);
  overflowButton_->setPopupMode(QToolButton::InstantPopup);

  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(16, 0, 8, 0);
  row->setSpacing(0);
  row->addWidget(new TovrelLogo(26));
  row->addSpacing(10);
  row->addWidget(title_);
  row->addSpacing(8);
  row->addWidget(version_);
  row->addStretch(1);
  row->addSpacing(8);
  for (QToolButton* button : {themeButton_, languageButton_, overflowButton_}) row->addWidget(button);
  return bar;
}

QWidget* TovrelShell::buildFooter() {
  footer_ = new QWidget;
  footer_->setObjectName(QStringLiteral("tovrelFooter"));
  footer_->setAttribute(Qt::WA_StyledBackground);
  footer_->setFixedHeight(kFooterHeight);
  // Without a web address the footer is plain text: no link icon, no click.
  const bool linked = !app_.website.isEmpty();
  if (linked) {
    footer_->setCursor(Qt::PointingHandCursor);
    // A plain QWidget has no clicked signal, so eventFilter() watches for the mouse release
    // instead.
    footer_->installEventFilter(this);
  }

  footerIcon_ = new QLabel;
  footerIcon_->setFixedSize(13, 13);
  footerIcon_->setVisible(linked);
  footerText_ = new TovrelElidedLabel;
  setTextStyle(footerText_, TovrelTextStyle::labelSmall, TovrelTextTone::muted);
  footerText_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

  auto* row = new QHBoxLayout(footer_);
  row->setContentsMargins(12, 0, 12, 0);
  row->setSpacing(0);
  row->addWidget(footerIcon_);
  // The gap belongs to the icon; without a link the text starts right at the margin.
  if (linked) row->addSpacing(6);
  row->addWidget(footerText_, 1);
  return footer_;
}

// Sets every text again from the current state, so it can be called at any time and in any number.
// Both build functions must have run.
void TovrelShell::refreshTexts() {
  const TovrelShellStrings& strings = shellStringsFor(language_.locale());
  title_->setText(app_.name);
  title_->setToolTip(app_.name);
  version_->setText(QStringLiteral("v") + app_.version);
  // Two lines, the mode in use and the effect of a press: in English, in light mode with dark as
  // the next one, "Theme: light" and below it "Switch to dark".
  themeButton_->setToolTip(themeNow(themeNamesFor(language_.locale()), themeMode_.mode()) + QLatin1Char('\n') +
                           switchText(strings, nextThemeMode(themeMode_.mode(), systemLook())));
  languageButton_->setToolTip(strings.interfaceLanguage);
  for (QAction* entry : languageGroup_->actions()) {
    // Checking the current language also unchecks the previous one, and it covers changes made
    // without the menu, such as a direct call to the controller.
    entry->setChecked(entry->data().toInt() == static_cast<int>(language_.locale()));
  }
  // The application may add its own entries to the menu.
  for (QAction* entry : overflowMenu_->actions()) {
    // Entries of the application without data give an empty string here and keep their own text.
    if (entry->data().toString() == kAboutValue) entry->setText(strings.about);
  }
  footerText_->setText(footerText(app_, strings.tagline));
  footer_->setToolTip(app_.website);
}

// Icons are pixmaps painted in one colour, so they must be made anew for each theme. This is also
// the place where the system's look is remembered for systemLook().
void TovrelShell::refreshIcons() {
  const TovrelColorScheme& colors = currentTheme().colors();
  // While following the system the theme in use is the system's look.
  if (themeMode_.mode() == ThemeMode::system) systemLook_ = currentTheme().brightness();
  themeButton_->setIcon(materialIcon(QString::fromLatin1(themeIcon(themeMode_.mode())),
                                     colors.onSurfaceVariant, kActionIconSize));
  languageButton_->setIcon(materialIcon(QStringLiteral("language"), colors.onSurfaceVariant, kActionIconSize));
  overflowButton_->setIcon(materialIcon(QStringLiteral("more_vert"), colors.onSurfaceVariant, kActionIconSize));
  // A pixmap has a fixed resolution, so the screen's pixel ratio is passed to keep the 13-pixel
  // icon sharp on dense displays.
  footerIcon_->setPixmap(materialPixmap(QStringLiteral("link"), colors.outline, 13, devicePixelRatioF()));
}

void TovrelShell::changeEvent(QEvent* event) {
  // A new theme arrives as a palette change; icons carry their colour.
  if (event->type() == QEvent::PaletteChange) {
    refreshIcons();
    refreshTexts();  // the theme button's tooltip names the theme in use
  }
  QWidget::changeEvent(event);
}

bool TovrelShell::eventFilter(QObject* watched, QEvent* event) {
  if (watched == footer_ && event->type() == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    // After a press the footer gets the release even when the pointer has left it. The bounds
    // check lets the user cancel by dragging away: a release at y = 40 in the 30-pixel footer
    // opens nothing.
    if (mouse->button() == Qt::LeftButton && footer_->rect().contains(mouse->position().toPoint())) {
      if (urlOpener) urlOpener(app_.website);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TovrelShell::onOverflowChosen(const QString& value) {
  if (value == kAboutValue) openAboutDialog();
}

QMessageBox* TovrelShell::openAboutDialog() {
  const TovrelShellStrings& strings = shellStringsFor(language_.locale());
  const QString primary = currentTheme().colors().primary.name();
  // The href is only a marker: the click handler below opens app_.website itself. The visible
  // address is escaped because the text is shown as HTML.
  const QString link =
      app_.website.isEmpty()
          ? QString()
          : QStringLiteral("<p><a href='about:website' style='color:%1; text-decoration:underline'>%2</a></p>")
                .arg(primary, app_.website.toHtmlEscaped());
  // All seven values go into a single arg() call, which replaces the markers in one pass. In
  // chained calls a "%2" inside the application's name would be taken for a marker.
  const QString text =
      QStringLiteral("<p style='font-size:20px; font-weight:600; margin:0'>%1</p>"
                     "<p style='margin-top:2px'>%2</p>"
                     "<p>© %3 %4 — %5</p>"
                     "%6"
                     "<p style='margin-top:8px'>%7</p>")
          .arg(app_.name.toHtmlEscaped(), app_.version.toHtmlEscaped(), QString::number(QDate::currentDate().year()),
               app_.vendor.toHtmlEscaped(), strings.tagline.toHtmlEscaped(), link, strings.freeNotice.toHtmlEscaped());

  // The shell is the parent, so an open dialog is destroyed with it. Otherwise the dialog deletes
  // itself on closing, and callers must not use the returned pointer after that.
  auto* dialog = new QMessageBox(this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setObjectName(QStringLiteral("tovrelAboutDialog"));
  dialog->setWindowTitle(app_.name);
  dialog->setIcon(QMessageBox::NoIcon);
  dialog->setTextFormat(Qt::RichText);
  dialog->setText(text);
  dialog->setStandardButtons(QMessageBox::Close);
  // The toolkit's own licence listing, under its own (translated) name.
  QPushButton* licences = dialog->addButton(QCoreApplication::translate("QMessageBox", "About Qt"),
                                            QMessageBox::HelpRole);
  // Only its click is taken over (the dialog would close on it); other
  // connections, such as the style's bookkeeping of destroyed widgets, stay.
  QObject::disconnect(licences, &QAbstractButton::clicked, nullptr, nullptr);
  connect(licences, &QPushButton::clicked, dialog, [dialog] { QMessageBox::aboutQt(dialog); });
  // Finds the message box's inner label by the toolkit's internal object name. If it is not found,
  // the dialog still opens but its link has no handler.
  if (auto* label = dialog->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
    // With external links switched on, the label would open the address itself and not emit
    // linkActivated, bypassing urlOpener.
    label->setOpenExternalLinks(false);
    label->setTextInteractionFlags(Qt::TextBrowserInteraction);
    connect(label, &QLabel::linkActivated, this, [this] {
      if (urlOpener) urlOpener(app_.website);
    });
  }
  // open() returns at once, unlike exec(), so the caller gets the dialog while it is still
  // showing.
  dialog->open();
  return dialog;
}

// When the system mode is left for a fixed theme, the last look seen stays in systemLook_: after
// following a dark desktop and switching to light, this still returns dark. It can go stale if the
// desktop changes in the meantime, until the system mode is chosen again.
TovrelBrightness TovrelShell::systemLook() const {
  if (themeMode_.mode() == ThemeMode::system) return currentTheme().brightness();
  // Not yet seen (started in a fixed theme): most desktops are light.
  return systemLook_.value_or(TovrelBrightness::light);
}
