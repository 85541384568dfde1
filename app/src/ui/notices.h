#pragma once
// Transient notices at the bottom of a widget: one short message at a time,
// each shown for a few seconds, later ones waiting their turn in order.
// Interface thread only.
#include <QLabel>
#include <QQueue>
#include <QString>
#include <QTimer>

class NoticeBar : public QLabel {
  Q_OBJECT
 public:
  // Floats over the bottom of `host`, following its size.
  explicit NoticeBar(QWidget* host, int displayMs = 3500);

  // Shows the text now when nothing is shown, otherwise after the others.
  void post(const QString& text);
  // The text on screen; empty when none.
  QString current() const { return text(); }
  const QQueue<QString>& waiting() const { return waiting_; }
  // Ends the current notice and shows the next; the timer calls it.
  void advance();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void place();

  QQueue<QString> waiting_;
  QTimer timer_;
};
