#pragma once
// The desktop's light or dark preference, for the "system" theme mode. On
// Linux it is the freedesktop settings portal's org.freedesktop.appearance
// color-scheme (read over D-Bus with a short timeout, followed through its
// SettingChanged signal); without an answer, or with "no preference", the
// lightness of the platform palette decides. Interface thread only.
#include <QDBusMessage>
#include <QObject>
#include <QPalette>
#include <QVariant>

#include <optional>

#include "core/src/ui/theme.h"

class QDBusVariant;

class SystemColorScheme : public QObject {
  Q_OBJECT
 public:
  // Call before the program replaces the application palette: the platform's
  // own palette is captured here as the fallback.
  explicit SystemColorScheme(QObject* parent = nullptr);

  TovrelBrightness brightness() const;

 Q_SIGNALS:
  void changed(TovrelBrightness brightness);

 private Q_SLOTS:
  void onPortalSettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

 private:
  TovrelBrightness paletteBrightness_;
  std::optional<TovrelBrightness> portal_;
};

// The portal's Settings.Read call for the colour-scheme key.
QDBusMessage colorSchemeReadCall();
// A colour-scheme value as the portal sends it (possibly wrapped in one or
// two D-Bus variants): 1 prefers dark, 2 prefers light, anything else none.
std::optional<TovrelBrightness> brightnessFromColorScheme(const QVariant& value);
// Dark when the window colour is darker than its text.
TovrelBrightness brightnessOfPalette(const QPalette& palette);
