#pragma once
// "Hidden groups": every group and file marked "Not duplicates", most
// recent first, each with its mode, its members and a "Show again" button
// that forgets it (its groups are listed again from the next scan on).
// Draws the hidden-groups controller's list and follows its changes.
//
// Interface thread only.
#include <QDialog>

class AppStrings;
class HiddenGroupsController;
class QVBoxLayout;

class HiddenGroupsDialog : public QDialog {
  Q_OBJECT
 public:
  HiddenGroupsDialog(HiddenGroupsController& hidden, const AppStrings& strings, QWidget* parent = nullptr);

 Q_SIGNALS:
  // An entry was forgotten ("Show again").
  void shownAgain();

 private:
  void rebuild();

  HiddenGroupsController& hidden_;
  const AppStrings& strings_;
  QWidget* rows_ = nullptr;
  QVBoxLayout* column_ = nullptr;
};
