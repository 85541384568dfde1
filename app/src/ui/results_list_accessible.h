#pragma once
// What assistive technology sees of the results view: a list whose
// children are its file rows, each a check box named by file name, folder,
// size and "original", ticked when selected, with a toggle action. Rows are
// made on demand, so a list of 100,000 groups costs nothing until asked.
// Interface thread only.
#include <QAccessibleWidget>

class ResultsList;

// Installs the factory that gives a ResultsList this interface. Idempotent.
void installResultsListAccessibility();

// Tells assistive technology that the keyboard's row moved.
void announceCurrentRow(ResultsList* list);
