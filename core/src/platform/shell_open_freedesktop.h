#pragma once
// The freedesktop pieces behind openInExplorer, apart so they can be checked
// without a session bus or a file manager. Any thread.
#include <QDBusMessage>
#include <QString>
#include <QUrl>

// org.freedesktop.FileManager1 call: ShowFolders when `path` is an existing
// folder, else ShowItems (the parent opens with the item selected), with the
// URI and an empty startup id. Looks at the file system.
QDBusMessage fileManagerRevealCall(const QString& path);

// What to open when no file manager answers on D-Bus: the folder itself, or
// the folder holding the item. Looks at the file system.
QUrl revealFallbackUrl(const QString& path);
