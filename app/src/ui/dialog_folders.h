#pragma once
// Where the window's file and folder dialogs start: in the folder the user
// last went to with a dialog of the same kind during this run, at first in
// the documents folder (the home folder when there is none), never in the
// folder the program happened to be started from. Interface thread only.
#include <QString>

enum class DialogKind {
  reviews,  // "Save review…", "Open review…", "Export CSV…"
  folders,  // the chooser of folders to scan
};

QString dialogStartFolder(DialogKind kind);
// `chosen` is the file (reviews) or folder (folders) the dialog gave.
void rememberDialogChoice(DialogKind kind, const QString& chosen);
// `name` in the start folder of the review dialogs.
QString dialogStartPath(DialogKind kind, const QString& name);
