#include "core/src/platform/shell_open.h"

QUrl browserUrl(const QString& webAddress) {
  const QString text = webAddress.trimmed();
  if (text.isEmpty()) return QUrl();
  QUrl url(text, QUrl::StrictMode);
  if (url.scheme().isEmpty()) url = QUrl(QStringLiteral("https://") + text, QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
    return QUrl();
  }
  return url;
}
