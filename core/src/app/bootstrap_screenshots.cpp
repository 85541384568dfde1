/*
 * Renders the running interface into PNG files, one theme and language at a time. Each round
 * switches the shared controllers in the container, waits in a nested event loop until the change
 * has been drawn, and grabs the widgets into pixmaps. The menu and the about dialog are separate
 * top-level widgets, so they are painted onto a grab of the window instead of being captured with
 * it. A second shell with sample controls as its body is built once per theme. Both controllers
 * must be defined in the container, and the last theme and language set here stay in effect
 * afterwards.
 */
#include "core/src/app/bootstrap_screenshots.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/src/app/bootstrap.h"
#include "core/src/app/locale_controller.h"
#include "core/src/app/shell.h"
#include "core/src/app/state_container.h"
#include "core/src/app/theme_mode_controller.h"
#include "core/src/ui/icons.h"
#include "core/src/ui/theme.h"
#include "core/src/ui/widgets.h"

namespace {

// Lets layouts, style sheets and the theme fade settle.
void settle() {
  // A nested loop keeps timers and paint events running for 350 ms; a plain sleep would block them
  // and the grab would show the old state.
  QEventLoop loop;
  QTimer::singleShot(350, &loop, &QEventLoop::quit);
  loop.exec();
}

// The window with a popup or dialog drawn where it would appear.
QPixmap composite(QWidget& window, QWidget& overlay, QPoint at, bool scrim) {
  QPixmap picture = window.grab();
  QPainter painter(&picture);
  // Black at alpha 82 of 255 dims the window by about a third, as behind a modal dialog.
  if (scrim) painter.fillRect(picture.rect(), QColor(0, 0, 0, 82));
  painter.drawPixmap(at, overlay.grab());
  painter.setPen(currentTheme().colors().outlineVariant);
  // A one-pixel pen draws the right and bottom edges just outside the rectangle, so it is shrunk
  // by one to keep the frame on the overlay's own border pixels.
  painter.drawRect(QRect(at, overlay.size()).adjusted(0, 0, -1, -1));
  return picture;
}

// Returns a widget without a parent; the shell that receives it as body adopts it through its
// layout.
QWidget* galleryBody() {
  auto* body = new QWidget;
  auto* row = new QHBoxLayout(body);
  row->setContentsMargins(16, 16, 16, 16);
  row->setSpacing(16);

  auto* panel = new QWidget;
  panel->setFixedWidth(330);
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  auto* add = new QToolButton;
  add->setIcon(materialIcon(QStringLiteral("create_new_folder"), currentTheme().colors().primary, 20));
  column->addWidget(new TovrelSectionHeader(QStringLiteral("Folders to scan"), add));
  auto* path = new TovrelElidedLabel(QStringLiteral("/home/someone/Pictures/Holidays 2019/Very long folder name that "
                                                    "keeps going and going/and going"));
  path->setMaxLines(2);
  column->addWidget(new TovrelCard(path, 12));
  auto* combo = new QComboBox;
  combo->addItems({QStringLiteral("Exact duplicates"), QStringLiteral("Similar images")});
  column->addWidget(combo);
  auto* edit = new QLineEdit;
  edit->setPlaceholderText(QStringLiteral("Placeholder"));
  column->addWidget(edit);
  auto* slider = new QSlider(Qt::Horizontal);
  slider->setRange(80, 100);
  slider->setValue(92);
  column->addWidget(slider);
  column->addWidget(new QCheckBox(QStringLiteral("Fuzzy matching (near names)")));
  auto* buttons = new QHBoxLayout;
  for (const char* kind : {"filled", "tonal", "outlined", "text"}) {
    auto* button = new QPushButton(QString::fromLatin1(kind));
    setButtonKind(button, kind);
    buttons->addWidget(button);
  }
  column->addLayout(buttons);
  auto* disabled = new QPushButton(QStringLiteral("Scan for duplicates"));
  setButtonKind(disabled, "filled");
  disabled->setEnabled(false);
  column->addWidget(disabled);
  auto* progress = new TovrelCard(nullptr, 12);
  progress->contentLayout()->addWidget(new TovrelProgressBar(0.42, QStringLiteral("Hashing 420 / 1000 files")));
  progress->contentLayout()->addWidget(new TovrelProgressBar(std::nullopt, QStringLiteral("1234 files found")));
  column->addWidget(progress);
  column->addStretch(1);

  row->addWidget(panel);
  row->addWidget(new TovrelEmptyState(QStringLiteral("search"), QStringLiteral("Nothing scanned yet"),
                                      QStringLiteral("Pick folders on the left and press \"Scan for duplicates\".")),
                 1);
  return body;
}

}  // namespace

int captureShellScreenshots(TovrelInterface& running, const QString& folder) {
  QDir().mkpath(folder);
  QMainWindow& window = running.window();
  window.resize(1100, 760);
  auto& themeMode = running.container().get<ThemeModeController>();
  auto& language = running.container().get<TovrelLocaleController>();
  // Null when the central widget is not itself a shell; the loop then saves only the plain window
  // pictures.
  auto* shell = qobject_cast<TovrelShell*>(window.centralWidget());
  bool allSaved = true;
  auto save = [&](const QPixmap& picture, const QString& name) {
    // The save call stands first in the condition, so one failed file does not stop later ones
    // from being written.
    allSaved = picture.save(QDir(folder).filePath(name + QStringLiteral(".png"))) && allSaved;
  };

  // With a shell at hand this gives 2 themes x (4 languages x 3 pictures + 1 gallery) = 26 files.
  for (ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
    themeMode.set(mode);
    const QString theme = themeModeText(mode);
    for (TovrelLocale locale : {TovrelLocale::en, TovrelLocale::de, TovrelLocale::ru, TovrelLocale::ja}) {
      language.set(locale);
      settle();
      const QString suffix = theme + QLatin1Char('-') + localeCode(locale);
      save(window.grab(), QStringLiteral("window-") + suffix);
      if (!shell) continue;

      QMenu* menu = shell->languageMenu();
      menu->adjustSize();
      auto* button = shell->findChild<QToolButton*>(QStringLiteral("tovrelLanguageButton"));
      QPoint at = button->mapTo(&window, QPoint(0, button->height()));
      // Keeps the menu 4 pixels inside the right edge: in a window 1100 wide, a menu 200 wide
      // starts at 896 at most.
      at.setX(qMin(at.x(), window.width() - menu->width() - 4));
      save(composite(window, *menu, at, false), QStringLiteral("language-menu-") + suffix);

      QMessageBox* about = shell->openAboutDialog();
      settle();
      about->adjustSize();
      // Half the dialog's size is taken off the window's centre: for 1100 x 760 the centre is
      // (549, 379), so a 400 x 300 dialog goes to (349, 229).
      const QPoint centre = window.rect().center() - QPoint(about->width() / 2, about->height() / 2);
      save(composite(window, *about, centre, true), QStringLiteral("about-") + suffix);
      // Closing also deletes the dialog, so the next language builds a new one with its own texts.
      about->close();
    }
    language.set(TovrelLocale::en);
    // Lives on the stack and has no parent: it is shown as a window of its own and is gone before
    // the next theme is set.
    TovrelShell gallery(running.container(), galleryBody());
    gallery.resize(window.size());
    gallery.show();
    settle();
    save(gallery.grab(), QStringLiteral("gallery-") + theme);
  }
  return allSaved ? 0 : 1;
}
