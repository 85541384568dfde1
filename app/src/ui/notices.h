#pragma once
// Transient notices at the bottom of a widget: one short message at a time,
// each shown for a few seconds, later ones waiting their turn in order. A
// notice with a button stays at least ten seconds, and for as long as the
// pointer rests on it.
// Interface thread only.
#include <QLabel>
#include <QQueue>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

class QPushButton;

class NoticeBar : public QLabel {
  Q_OBJECT
 public:
  // Floats over the bottom of `host`, following its size.
  explicit NoticeBar(QWidget* host, int displayMs = 3500);

  // Shows the text now when nothing is shown, otherwise after the others.
  void post(const QString& text);
  // The same with a button (`actionText`) that runs `act` and ends the
  // notice; shown longer, to leave time to reach it.
  void post(const QString& text, const QString& actionText, std::function<void()> act);
  // The text on screen; empty when none.
  QString current() const { return text(); }
  QStringList waiting() const;
  // The button of the notice on screen; hidden when it has none.
  QPushButton* actionButton() const { return action_; }
  // Ends the current notice and shows the next; the timer calls it.
  void advance();
  // Ends the notice on screen when it carries a button: its offer was taken
  // another way (a shortcut, the menu), and its button would do nothing now.
  void withdrawOffer();
  // Whether the current notice waits to be ended by its timer.
  bool isCounting() const { return timer_.isActive(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  struct Notice {
    QString text;
    QString actionText;
    std::function<void()> act;
  };
  void display(Notice notice);
  void place();

  QQueue<Notice> waiting_;
  std::function<void()> act_;
  QPushButton* action_ = nullptr;
  QString style_;  // the bar's style sheet, its right padding left open
  int displayMs_;
  QTimer timer_;
};
