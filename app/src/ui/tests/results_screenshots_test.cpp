// Pictures of the results area for people to look at, written only when
// SORVINDE_RESULTS_SCREENSHOT_DIR names a folder (scripts/screenshots_results.sh
// sets it); otherwise the test is skipped.
#include "results_fixture.h"

#include "app/src/l10n/app_strings.h"
#include "app/src/ui/image_viewer.h"
#include "app/src/ui/results_confirm_dialog.h"
#include "app/src/ui/results_list.h"
#include "app/src/ui/results_model.h"
#include "app/src/ui/thumbnail.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <QScrollBar>

#include "core/src/ui/theme.h"

#include <gtest/gtest.h>

namespace {

// Paints a gradient from colour a (top left) to b (bottom right) with a translucent disc on it,
// and encodes it as PNG in memory. The bytes go through tree.write rather than image.save with a
// path, because the name may hold bytes that are not valid UTF-8. The result is the path in the
// form the results area takes.
QString writePicture(const TempTree& tree, const std::string& name, QColor a, QColor b, QSize size) {
  QImage image(size, QImage::Format_RGB32);
  QPainter p(&image);
  QLinearGradient gradient(0, 0, size.width(), size.height());
  gradient.setColorAt(0, a);
  gradient.setColorAt(1, b);
  p.fillRect(image.rect(), gradient);
  p.setBrush(QColor(255, 255, 255, 120));
  p.setPen(Qt::NoPen);
  p.drawEllipse(QPointF(size.width() * 0.6, size.height() * 0.4), size.height() * 0.25, size.height() * 0.25);
  // Without this the painter would stay active on the image until the function returns, which is
  // after the image has been saved.
  p.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return pathFromNative(tree.write(name, bytes.toStdString()));
}

// Gives background work such as thumbnail decoding about 200 ms (20 rounds of 10 ms) to deliver
// its results through the event loop. It is a fixed wait, not a condition. The flush and the
// repaint come last, so that what those events changed is in the list before it is grabbed.
void settle(ResultsHarness& h) {
  for (int i = 0; i < 20; ++i) {
    QCoreApplication::processEvents();
    QThread::msleep(10);
  }
  h.area().flush();
  h.area().list()->viewport()->repaint();
}

// Renders the widget off-screen with its children, so it need not be visible. A picture of the
// same name from an earlier run is overwritten.
void save(QWidget& widget, const QString& folder, const QString& name) {
  widget.grab().save(QDir(folder).filePath(name + ".png"));
}

// One theme and language to take the pictures in. The name ends up as the suffix of the file
// names, so two looks with the same name would overwrite each other's pictures.
struct Look {
  const char* name;
  bool dark;
  TovrelLocale locale;
};

TEST(ResultsScreenshots, Capture) {
  // An unset variable and an empty one both come back as an empty string, so either skips the
  // test.
  const QString folder = qEnvironmentVariable("SORVINDE_RESULTS_SCREENSHOT_DIR");
  if (folder.isEmpty()) GTEST_SKIP() << "set SORVINDE_RESULTS_SCREENSHOT_DIR to write pictures";
  QDir().mkpath(folder);
  // Theming needs the widget application; under a plain QCoreApplication the cast gives null and
  // the test stops here instead of dereferencing it below.
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  ASSERT_NE(app, nullptr);

  // Six looks give 34 pictures: four of exact mode and one of music mode for each look (30), plus
  // two of images mode for the two English looks (4).
  const Look looks[] = {{"light_en", false, TovrelLocale::en}, {"dark_en", true, TovrelLocale::en},
                        {"light_de", false, TovrelLocale::de}, {"dark_de", true, TovrelLocale::de},
                        {"light_ja", false, TovrelLocale::ja}, {"dark_ja", true, TovrelLocale::ja}};
  for (const Look& look : looks) {
    // The theme is set before a block builds its widgets. Each block has its own harness, which is
    // gone before the next block starts, so no selection or group carries over.
    applyTheme(*app, look.dark ? TovrelTheme::dark() : TovrelTheme::light());
    const QString suffix = QString::fromLatin1(look.name);

    {  // Exact mode, completed, with copies selected, and the deletion question.
      ResultsHarness h;
      h.locale().set(look.locale);
      h.area().resize(860, 620);
      h.area().show();
      h.feed({GroupFoundEvent{makeGroup("a", {"/home/ana/Photos/2019/IMG_0042.JPG", "/home/ana/Backup/IMG_0042.JPG",
                                              "/media/usb/old/IMG_0042 (1).JPG"},
                                        4404019),
                              {}},
              GroupFoundEvent{makeGroup("b", {"/home/ana/Music/set.flac", "/home/ana/Downloads/set.flac"}, 31457280), {}},
              GroupFoundEvent{makeGroup("c", {"/home/ana/Docs/report-final.pdf", "/home/ana/Desktop/report-final.pdf",
                                              "/tmp/report-final.pdf", "/home/ana/Mail/attachments/report-final.pdf"},
                                        182272),
                              {}},
              CompletedEvent{ScanStats{12, 480, 0, 0}}});
      // The three groups hold 2 + 1 + 3 copies, six in all. Taking one tick away leaves five, the
      // number the deletion question is given below, and shows a group that is only partly ticked.
      h.area().selectCopies();
      h.area().toggle("c", "/tmp/report-final.pdf", false);
      settle(h);
      save(h.area(), folder, "results_selection_" + suffix);

      const AppStrings& texts = appStringsFor(look.locale);
      // The keyboard's row with its focus ring, and a row that a removal kept.
      const QHash<QString, QString> kept{{"/home/ana/Backup/IMG_0042.JPG", texts.keptChangedSinceScan()}};
      // Reasons are keyed by path, so this marks the one row whose file is the Backup copy.
      h.area().model()->setKeptReasons(kept);
      // Qt gives keyboard focus to a widget in the active window, so the window is activated
      // before the list asks for focus; otherwise the picture could lack the focus ring.
      QApplication::setActiveWindow(h.area().window());
      h.area().list()->setFocus(Qt::OtherFocusReason);
      h.area().list()->setCurrentRow(1, 2);
      settle(h);
      save(h.area(), folder, "results_review_" + suffix);
      // Neither dialog is shown: adjustSize gives it the size its layout wants, and the grab
      // paints it off-screen. Both are declared after h, so they are destroyed before the area
      // they were given.
      DeleteConfirmDialog dialog(texts.deleteTitle(), texts.deleteBody(5), texts.cancelAction(), texts.deleteAction(),
                                 &h.area());
      dialog.adjustSize();
      save(dialog, folder, "results_delete_dialog_" + suffix);
      // The 2 is simply passed in for the wording; it is not derived from the ticks in the list.
      DeleteConfirmDialog everyCopy(texts.everyCopyTitle(), texts.everyCopyBody(2), texts.cancelAction(),
                                    texts.everyCopyAction(), &h.area());
      everyCopy.adjustSize();
      save(everyCopy, folder, "results_every_copy_dialog_" + suffix);
    }

    // Limited to the English looks: the harness keeps its default locale here and the viewer is
    // handed the English texts directly.
    if (look.locale == TovrelLocale::en) {  // Images mode with thumbnails, then the viewer.
      ResultsHarness h;
      h.area().resize(860, 620);
      h.area().show();
      // The copy has half the width and height of the first picture, 320 × 213 against 640 × 426,
      // with the same colours, so the two thumbnails look alike while their info lines differ.
      const QString a = writePicture(h.tree(), "beach.png", QColor(30, 120, 200), QColor(240, 200, 120), {640, 426});
      const QString b = writePicture(h.tree(), "beach-copy.png", QColor(30, 120, 200), QColor(240, 200, 120), {320, 213});
      const QString c = writePicture(h.tree(), "forest.png", QColor(20, 90, 40), QColor(160, 200, 90), {500, 500});
      // The byte 0xff cannot occur in UTF-8, so this row shows how a name that is not valid text
      // is displayed.
      const QString d = writePicture(h.tree(), "forest\xff.png", QColor(20, 90, 40), QColor(170, 210, 90), {500, 500});
      // Text under an image name, so the group has one member whose picture cannot be decoded.
      const QString broken = pathFromNative(h.tree().write("damaged.png", "not a picture"));
      const ImageExifInfo exif{QStringLiteral("Canon EOS R6"), QDateTime(QDate(2021, 8, 14), QTime(17, 42)), 200};
      DuplicateGroup beach = makeGroup("ph:1", {a, b, broken}, 240000, ImageFileInfo{640, 426, "png", 240000, exif});
      // makeGroup was given a single info for the group; the smaller copy gets its own size and no
      // camera data.
      beach.files[1].info = ImageFileInfo{320, 213, "png", 61000, std::nullopt};
      DuplicateGroup forest = makeGroup(c, {c, d}, 310000, ImageFileInfo{500, 500, "png", 310000, std::nullopt});
      // No CompletedEvent follows, so the picture shows a scan that is still running with two
      // groups already found.
      h.feed({EnumeratingEvent{3, 40, "/photos"}, GroupFoundEvent{beach, {}}, GroupFoundEvent{forest, {}}});
      h.area().toggle("ph:1", b, true);
      settle(h);
      save(h.area(), folder, "results_images_" + suffix);

      // Opens on index 0, the first file of the beach group.
      ImageViewerDialog viewer(beach, 0, appStringsFor(TovrelLocale::en), localFileSystem());
      viewer.resize(860, 620);
      viewer.show();
      QCoreApplication::processEvents();
      // The dialog paints its own translucent black; composite it over the pane.
      QImage shot = h.area().grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
      QImage over(viewer.size(), QImage::Format_ARGB32_Premultiplied);
      // A new QImage has undefined pixels. Clearing it to transparent leaves just what the viewer
      // paints, so the results show through its translucent parts.
      over.fill(Qt::transparent);
      viewer.render(&over);
      // Area and viewer are both resized to 860 × 620, so drawing at 0, 0 lines them up. The
      // painter is a temporary that ends with this statement, which frees the image for saving.
      QPainter(&shot).drawImage(0, 0, over);
      shot.save(QDir(folder).filePath("results_viewer_" + suffix + ".png"));
    }

    {  // Music mode: one copy's artist differs from the original's.
      ResultsHarness h;
      h.locale().set(look.locale);
      h.area().resize(860, 420);
      h.area().show();
      AudioFileInfo original;
      original.title = "Harbour Lights";
      original.artist = "The Quiet Tides";
      original.year = 2014;
      original.genre = "Indie";
      original.duration = std::chrono::milliseconds(245000);
      original.bitrateKbps = 320;
      // Starts as a full copy, so title, year, genre and length agree. The artist is marked as
      // different; the album is not, because the original has none to compare with.
      AudioFileInfo other = original;
      other.artist = "Quiet Tides feat. Mara";
      other.album = "Live at the Pier";
      other.bitrateKbps = 192;
      DuplicateGroup song = makeGroup("harbour lights|the quiet tides",
                                      {"/home/ana/Music/Harbour Lights.mp3", "/home/ana/Music/live/01 Harbour Lights.mp3"},
                                      9830400, original);
      song.files[1].info = other;
      h.feed({GroupFoundEvent{song, {}}, CompletedEvent{}});
      // Set on the copy, not the original, and before settling, so that the repaint includes it.
      h.area().setPlaybackState(song.files[1].path, 0.7);
      settle(h);
      save(h.area(), folder, "results_music_" + suffix);
    }
  }
  // The application object outlives this test and the last look is a dark one, so the light theme
  // is put back for tests that run later in the same process.
  applyTheme(*app, TovrelTheme::light());
}

}  // namespace
