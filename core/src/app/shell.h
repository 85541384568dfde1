#pragma once
// The window frame around the application's content: an app bar (logo, name,
// version, theme button, language menu, overflow menu with the about dialog),
// the body, and a footer with the maker's name, tagline and web address.
// An empty web address (AppSpec::website) leaves the link out of the footer
// and the about dialog.
// It observes the app identity, the theme mode and the interface language
// from the state container and redraws its texts and icons when they change.
// Interface thread only.
#include <QWidget>

#include "core/src/ui/theme.h"

#include <optional>

#include <functional>

class QActionGroup;
class QLabel;
class QMenu;
class QMessageBox;
class QToolButton;
class StateContainer;
class TovrelElidedLabel;
struct AppSpec;
class ThemeModeController;
class TovrelLocaleController;

class TovrelShell : public QWidget {
  Q_OBJECT
 public:
  // The container must define the theme-mode and language controllers
  // (defineTovrelEntries) and hold the app identity.
  TovrelShell(StateContainer& container, QWidget* body, QWidget* parent = nullptr);

  QWidget* body() const { return body_; }
  QMenu* languageMenu() const { return languageMenu_; }
  // The overflow menu; the application may add entries before "About".
  QMenu* overflowMenu() const { return overflowMenu_; }
  // Opens the about dialog (non-blocking, deleted when closed).
  QMessageBox* openAboutDialog();

  // How a web address is opened; replaceable so tests open nothing.
  std::function<void(const QString&)> urlOpener;

 protected:
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* buildAppBar();
  QWidget* buildFooter();
  void refreshTexts();
  void refreshIcons();
  void onOverflowChosen(const QString& value);
  // What the system shows: the theme in use while following it, else the
  // last one seen then.
  TovrelBrightness systemLook() const;

  const AppSpec& app_;
  ThemeModeController& themeMode_;
  TovrelLocaleController& language_;
  QWidget* body_;
  TovrelElidedLabel* title_ = nullptr;
  QLabel* version_ = nullptr;
  QToolButton* themeButton_ = nullptr;
  QToolButton* languageButton_ = nullptr;
  QToolButton* overflowButton_ = nullptr;
  QMenu* languageMenu_ = nullptr;
  QActionGroup* languageGroup_ = nullptr;
  QMenu* overflowMenu_ = nullptr;
  QWidget* footer_ = nullptr;
  QLabel* footerIcon_ = nullptr;
  TovrelElidedLabel* footerText_ = nullptr;
  std::optional<TovrelBrightness> systemLook_;
};

// The footer's text: vendor — tagline · web address (without " · " and the
// address when there is none).
QString footerText(const AppSpec& app, const QString& tagline);
