/*
 * Asks the user to confirm a removal, a replacement by links, or an action that covers every copy
 * in some groups. The three static questions differ only in their texts: each builds the same
 * modal dialog on the stack, runs it and turns the result into a bool. Nothing is removed here;
 * the caller acts on the answer.
 */
#include "app/src/ui/results_confirm_dialog.h"

#include "app/src/l10n/app_strings.h"
#include "core/src/ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

DeleteConfirmDialog::DeleteConfirmDialog(const QString& titleText, const QString& bodyText, const QString& cancelText,
                                         const QString& actionText, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(titleText);
  setModal(true);
  setMinimumWidth(360);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 22, 24, 18);
  column->setSpacing(14);
  auto* title = new QLabel(titleText, this);
  setTextStyle(title, TovrelTextStyle::titleLarge);
  column->addWidget(title);
  auto* body = new QLabel(bodyText, this);
  body->setWordWrap(true);
  setTextStyle(body, TovrelTextStyle::bodyMedium);
  column->addWidget(body);
  // Has no parent until addLayout below hands it to the column; the leading stretch pushes both
  // buttons to the right edge.
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  // Enter cancels: the button that looks like the default is the default.
  auto* cancel = new QPushButton(cancelText, this);
  setButtonKind(cancel, "filled");
  cancel->setObjectName(QStringLiteral("cancelButton"));
  auto* remove = new QPushButton(actionText, this);
  setButtonKind(remove, "outlined");
  remove->setObjectName(QStringLiteral("actionButton"));
  cancel->setDefault(true);
  buttons->addWidget(cancel);
  buttons->addWidget(remove);
  column->addSpacing(6);
  column->addLayout(buttons);
  // Both buttons end exec() through the dialog's result, so Escape or closing the window counts as
  // a refusal, just like cancel.
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(remove, &QPushButton::clicked, this, &QDialog::accept);
}

// Blocks in a nested event loop until answered, so other events still run meanwhile; true only if
// the action button was chosen.
bool DeleteConfirmDialog::ask(const AppStrings& strings, int count, QWidget* parent) {
  DeleteConfirmDialog dialog(strings.deleteTitle(), strings.deleteBody(count), strings.cancelAction(),
                             strings.deleteAction(), parent);
  return dialog.exec() == QDialog::Accepted;
}

bool DeleteConfirmDialog::askLink(const AppStrings& strings, int count, RemovalMethod kind, QWidget* parent) {
  // Any kind other than hardLink or symbolicLink gets the reflink text, so a new link kind needs
  // its own branch here.
  const QString body = kind == RemovalMethod::hardLink       ? strings.linkBodyHard(count)
                       : kind == RemovalMethod::symbolicLink ? strings.linkBodySymbolic(count)
                                                             : strings.linkBodyReflink(count);
  DeleteConfirmDialog dialog(strings.linkTitle(), body, strings.cancelAction(), strings.linkAction(), parent);
  return dialog.exec() == QDialog::Accepted;
}

bool DeleteConfirmDialog::askEveryCopy(const AppStrings& strings, int groups, QWidget* parent) {
  DeleteConfirmDialog dialog(strings.everyCopyTitle(), strings.everyCopyBody(groups), strings.cancelAction(),
                             strings.everyCopyAction(), parent);
  return dialog.exec() == QDialog::Accepted;
}
