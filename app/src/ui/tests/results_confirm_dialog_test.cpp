#include "app/src/ui/results_confirm_dialog.h"

#include "app/src/l10n/app_strings.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The button drawn as the default (filled) is the one Enter presses, and
// that is "Cancel": a removal is never one keystroke away.
TEST(DeleteConfirmDialog, EnterCancelsAndCancelLooksLikeTheDefault) {
  const AppStrings& en = appStringsFor(TovrelLocale::en);
  DeleteConfirmDialog dialog(en.deleteTitle(), en.deleteBody(3), en.cancelAction(), en.deleteAction());
  auto* cancel = dialog.findChild<QPushButton*>(QStringLiteral("cancelButton"));
  auto* action = dialog.findChild<QPushButton*>(QStringLiteral("actionButton"));
  ASSERT_NE(cancel, nullptr);
  ASSERT_NE(action, nullptr);
  EXPECT_TRUE(cancel->isDefault());
  EXPECT_FALSE(action->isDefault());
  EXPECT_EQ(cancel->property("tovrelButton").toString(), "filled");
  EXPECT_NE(action->property("tovrelButton").toString(), "filled");

  QTimer::singleShot(0, &dialog, [&dialog] { QTest::keyClick(&dialog, Qt::Key_Return); });
  EXPECT_EQ(dialog.exec(), QDialog::Rejected);
}

}  // namespace
