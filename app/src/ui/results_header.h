#pragma once
// The header above the group list: the summary line with the scanning pill,
// the hint about originals, and the row of actions (the selection buttons,
// "Select copies" with its menu of keep rules, the volume control when some
// file has audio details, the button that replaces the selection with links
// (its menu picks the kind; usable in exact mode only) and the recycle
// button). It only draws what it is given and reports presses.
//
// A text is set only when it changes: each change re-measures the wrapping
// labels and the flowing actions. Interface thread only.
#include "app/src/logic/removal/keep_policy.h"
#include "app/src/logic/removal/removal_guard.h"

#include <QWidget>

#include <cstdint>

class AppStrings;
class QActionGroup;
class QLabel;
class QMenu;
class QPushButton;
class QSlider;
class QToolButton;
class TovrelElidedLabel;

class ResultsHeader : public QWidget {
  Q_OBJECT
 public:
  explicit ResultsHeader(QWidget* parent = nullptr);

  void setStrings(const AppStrings& strings);
  void setSummary(std::int64_t groups, std::int64_t duplicates, std::int64_t wastedBytes, bool running);
  void setSelectedCount(std::int64_t count);
  void setAudio(bool hasAudio, double volume);
  // Whether the shown results may be replaced by links (exact mode).
  void setLinksAvailable(bool available);
  // Checks `rule` in the keep-rule menu; the hint names a rule other than
  // the oldest.
  void setKeepRule(KeepRule rule);

  QPushButton* recycleButton() const { return recycle_; }
  QPushButton* linkButton() const { return link_; }
  QMenu* linkMenu() const { return linkMenu_; }
  QSlider* volumeSlider() const { return volume_; }
  QToolButton* keepRuleButton() const { return keepRule_; }
  QMenu* keepRuleMenu() const { return keepMenu_; }
  QString summaryText() const;

 Q_SIGNALS:
  void selectCopiesClicked();
  // A rule picked from the menu beside "Select copies".
  void keepRuleChosen(KeepRule rule);
  void invertClicked();
  void selectAllClicked();
  void deselectClicked();
  void recycleClicked();
  // `kind`: hardLink, symbolicLink or sharedExtents.
  void linkRequested(RemovalMethod kind);
  void volumeMoved(double volume);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void retranslate();
  void showSummary();
  void showSelectedCount();
  void showHint();
  void reserveRecycleWidth();
  void renderIcons();

  const AppStrings* strings_ = nullptr;
  std::int64_t groups_ = 0, duplicates_ = 0, wasted_ = 0, selected_ = 0;
  bool running_ = false;
  bool linksAvailable_ = false;
  KeepRule rule_ = KeepRule::oldest;
  double volumeValue_ = 1.0;
  TovrelElidedLabel* summary_;
  QLabel* pill_;
  QLabel* hint_;
  QPushButton* selectCopies_;
  QToolButton* keepRule_;
  QMenu* keepMenu_;
  QActionGroup* keepRules_;
  QPushButton* invert_;
  QPushButton* selectAll_;
  QPushButton* deselect_;
  QWidget* volumeGroup_;
  QToolButton* speaker_;
  QSlider* volume_;
  QPushButton* link_;
  QMenu* linkMenu_;
  QPushButton* recycle_;
};
