#pragma once
// The root of the interface: applies the theme (mode from ThemeModeController,
// "system" following the desktop's preference), the interface language (the
// default QLocale and the toolkit's own translations) and the window title,
// and shows the home screen in the window. Theme and language changes apply
// at once to every open widget: a new palette and style sheet for the theme,
// a LanguageChange event for the toolkit's texts; the program's own screens
// redraw from the controllers they observe. Interface thread only.
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

#include "core/src/app/locale.h"
#include "core/src/ui/theme.h"

class QMainWindow;
class QTranslator;
class QWidget;
class StateContainer;
class SystemColorScheme;

// Builds the home screen; called once, the window owns the result.
using TovrelHomeBuilder = std::function<QWidget*(StateContainer&)>;

// Defines the shell's container entries: ThemeModeController and
// TovrelLocaleController, both built on first read from the settings store
// (and the app identity for the installer's record).
void defineTovrelEntries(StateContainer& container);

// The supported locales as language codes, in the fixed order.
QStringList tovrelSupportedLocales();

// The toolkit's translation catalogue of `locale` ("qtbase_de"), empty when
// the toolkit needs none (English) .
QString toolkitCatalogue(TovrelLocale locale);

class AccessibleNames;

class TovrelApp : public QObject {
  Q_OBJECT
 public:
  // Applies theme and language now and puts the home screen into `window`.
  TovrelApp(StateContainer& container, QMainWindow& window, const TovrelHomeBuilder& home,
            QObject* parent = nullptr);
  ~TovrelApp() override;

  // The brightness in effect (the mode resolved against the desktop).
  TovrelBrightness brightness() const;
  // True when the toolkit's texts of the current language are installed: its
  // own catalogue, or the program's texts where the system has none.
  bool hasToolkitTranslation() const;

 private:
  void applyTheme(bool animate);
  void applyLanguage();

  StateContainer& container_;
  QMainWindow& window_;
  std::unique_ptr<SystemColorScheme> system_;
  std::unique_ptr<QTranslator> toolkitTranslator_;
  std::unique_ptr<AccessibleNames> accessibleNames_;
  bool translatorInstalled_ = false;
};
