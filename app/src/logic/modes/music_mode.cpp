/*
 * Converts the music options to and from their stored text and packs them into a scan's options.
 * Unreadable text falls back to a default instead of reporting an error.
 */
#include "app/src/logic/modes/music_mode.h"

#include "app/src/logic/scan/models.h"
#include "app/src/logic/modes/decimal_text.h"

namespace music_mode {

QString fieldsText(AudioMatchFields fields) { return QString::fromLatin1(nameOf(fieldsNames, fields)); }

AudioMatchFields parseFields(const std::optional<QString>& text) {
  return text ? valueNamed(fieldsNames, *text).value_or(defaultFields) : defaultFields;
}

QString toleranceText(std::optional<std::chrono::seconds> tolerance) {
  return tolerance ? QString::number(tolerance->count()) : QStringLiteral("null");
}

// "0" gives a tolerance of zero seconds, which differs from none. A signed number is accepted as
// well, and no range is applied here.
std::optional<std::chrono::seconds> parseTolerance(const std::optional<QString>& text) {
  if (!text || *text == QLatin1String("null")) return std::nullopt;
  if (const std::optional<std::int64_t> seconds = parseDecimal(*text)) return std::chrono::seconds(*seconds);
  return std::nullopt;
}

AudioScanOptions scanOptions(const QStringList& roots, AudioMatchFields fields, bool fuzzy,
                             std::int64_t fuzzyPercent, std::optional<std::chrono::seconds> tolerance) {
  std::optional<Milliseconds> span;
  // An absent tolerance stays absent; turning it into zero would demand equal durations.
  if (tolerance) span = Milliseconds(*tolerance);
  return AudioScanOptions{roots, fields, fuzzy, narrowToInt(fuzzyPercent), span};
}

}  // namespace music_mode
