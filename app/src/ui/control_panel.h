#pragma once
// The left-hand panel of the home screen: folders to scan, the scan mode and
// its options, the scan / stop button, the progress card, the error card and
// the statistics line. It keeps no state of its own: it draws the option
// controllers and the scan controller's ScanUiState, redrawing when either
// changes or the language changes, and every action calls a controller.
// Each folder row has a lock that makes the folder a reference folder (its
// files are kept first and never removed); under the list are the exclusion
// patterns, and under the mode's options the largest file size of a scan.
// Folders come from the header's button (the desktop's folder chooser), from
// a path typed or pasted into the field under the header, or from folders
// dropped onto the folder area; names that are not valid UTF-8 arrive exactly
// from the field and from drops.
// When the window is too short for everything, the choices (folders to the
// largest size) scroll and the scan button, the cards and the statistics line
// stay in view below them; Tab walks the panel top to bottom.
// What is shown and enabled is decided once, by panelControls(). A change of
// what is enabled or shown is drawn at once; progress within a running scan
// (which may come thousands of times a second) at most once per frame.
//
// Thread rules: interface thread only; the controllers it is given outlive it.
#include "app/src/di/option_controllers.h"
#include "app/src/ui/control_panel_model.h"
#include "core/src/platform/file_system.h"

#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

class AppStrings;
class FoldersController;
class OptionSections;
class QLabel;
class QPushButton;
class QComboBox;
class QLineEdit;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class ScanController;
class ScanModeController;
class TovrelCard;
class TovrelElidedLabel;
class TovrelLocaleController;
class TovrelProgressBar;
class TovrelSectionHeader;

class ControlPanel : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kWidth = 330;
  static constexpr int kPadding = 16;

  // Typed and dropped folders are checked through `fs`, which must outlive the panel.
  ControlPanel(FoldersController& folders, ScanModeController& mode, OptionControllers options, ScanController& scan,
               TovrelLocaleController& language, const FileSystem& fs, QWidget* parent = nullptr);

  // Shows the platform's choose-a-folder dialog: the folder's full path, or
  // nothing when the user cancels. Replaceable so tests need no dialog.
  std::function<std::optional<QString>(QWidget* parent)> folderPicker;

  // Runs the add-folder action (what the header's button does).
  void addFolder();
  // Adds the folder typed into the path field and empties the field; text
  // that names no folder stays, marked as an error.
  void addTypedFolder();
  // Builds the options of the current mode and starts the scan.
  void startScan();
  // Adds the pattern typed into the exclusion field and empties the field.
  void addTypedExclusion();

  OptionSections* optionSections() const { return options_; }
  // Draws the latest scan state now instead of at the next frame.
  void flush();

 protected:
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  const AppStrings& strings() const;
  void refreshAll();
  void refreshTexts();
  void refreshFolders();
  void onScanState();
  void refreshScanState();
  void refreshIcons();
  void refreshFolderIcons();
  QWidget* buildFolderCard(const QString& path);
  QWidget* buildExclusions();
  QWidget* buildExclusionRow(const QString& pattern);
  void refreshExclusions();
  void refreshMaxSize();
  QWidget* buildErrorCard();
  // Marks the typed path as refused, with the reason below the field; an
  // empty reason clears both.
  void showPathError(const QString& why);
  // Puts the Tab order in the panel's top-to-bottom order.
  void orderFocus();

  FoldersController& folders_;
  ScanModeController& mode_;
  OptionControllers optionControllers_;
  ScanController& scan_;
  TovrelLocaleController& language_;
  const FileSystem& fs_;

  TovrelSectionHeader* header_ = nullptr;
  QToolButton* addButton_ = nullptr;
  QLineEdit* pathField_ = nullptr;
  QAction* addPathAction_ = nullptr;
  QStackedWidget* folderArea_ = nullptr;
  QLabel* emptyIcon_ = nullptr;
  QLabel* emptyText_ = nullptr;
  QScrollArea* folderScroll_ = nullptr;
  QVBoxLayout* folderList_ = nullptr;
  QLabel* exclusionsLabel_ = nullptr;
  QLineEdit* exclusionField_ = nullptr;
  QAction* addExclusionAction_ = nullptr;
  QVBoxLayout* exclusionList_ = nullptr;
  QLabel* maxSizeLabel_ = nullptr;
  QComboBox* maxSizeBox_ = nullptr;
  QLabel* modeLabel_ = nullptr;
  QComboBox* modeBox_ = nullptr;
  OptionSections* options_ = nullptr;
  QPushButton* mainButton_ = nullptr;
  TovrelCard* progressCard_ = nullptr;
  TovrelProgressBar* progressBar_ = nullptr;
  TovrelElidedLabel* progressDetail_ = nullptr;
  TovrelCard* errorCard_ = nullptr;
  QLabel* errorIcon_ = nullptr;
  TovrelElidedLabel* errorText_ = nullptr;
  QToolButton* dismissButton_ = nullptr;
  QLabel* statsLine_ = nullptr;
  PanelControls controls_;
  QTimer progressTimer_;

  // Why a typed path was not taken, below the field.
  QLabel* pathError_ = nullptr;
};
