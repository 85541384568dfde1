#pragma once
// The question asked before a permanent deletion: a title, the number of
// files, "Cancel" (no) and "Delete" (yes). Closing it any other way answers
// no. Interface thread only.
#include <QDialog>

class AppStrings;

class DeleteConfirmDialog : public QDialog {
  Q_OBJECT
 public:
  DeleteConfirmDialog(const AppStrings& strings, int count, QWidget* parent = nullptr);

  // Shows the dialog modally; true only for "Delete".
  static bool ask(const AppStrings& strings, int count, QWidget* parent);
};
