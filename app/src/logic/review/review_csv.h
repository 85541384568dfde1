#pragma once
// A review as comma-separated values for spreadsheets: one row per member
// (group number, path, size, modification time in UTC, original, ticked),
// fields quoted where they need it (RFC 4180). Paths are display text; a
// text a spreadsheet would take for a formula is kept as text.
//
// Thread rules: a pure function; any thread.
#include "app/src/logic/scan/models.h"

#include <QList>
#include <QSet>
#include <QString>

#include <string>

std::string reviewCsv(const QList<DuplicateGroup>& groups, const QSet<QString>& ticked);
