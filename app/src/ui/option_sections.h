#pragma once
// The options of the scan modes, one section per mode, each drawing its
// option controllers and calling their set() on every change. OptionSections
// shows the section of one mode, built when that mode is first shown;
// switching modes cross-fades the old section out and the new one in over
// 180 ms.
//
// Thread rules: interface thread only. The controllers must outlive the
// widgets (the state container holds them).
#include "app/src/di/option_controllers.h"
#include "app/src/logic/scan/models.h"

#include <QAbstractButton>
#include <QPointer>
#include <QSlider>
#include <QWidget>

#include <array>
#include <functional>

class AppStrings;
class QGridLayout;
class QVariantAnimation;

// A slider over a few evenly spaced values (min, min + step, ... max). It
// reports through valueChosen every position the user moves it to, and shows
// the bubble text beside the handle while it is dragged.
class StepSlider : public QSlider {
  Q_OBJECT
 public:
  StepSlider(int minimum, int maximum, int step, QWidget* parent = nullptr);

  // Moves the handle to the position nearest `value`, without reporting.
  void showValue(std::int64_t value);
  int chosenValue() const;
  void setBubbleText(std::function<QString(int)> text) { bubble_ = std::move(text); }

 Q_SIGNALS:
  void valueChosen(int value);

 private:
  void showBubble();

  int minimum_;
  int step_;
  std::function<QString(int)> bubble_;
};

// An on/off switch drawn as a rounded track with a sliding knob.
class PanelSwitch : public QAbstractButton {
  Q_OBJECT
 public:
  explicit PanelSwitch(QWidget* parent = nullptr);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// One mode's options; redrawn whenever the texts or one of its controllers
// change.
class OptionSection : public QWidget {
  Q_OBJECT
 public:
  using QWidget::QWidget;
  void setStrings(const AppStrings& strings);
  void redraw();

 protected:
  virtual void refresh(const AppStrings& strings) = 0;
  void follow(OptionController& controller);
  const AppStrings* strings() const { return strings_; }

 private:
  const AppStrings* strings_ = nullptr;
};

class OptionSections : public QWidget {
  Q_OBJECT
 public:
  OptionSections(OptionControllers options, const AppStrings& strings, QWidget* parent = nullptr);

  // Shows the section of `mode`; animated unless this is the first showing
  // or nothing changes.
  void showMode(ScanMode mode, bool animate = true);
  ScanMode mode() const { return mode_; }
  // The section of `mode`; none until that mode was first shown.
  OptionSection* section(ScanMode mode) const { return sections_[static_cast<int>(mode)]; }
  void setStrings(const AppStrings& strings);
  // The controls of every section built so far that Tab stops at, each
  // section top to bottom (hidden ones are passed over by Tab).
  QList<QWidget*> focusChain() const;
  // True while the cross-fade runs.
  bool isFading() const;

  static constexpr int kFadeMs = 180;

 private:
  void finishFade();
  // Builds a mode's section on its first showing, so a mode's controllers
  // are read only once the user looks at that mode.
  OptionSection* ensureSection(ScanMode mode);

  OptionControllers options_;
  const AppStrings* strings_;
  std::array<OptionSection*, 5> sections_{};
  QGridLayout* stack_ = nullptr;
  QPointer<QVariantAnimation> fade_;
  OptionSection* leaving_ = nullptr;
  ScanMode mode_ = ScanMode::exact;
  bool shown_ = false;
};
