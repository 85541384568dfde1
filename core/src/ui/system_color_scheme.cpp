/*
 * Reads the desktop's preference once at construction with a blocking call, then keeps it current
 * through the portal's change signal. The first reply and later signals both go through
 * brightnessFromColorScheme(), and an empty result hands the decision back to the palette
 * brightness stored before the bus is touched.
 */
#include "core/src/ui/system_color_scheme.h"

#include <QDBusConnection>
#include <QDBusVariant>
#include <QGuiApplication>

namespace {

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kSettingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kAppearance = QStringLiteral("org.freedesktop.appearance");
const QString kColorScheme = QStringLiteral("color-scheme");

// Start-up waits at most this long for the portal.
constexpr int kPortalTimeoutMs = 300;

std::optional<TovrelBrightness> readPortal(QDBusConnection& bus) {
  const QDBusMessage reply = bus.call(colorSchemeReadCall(), QDBus::Block, kPortalTimeoutMs);
  // A timeout also arrives as an error message, so a slow or absent portal ends here as "no
  // answer".
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return std::nullopt;
  return brightnessFromColorScheme(reply.arguments().first());
}

}  // namespace

SystemColorScheme::SystemColorScheme(QObject* parent)
    : QObject(parent), paletteBrightness_(brightnessOfPalette(QGuiApplication::palette())) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  // Without a session bus portal_ stays empty and no signal is connected, so brightness() keeps
  // giving the palette's answer.
  if (!bus.isConnected()) return;
  portal_ = readPortal(bus);
  bus.connect(kPortalService, kPortalPath, kSettingsInterface, QStringLiteral("SettingChanged"), this,
              SLOT(onPortalSettingChanged(QString, QString, QDBusVariant)));
}

TovrelBrightness SystemColorScheme::brightness() const { return portal_.value_or(paletteBrightness_); }

void SystemColorScheme::onPortalSettingChanged(const QString& group, const QString& key, const QDBusVariant& value) {
  if (group != kAppearance || key != kColorScheme) return;
  const TovrelBrightness before = brightness();
  portal_ = brightnessFromColorScheme(value.variant());
  // Compares the resulting brightness, not portal_ itself: on a light palette a change from 2 to 0
  // empties portal_ but emits nothing.
  if (brightness() != before) Q_EMIT changed(brightness());
}

QDBusMessage colorSchemeReadCall() {
  QDBusMessage call = QDBusMessage::createMethodCall(kPortalService, kPortalPath, kSettingsInterface,
                                                     QStringLiteral("Read"));
  call << kAppearance << kColorScheme;
  return call;
}

std::optional<TovrelBrightness> brightnessFromColorScheme(const QVariant& value) {
  QVariant inner = value;
  // Each pass removes one variant layer. The limit bounds the loop; a value still wrapped after
  // four passes fails the number conversion below and gives no preference.
  for (int depth = 0; depth < 4 && inner.metaType() == QMetaType::fromType<QDBusVariant>(); ++depth) {
    inner = inner.value<QDBusVariant>().variant();
  }
  bool isNumber = false;
  const uint scheme = inner.toUInt(&isNumber);
  if (!isNumber) return std::nullopt;
  if (scheme == 1) return TovrelBrightness::dark;
  if (scheme == 2) return TovrelBrightness::light;
  return std::nullopt;
}

TovrelBrightness brightnessOfPalette(const QPalette& palette) {
  // Equal lightness counts as light.
  return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness()
             ? TovrelBrightness::dark
             : TovrelBrightness::light;
}
