/*
 * Answers the toolkit's text lookups from a fixed table of Swedish and Indonesian wordings.
 * forLocale() copies one language's column into a hash, under keys that keyOf() joins from context
 * and source, and hands the hash to the private constructor. translate() later rebuilds the same
 * key from the two strings the toolkit passes, so a row is found only if both match exactly. The
 * table is read once per object; after that the hash alone serves the lookups.
 * TovrelApp::applyLanguage() asks for such an object when it could load no catalogue, and installs
 * it in the same way as a loaded one.
 */
#include "core/src/app/toolkit_texts.h"

namespace {

// One row: the pair the toolkit asks with, then the wording in each language. The members are
// plain pointers to literals, so the table can be constexpr and nothing needs freeing.
struct Entry {
  const char* context;
  // Has to repeat the toolkit's string exactly, with its markup, ampersands and punctuation: a row
  // written "Look in" would not answer a lookup for "Look in:".
  const char* source;
  // Placeholders such as %1 and the & before a shortcut letter must survive in both translations,
  // because they are filled in or read after the lookup. The letter itself may change, as when
  // "&Close" becomes "&Stäng".
  const char* sv;
  const char* id;
};

// The NUL keeps different pairs from sharing a key. Neither C string can contain one, so the first
// NUL ends the context; without it, "ab" with "c" and "a" with "bc" would both give "abc". Storing
// and looking up must both go through here, or stored texts would not be found.
QString keyOf(const char* context, const char* source) {
  // The contexts in the table are ASCII class names, for which Latin-1 is enough; Qt takes source
  // texts as UTF-8.
  return QString::fromLatin1(context) + QChar(0) + QString::fromUtf8(source);
}

// Every text the program can show from the toolkit: the about dialog and the
// toolkit's about box, the standard buttons, the folder picker (title,
// labels, tool buttons, list headers, context menu) and the edit menu of its
// text field.
constexpr Entry kEntries[] = {
    {"QPlatformTheme", "OK", "OK", "OK"},
    {"QPlatformTheme", "Cancel", "Avbryt", "Batal"},
    {"QPlatformTheme", "Close", "Stäng", "Tutup"},
    {"QGnomeTheme", "&OK", "&OK", "&OK"},
    {"QGnomeTheme", "&Cancel", "&Avbryt", "&Batal"},
    {"QGnomeTheme", "&Close", "&Stäng", "&Tutup"},
    {"QMessageBox", "About Qt", "Om Qt", "Tentang Qt"},
    {"QMessageBox", "<h3>About Qt</h3><p>This program uses Qt version %1.</p>",
     "<h3>Om Qt</h3><p>Det här programmet använder Qt version %1.</p>",
     "<h3>Tentang Qt</h3><p>Program ini menggunakan Qt versi %1.</p>"},
    {"QMessageBox",
     "<p>Qt is a C++ toolkit for cross-platform application development.</p><p>Qt provides single-source "
     "portability across all major desktop operating systems. It is also available for embedded Linux and other "
     "embedded and mobile operating systems.</p><p>Qt is available under multiple licensing options designed to "
     "accommodate the needs of our various users.</p><p>Qt licensed under our commercial license agreement is "
     "appropriate for development of proprietary/commercial software where you do not want to share any source code "
     "with third parties or otherwise cannot comply with the terms of GNU (L)GPL.</p><p>Qt licensed under GNU (L)GPL "
     "is appropriate for the development of Qt&nbsp;applications provided you can comply with the terms and "
     "conditions of the respective licenses.</p><p>Please see <a href=\"http://%2/\">%2</a> for an overview of Qt "
     "licensing.</p><p>Copyright (C) %1 The Qt Company Ltd and other contributors.</p><p>Qt and the Qt logo are "
     "trademarks of The Qt Company Ltd.</p><p>Qt is The Qt Company Ltd product developed as an open source project. "
     "See <a href=\"http://%3/\">%3</a> for more information.</p>",
     "<p>Qt är ett C++-verktygspaket för programutveckling på flera plattformar.</p><p>Qt gör samma källkod "
     "flyttbar mellan alla stora operativsystem för datorer. Det finns också för inbäddad Linux och andra inbäddade "
     "och mobila operativsystem.</p><p>Qt finns under flera licensalternativ som är utformade för att möta olika "
     "användares behov.</p><p>Qt under vårt kommersiella licensavtal passar för utveckling av proprietär eller "
     "kommersiell programvara där du inte vill dela källkod med tredje part eller av andra skäl inte kan följa "
     "villkoren i GNU (L)GPL.</p><p>Qt under GNU (L)GPL passar för utveckling av Qt&nbsp;program förutsatt att du "
     "kan följa villkoren i respektive licens.</p><p>Se <a href=\"http://%2/\">%2</a> för en översikt över "
     "licensieringen av Qt.</p><p>Copyright (C) %1 The Qt Company Ltd och andra bidragsgivare.</p><p>Qt och Qt-"
     "logotypen är varumärken som tillhör The Qt Company Ltd.</p><p>Qt är en produkt från The Qt Company Ltd som "
     "utvecklas som ett öppen källkod-projekt. Se <a href=\"http://%3/\">%3</a> för mer information.</p>",
     "<p>Qt adalah perangkat C++ untuk pengembangan aplikasi lintas platform.</p><p>Qt memungkinkan satu kode "
     "sumber yang sama berjalan di semua sistem operasi desktop utama. Qt juga tersedia untuk Linux tertanam serta "
     "sistem operasi tertanam dan seluler lainnya.</p><p>Qt tersedia dengan beberapa pilihan lisensi yang dirancang "
     "untuk memenuhi kebutuhan berbagai penggunanya.</p><p>Qt dengan perjanjian lisensi komersial kami cocok untuk "
     "mengembangkan perangkat lunak berpemilik/komersial bila Anda tidak ingin membagikan kode sumber kepada pihak "
     "ketiga atau tidak dapat memenuhi ketentuan GNU (L)GPL.</p><p>Qt dengan lisensi GNU (L)GPL cocok untuk "
     "mengembangkan aplikasi Qt&nbsp;asalkan Anda dapat memenuhi syarat dan ketentuan lisensi yang bersangkutan."
     "</p><p>Lihat <a href=\"http://%2/\">%2</a> untuk gambaran umum lisensi Qt.</p><p>Hak cipta (C) %1 The Qt "
     "Company Ltd dan kontributor lainnya.</p><p>Qt dan logo Qt adalah merek dagang The Qt Company Ltd.</p><p>Qt "
     "adalah produk The Qt Company Ltd yang dikembangkan sebagai proyek sumber terbuka. Lihat <a "
     "href=\"http://%3/\">%3</a> untuk informasi lebih lanjut.</p>"},
    {"QFileDialog", "Find Directory", "Välj mapp", "Pilih Folder"},
    {"QFileDialog", "Look in:", "Leta i:", "Cari di:"},
    {"QFileDialog", "Directory:", "Mapp:", "Folder:"},
    {"QFileDialog", "File &name:", "Fil&namn:", "&Nama file:"},
    {"QFileDialog", "Files of type:", "Filtyp:", "Jenis file:"},
    {"QFileDialog", "Directories", "Mappar", "Folder"},
    {"QFileDialog", "&Choose", "&Välj", "&Pilih"},
    {"QFileDialog", "&Open", "&Öppna", "&Buka"},
    {"QFileDialog", "&Save", "&Spara", "&Simpan"},
    {"QFileDialog", "Back", "Bakåt", "Kembali"},
    {"QFileDialog", "Go back", "Gå bakåt", "Kembali"},
    {"QFileDialog", "Forward", "Framåt", "Maju"},
    {"QFileDialog", "Go forward", "Gå framåt", "Maju"},
    {"QFileDialog", "Parent Directory", "Överordnad mapp", "Folder Induk"},
    {"QFileDialog", "Go to the parent directory", "Gå till överordnad mapp", "Pergi ke folder induk"},
    {"QFileDialog", "Create New Folder", "Skapa ny mapp", "Buat Folder Baru"},
    {"QFileDialog", "Create a New Folder", "Skapa en ny mapp", "Buat folder baru"},
    {"QFileDialog", "List View", "Listvy", "Tampilan Daftar"},
    {"QFileDialog", "Change to list view mode", "Byt till listvy", "Beralih ke tampilan daftar"},
    {"QFileDialog", "Detail View", "Detaljvy", "Tampilan Rinci"},
    {"QFileDialog", "Change to detail view mode", "Byt till detaljvy", "Beralih ke tampilan rinci"},
    {"QFileDialog", "&Rename", "&Byt namn", "&Ganti nama"},
    {"QFileDialog", "&Delete", "&Ta bort", "&Hapus"},
    {"QFileDialog", "Show &hidden files", "Visa &dolda filer", "Tampilkan file &tersembunyi"},
    {"QFileDialog", "&New Folder", "&Ny mapp", "Folder &Baru"},
    {"QFileDialog", "New Folder", "Ny mapp", "Folder Baru"},
    {"QFileSystemModel", "Name", "Namn", "Nama"},
    {"QFileSystemModel", "Size", "Storlek", "Ukuran"},
    {"QFileSystemModel", "Type", "Typ", "Jenis"},
    {"QFileSystemModel", "Date Modified", "Senast ändrad", "Tanggal Diubah"},
    {"QFileSystemModel", "Computer", "Dator", "Komputer"},
    {"QFileSystemModel", "My Computer", "Den här datorn", "Komputer Saya"},
    {"QAbstractFileIconProvider", "Folder", "Mapp", "Folder"},
    {"QAbstractFileIconProvider", "Drive", "Enhet", "Drive"},
    {"QAbstractFileIconProvider", "File", "Fil", "File"},
    {"QAbstractFileIconProvider", "%1 File", "%1-fil", "File %1"},
    {"QLineEdit", "&Undo", "&Ångra", "&Batalkan"},
    {"QLineEdit", "&Redo", "&Gör om", "&Ulangi"},
    {"QLineEdit", "Cu&t", "Klipp &ut", "Po&tong"},
    {"QLineEdit", "&Copy", "&Kopiera", "&Salin"},
    {"QLineEdit", "&Paste", "&Klistra in", "&Tempel"},
    {"QLineEdit", "Delete", "Ta bort", "Hapus"},
    {"QLineEdit", "Select All", "Markera allt", "Pilih Semua"},
};

}  // namespace

// Builds a new hash on each call, so a language switch pays for the conversion and a lookup does
// not. For Swedish, the "&Open" row is stored as "&Öppna" under QFileDialog, NUL, "&Open".
std::unique_ptr<ToolkitTexts> ToolkitTexts::forLocale(TovrelLocale locale) {
  // This test also guards the choice in the loop, which knows only two outcomes. A further
  // language needs a column in Entry and a branch there too; admitted here alone, it would get the
  // Indonesian texts.
  if (locale != TovrelLocale::sv && locale != TovrelLocale::id) return nullptr;
  QHash<QString, QString> texts;
  for (const Entry& e : kEntries) {
    // insert() overwrites the value of an equal key, so if two rows had the same context and
    // source, the later one would win.
    texts.insert(keyOf(e.context, e.source), QString::fromUtf8(locale == TovrelLocale::sv ? e.sv : e.id));
  }
  // make_unique cannot reach the private constructor, hence the plain new, whose result the
  // unique_ptr owns at once.
  return std::unique_ptr<ToolkitTexts>(new ToolkitTexts(std::move(texts)));
}

// The moved-in hash also decides isEmpty(). A QTranslator that has loaded no catalogue counts as
// empty by itself, and Qt does not announce an empty translator to the widgets, so the override
// has to look at this hash.
ToolkitTexts::ToolkitTexts(QHash<QString, QString> texts) : texts_(std::move(texts)) {}

// Qt calls this through QCoreApplication::translate() while the object is installed. The count is
// ignored like the disambiguation, so a source text has one wording per context.
QString ToolkitTexts::translate(const char* context, const char* sourceText, const char*, int) const {
  // A null context or source gives the same null string as a text that is not in the table.
  if (!context || !sourceText) return {};
  // value() returns a null QString for an unknown key, which Qt takes as "not translated": it asks
  // the next installed translator and in the end shows the source text. An empty string that is
  // not null would be shown as a blank label instead.
  return texts_.value(keyOf(context, sourceText));
}
