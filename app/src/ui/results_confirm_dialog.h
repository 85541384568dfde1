#pragma once
// The questions asked before a removal: a title, a body, "Cancel" (no) and
// the action (yes). Closing it any other way answers no. Interface thread
// only.
#include "app/src/logic/removal/removal_guard.h"

#include <QDialog>
#include <QString>

class AppStrings;

class DeleteConfirmDialog : public QDialog {
  Q_OBJECT
 public:
  DeleteConfirmDialog(const QString& title, const QString& body, const QString& cancel, const QString& action,
                      QWidget* parent = nullptr);

  // Before a permanent deletion of `count` files; true only for "Delete".
  static bool ask(const AppStrings& strings, int count, QWidget* parent);
  // Before a removal that leaves `groups` groups without any copy.
  static bool askEveryCopy(const AppStrings& strings, int groups, QWidget* parent);
  // Before replacing `count` files by links of `kind`, saying what a later
  // edit does with that kind.
  static bool askLink(const AppStrings& strings, int count, RemovalMethod kind, QWidget* parent);
};
