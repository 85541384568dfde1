/*
 * Connects the theme and language controllers and the desktop's colour scheme to the running
 * application. The constructor listens to their signals, applies theme and language once, and only
 * then builds the home screen. Later signals lead back into applyTheme() or applyLanguage(), which
 * read the current value afresh and take none from the signal. translatorInstalled_ records
 * whether the application holds toolkitTranslator_, and so whether it must be taken out before it
 * is replaced or destroyed.
 */
#include "core/src/app/tovrel_app.h"

#include "core/src/ui/accessible_names.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMainWindow>
#include <QPropertyAnimation>
#include <QTranslator>

#include "core/src/app/app_spec.h"
#include "core/src/app/locale_controller.h"
#include "core/src/app/state_container.h"
#include "core/src/app/theme_mode_controller.h"
#include "core/src/app/toolkit_texts.h"
#include "core/src/ui/system_color_scheme.h"

namespace {

constexpr int kThemeFadeMs = 200;

// Fades a picture of the old look out over the new one.
void crossFade(QWidget& window, const QPixmap& before) {
  // applyTheme() passes a null picture when it wants no fade, as at start-up.
  if (before.isNull() || !window.isVisible()) return;
  auto* cover = new QLabel(&window);
  // The cover lies over the whole window while it fades; without this it would catch the clicks
  // meant for the widgets below.
  cover->setAttribute(Qt::WA_TransparentForMouseEvents);
  cover->setPixmap(before);
  cover->setGeometry(window.rect());
  auto* opacity = new QGraphicsOpacityEffect(cover);
  cover->setGraphicsEffect(opacity);
  cover->show();
  cover->raise();
  // Effect and animation belong to the cover, so deleting it at the end of the fade frees all
  // three. If the window goes first, it takes its child, the cover, along.
  auto* fade = new QPropertyAnimation(opacity, "opacity", cover);
  fade->setDuration(kThemeFadeMs);
  fade->setStartValue(1.0);
  fade->setEndValue(0.0);
  QObject::connect(fade, &QPropertyAnimation::finished, cover, &QObject::deleteLater);
  fade->start();
}

}  // namespace

void defineTovrelEntries(StateContainer& container) {
  container.define<ThemeModeController>(
      [](StateContainer& c) { return std::make_unique<ThemeModeController>(c.settings()); });
  container.define<TovrelLocaleController>([](StateContainer& c) {
    return std::make_unique<TovrelLocaleController>(c.settings(), defaultLocaleSources(c.appSpec()));
  });
}

QStringList tovrelSupportedLocales() {
  QStringList codes;
  for (TovrelLocale locale : kTovrelLocales) codes << localeCode(locale);
  return codes;
}

QString toolkitCatalogue(TovrelLocale locale) {
  switch (locale) {
    case TovrelLocale::en:
      return QString();
    case TovrelLocale::pt:
      // Portuguese and Chinese name their catalogue with a region; the default branch uses the
      // bare language code, so sv gives "qtbase_sv".
      return QStringLiteral("qtbase_pt_BR");
    case TovrelLocale::zh:
      return QStringLiteral("qtbase_zh_CN");
    default:
      return QStringLiteral("qtbase_") + localeCode(locale);
  }
}

TovrelApp::TovrelApp(StateContainer& container, QMainWindow& window, const TovrelHomeBuilder& home,
                     QObject* parent)
    : QObject(parent),
      container_(container),
      window_(window),
      system_(std::make_unique<SystemColorScheme>()),
      toolkitTranslator_(std::make_unique<QTranslator>()),
      accessibleNames_(std::make_unique<AccessibleNames>()) {
  auto& themeMode = container_.get<ThemeModeController>();
  auto& language = container_.get<TovrelLocaleController>();
  connect(&themeMode, &ThemeModeController::changed, this, [this] { applyTheme(true); });
  // A desktop change matters only while the mode is system. With a fixed mode the resolved
  // brightness stays the same and applyTheme() returns early.
  connect(system_.get(), &SystemColorScheme::changed, this, [this] { applyTheme(true); });
  connect(&language, &TovrelLocaleController::changed, this, [this] { applyLanguage(); });

  // Both calls come before the home screen is built, so that its widgets start with the right
  // palette, default locale and toolkit texts.
  applyTheme(false);
  applyLanguage();
  window_.setWindowTitle(container_.appSpec().name);
  window_.setCentralWidget(home ? home(container_) : new QWidget);
}

TovrelApp::~TovrelApp() {
  // The application keeps a bare pointer to the translator, so it has to be removed before the
  // member is destroyed.
  if (translatorInstalled_) QCoreApplication::removeTranslator(toolkitTranslator_.get());
}

TovrelBrightness TovrelApp::brightness() const {
  switch (container_.get<ThemeModeController>().mode()) {
    case ThemeMode::light:
      return TovrelBrightness::light;
    case ThemeMode::dark:
      return TovrelBrightness::dark;
    case ThemeMode::system:
      break;
  }
  return system_->brightness();
}

bool TovrelApp::hasToolkitTranslation() const { return translatorInstalled_; }

void TovrelApp::applyTheme(bool animate) {
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (!app) return;
  const TovrelBrightness wanted = brightness();
  // Going from system on a dark desktop to fixed dark changes the mode but not the look, so
  // nothing is restyled. The first call passes false and gets past this test in any case.
  if (animate && wanted == currentTheme().brightness()) return;
  // Has to be taken before the new theme is set, since it holds the old look for the fade.
  const QPixmap before = animate && window_.isVisible() ? window_.grab() : QPixmap();
  ::applyTheme(*app, TovrelTheme::forBrightness(wanted));
  crossFade(window_, before);
}

void TovrelApp::applyLanguage() {
  const TovrelLocale locale = container_.get<TovrelLocaleController>().locale();
  // Set before the translators change, so that widgets reacting to the language event already
  // format with the new locale.
  QLocale::setDefault(QLocale(localeCode(locale)));

  // Installing and removing a translator each tell every widget that the
  // language changed, so the toolkit's own texts follow at once.
  if (translatorInstalled_) {
    QCoreApplication::removeTranslator(toolkitTranslator_.get());
    translatorInstalled_ = false;
  }
  // A fresh translator per language: loading into an installed one would not
  // tell the widgets.
  toolkitTranslator_ = std::make_unique<QTranslator>();
  // For English the name is empty and ToolkitTexts has nothing either, so no translator is
  // installed and the toolkit shows its source texts.
  const QString catalogue = toolkitCatalogue(locale);
  if (!catalogue.isEmpty() &&
      toolkitTranslator_->load(catalogue, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    translatorInstalled_ = QCoreApplication::installTranslator(toolkitTranslator_.get());
  } else if (std::unique_ptr<ToolkitTexts> own = ToolkitTexts::forLocale(locale)) {
    // No catalogue on this system: our own texts for what the program shows.
    toolkitTranslator_ = std::move(own);
    translatorInstalled_ = QCoreApplication::installTranslator(toolkitTranslator_.get());
  }
}
