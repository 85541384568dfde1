#pragma once
// The toolkit's own texts that the program shows (the folder picker, the
// about dialogs, standard buttons, the edit menu of text fields) in the
// interface languages whose toolkit catalogue the system does not ship
// (Swedish and Indonesian on Debian). Installed in place of the missing
// catalogue; any text not in its table stays as the toolkit wrote it.
// Immutable after construction; lookups are safe on any thread.
#include <QHash>
#include <QString>
#include <QTranslator>

#include <memory>

#include "core/src/app/locale.h"

class ToolkitTexts : public QTranslator {
 public:
  // The texts of `locale`, or nothing when the program has none of its own.
  static std::unique_ptr<ToolkitTexts> forLocale(TovrelLocale locale);

  QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                    int n = -1) const override;
  bool isEmpty() const override { return texts_.isEmpty(); }

 private:
  explicit ToolkitTexts(QHash<QString, QString> texts);

  // Keyed by context, a NUL and the source text; disambiguations are ignored.
  QHash<QString, QString> texts_;
};
