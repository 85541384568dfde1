#pragma once
// The theme mode the user chose: follow the system, light or dark. Persisted
// under the settings key "themeMode" as "system", "light" or "dark".
// Interface thread only (it writes through the settings store).
#include <QObject>
#include <QString>

#include <optional>

#include "core/src/services/settings.h"
#include "core/src/ui/theme.h"

enum class ThemeMode { system, light, dark };

inline constexpr const char* kThemeModeKey = "themeMode";

// "system", "light" or "dark".
QString themeModeText(ThemeMode mode);
// "light" and "dark" exactly; anything else, including none, is system.
ThemeMode themeModeFromText(const std::optional<QString>& text);
// Where a press of the theme button leads, so that the first press always
// changes the window: from following the system to the opposite of what the
// system shows (`systemLook`), from there to the system's own look, fixed,
// and from that back to following the system.
ThemeMode nextThemeMode(ThemeMode mode, TovrelBrightness systemLook);

class ThemeModeController : public QObject {
  Q_OBJECT
 public:
  // Reads the stored mode once; the store must outlive the controller.
  explicit ThemeModeController(SettingsService& settings, QObject* parent = nullptr);

  ThemeMode mode() const { return mode_; }

  // Publishes the mode at once (changed() fires before the write starts),
  // then stores it. A failed write reaches the caller through the result;
  // the mode stays in effect for the run.
  SettingsWrite set(ThemeMode mode);
  // set() with the next mode of the cycle; `systemLook` is what the system
  // shows (the last look seen while following it).
  SettingsWrite toggle(TovrelBrightness systemLook);

 Q_SIGNALS:
  void changed(ThemeMode mode);

 private:
  SettingsService& settings_;
  ThemeMode mode_;
};
