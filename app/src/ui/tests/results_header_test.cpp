// The header's actions at the widths the window allows, in the languages
// with the longest words: every button keeps its whole text (the selected
// count included) and stays inside the header; rows are added, not cut.
#include "app/src/ui/results_header.h"

#include "app/src/l10n/app_strings.h"

#include <QApplication>
#include <QLayout>
#include <QPushButton>
#include <QSlider>

#include <gtest/gtest.h>

namespace {

TEST(ResultsHeader, ActionsWrapInsteadOfBeingCut) {
  for (TovrelLocale locale : {TovrelLocale::de, TovrelLocale::es, TovrelLocale::fr, TovrelLocale::nl,
                              TovrelLocale::tr, TovrelLocale::en}) {
    ResultsHeader header;
    header.setStrings(appStringsFor(locale));
    header.setSummary(2, 3, 28311552, false);
    header.setSelectedCount(1234);
    header.setAudio(true, 0.5);
    for (int width : {1400, 560, 420, header.minimumSizeHint().width()}) {
      SCOPED_TRACE(localeCode(locale).toStdString() + " at " + std::to_string(width));
      const int height = header.heightForWidth(width);
      header.resize(width, height);
      header.show();
      header.layout()->activate();
      for (const QPushButton* button : header.findChildren<QPushButton*>()) {
        EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
        EXPECT_TRUE(header.rect().contains(button->geometry())) << button->text().toStdString();
      }
      EXPECT_TRUE(header.rect().contains(header.volumeSlider()->mapTo(&header, header.volumeSlider()->rect().bottomRight())));
      EXPECT_TRUE(header.recycleButton()->text().contains(appStringsFor(locale).locale().toString(1234)));
    }
    // The narrowest header still fits the window at its minimum width.
    EXPECT_LE(header.minimumSizeHint().width(), 680 - 331);
  }
}

// Ticking changes the count on the trash button but never moves a button:
// it is as wide as the most files it could count, whatever the language.
TEST(ResultsHeader, TickingNeverMovesTheButtons) {
  for (TovrelLocale locale : {TovrelLocale::en, TovrelLocale::de, TovrelLocale::ja}) {
    SCOPED_TRACE(localeCode(locale).toStdString());
    ResultsHeader header;
    header.setStrings(appStringsFor(locale));
    header.setSummary(4, 120, 28311552, false);  // 124 files listed
    header.resize(760, header.heightForWidth(760));
    header.show();
    const auto places = [&header] {
      header.layout()->activate();
      QList<QRect> rects;
      for (const QPushButton* button : header.findChildren<QPushButton*>()) rects << button->geometry();
      return rects;
    };
    header.setSelectedCount(0);
    const QList<QRect> before = places();
    for (std::int64_t count : {1, 13, 124}) {
      header.setSelectedCount(count);
      EXPECT_EQ(places(), before) << count;
      EXPECT_GE(header.recycleButton()->width(), header.recycleButton()->sizeHint().width()) << count;
    }
  }
}

}  // namespace
