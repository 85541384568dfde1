/*
 * Keeps the last folder of each dialog kind in memory until the program ends, and falls back to a
 * standard folder while none is recorded.
 */
#include "app/src/ui/dialog_folders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Returned by reference so that reading and recording share the same two strings.
QString& lastOf(DialogKind kind) {
  static QString reviews;
  static QString folders;
  return kind == DialogKind::reviews ? reviews : folders;
}

QString documentsFolder() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // A missing folder is fine: the dialog then opens in its nearest parent.
  return documents.isEmpty() ? QDir::homePath() : documents;
}

}  // namespace

QString dialogStartFolder(DialogKind kind) {
  const QString& last = lastOf(kind);
  return last.isEmpty() ? documentsFolder() : last;
}

void rememberDialogChoice(DialogKind kind, const QString& chosen) {
  if (chosen.isEmpty()) return;
  // A review choice is a file, so its parent is kept: /a/b/x.csv leaves /a/b.
  lastOf(kind) = kind == DialogKind::reviews ? QFileInfo(chosen).absolutePath() : chosen;
}

QString dialogStartPath(DialogKind kind, const QString& name) {
  return QDir(dialogStartFolder(kind)).filePath(name);
}
