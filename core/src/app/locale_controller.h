#pragma once
// The interface language. Decided once at start from, in this order: the
// TOVREL_LOCALE environment variable, the saved choice (settings key
// "locale"), the installer's record (read only while nothing is saved), the
// system language, English. On the first run the decision is saved at once
// (not awaited), so the installer record is never read again.
// Interface thread only.
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

#include "core/src/app/locale.h"
#include "core/src/services/settings.h"

struct AppSpec;

inline constexpr const char* kLocaleKey = "locale";

// Where the decision's inputs come from; replaceable for tests.
struct LocaleSources {
  std::function<std::optional<QString>()> environment;
  std::function<std::optional<QString>()> installer;
  std::function<std::optional<QString>()> system;
};

// TOVREL_LOCALE (none when unset), the installer record of `app`, and the
// process locale (LANGUAGE, LC_ALL, LC_MESSAGES, LANG: the first preferred
// language that is one of ours, else the first one).
LocaleSources defaultLocaleSources(const AppSpec& app);

class TovrelLocaleController : public QObject {
  Q_OBJECT
 public:
  // Decides the language; the store must outlive the controller.
  TovrelLocaleController(SettingsService& settings, const LocaleSources& sources, QObject* parent = nullptr);

  TovrelLocale locale() const { return locale_; }

  // Publishes the language at once (changed() fires before the write
  // starts), then stores its code. The start-up decision is not re-run: the
  // choice holds for the run even against TOVREL_LOCALE. A failed write
  // reaches the caller; the language stays in effect.
  SettingsWrite set(TovrelLocale locale);

 Q_SIGNALS:
  void changed(TovrelLocale locale);

 private:
  SettingsService& settings_;
  TovrelLocale locale_;
};
