// One row per interface language with the texts a user meets first: a count
// of one, counts of two and five (the few and many forms where the language
// has them), a size with decimals, a count large enough to be grouped, a
// percentage, and the desktop's words for the file manager and the trash.
#include "app/src/l10n/app_strings.h"
#include "app/src/l10n/desktop_terms.h"
#include "app/src/l10n/format.h"

#include <gtest/gtest.h>

namespace {

// Expected texts for one language, held as UTF-8 and turned into QString at the comparison. The
// rows of kRows are filled by position, so a field added or moved here needs the same change in
// every row. Two neighbouring texts swapped by mistake would still compile, since they share one
// type.
struct LanguageRow {
  // Selects both the strings under test and the label in failure messages. Rows are looked up by
  // this value, so their order in the table does not matter.
  TovrelLocale locale;
  // Russian, Czech and Polish put the number after a label, as in "Znalezione pliki: 1", so the
  // noun need not agree with it. English and German, for example, need a true singular here.
  const char* one;      // progressFilesFound(1)
  // In Russian, Polish and Czech, 2 takes another noun form than 5: "2 pliki" against "5 plików".
  const char* two;      // deleteBody(2)
  // The verb can change along with the noun: Czech goes from "Budou ... odstraněny" for 2 to "Bude
  // ... odstraněno" for 5. Indonesian, Turkish, Chinese, Japanese and Korean change just the
  // number.
  const char* five;     // deleteBody(5)
  // 11744051 / 1048576 is just under 11.2, so one decimal shows and the decimal sign becomes
  // visible: a point in English, Chinese, Japanese and Korean, a comma in the other rows. French
  // and Russian also have their own unit names.
  const char* size;     // resultsSummary(3, 4, 11744051 bytes)
  // Two counts in one text, each with its own form: "1 dir" beside "18,778 files". The group
  // separator is a comma, a point, a no-break space or, in French, a narrow one.
  const char* large;    // statsLine(1, 18778)
  // The sign's place varies: Turkish writes %95, while Czech and French put a no-break space
  // before the sign. Chinese uses full-width brackets and colon.
  const char* percent;  // similarityLabel(soundThresholdLabel(95))
  // Filled in for every build but compared on freedesktop desktops alone, like the trash text
  // below.
  const char* fileManager;  // showInExplorer(), freedesktop words
  const char* trash;        // recycleButton(3), freedesktop words
};

// U+00A0 is a no-break space, U+202F the narrow one French groups digits with.
const LanguageRow kRows[] = {
      {TovrelLocale::en,
       "1 file found",
       "2 files will be deleted permanently. This cannot be undone.",
       "5 files will be deleted permanently. This cannot be undone.",
       "Groups: 3 · Duplicates: 4 · Wasted: 11.2\u00A0MB",
       "1 dir · 18,778 files checked",
       "Similarity: Strict (95%)",
       "Show in file manager",
       "Trash (3)"},
      {TovrelLocale::ru,
       "Найдено файлов: 1",
       "Будет безвозвратно удалено 2 файла. Это действие нельзя отменить.",
       "Будет безвозвратно удалено 5 файлов. Это действие нельзя отменить.",
       "Групп: 3 · Дубликатов: 4 · Занято впустую: 11,2\u00A0МБ",
       "Папок: 1 · проверено файлов: 18\u00A0778",
       "Сходство: Строго (95%)",
       "Показать в файловом менеджере",
       "В корзину (3)"},
      {TovrelLocale::id,
       "1 file ditemukan",
       "2 file akan dihapus secara permanen. Tindakan ini tidak dapat dibatalkan.",
       "5 file akan dihapus secara permanen. Tindakan ini tidak dapat dibatalkan.",
       "Grup: 3 · Duplikat: 4 · Terbuang: 11,2\u00A0MB",
       "1 folder · 18.778 file diperiksa",
       "Kemiripan: Ketat (95%)",
       "Tampilkan di pengelola file",
       "Ke Tempat Sampah (3)"},
      {TovrelLocale::cs,
       "Nalezeno souborů: 1",
       "Budou trvale odstraněny 2 soubory. Tuto akci nelze vrátit zpět.",
       "Bude trvale odstraněno 5 souborů. Tuto akci nelze vrátit zpět.",
       "Skupiny: 3 · Duplikáty: 4 · Promarněno: 11,2\u00A0MB",
       "Složky: 1 · zkontrolované soubory: 18\u00A0778",
       "Podobnost: Přísná (95\u00A0%)",
       "Zobrazit ve správci souborů",
       "Do koše (3)"},
      {TovrelLocale::de,
       "1 Datei gefunden",
       "2 Dateien werden endgültig gelöscht. Dies kann nicht rückgängig gemacht werden.",
       "5 Dateien werden endgültig gelöscht. Dies kann nicht rückgängig gemacht werden.",
       "Gruppen: 3 · Duplikate: 4 · Verschwendet: 11,2\u00A0MB",
       "1 Ordner · 18.778 Dateien geprüft",
       "Ähnlichkeit: Streng (95%)",
       "Im Dateimanager anzeigen",
       "In den Papierkorb (3)"},
      {TovrelLocale::es,
       "1 archivo encontrado",
       "2 archivos se eliminarán de forma permanente. Esta acción no se puede deshacer.",
       "5 archivos se eliminarán de forma permanente. Esta acción no se puede deshacer.",
       "Grupos: 3 · Duplicados: 4 · Espacio desperdiciado: 11,2\u00A0MB",
       "1 carpeta · 18.778 archivos comprobados",
       "Similitud: Estricta (95%)",
       "Mostrar en el gestor de archivos",
       "A la Papelera (3)"},
      {TovrelLocale::fr,
       "1 fichier trouvé",
       "2 fichiers seront supprimés définitivement. Cette action est irréversible.",
       "5 fichiers seront supprimés définitivement. Cette action est irréversible.",
       "Groupes\u00A0: 3 · Doublons\u00A0: 4 · Espace perdu\u00A0: 11,2\u00A0Mo",
       "1 dossier · 18\u202F778 fichiers vérifiés",
       "Similarité\u00A0: Stricte (95\u00A0%)",
       "Afficher dans le gestionnaire de fichiers",
       "Corbeille (3)"},
      {TovrelLocale::it,
       "1 file trovato",
       "2 file verranno eliminati definitivamente. L'operazione non può essere annullata.",
       "5 file verranno eliminati definitivamente. L'operazione non può essere annullata.",
       "Gruppi: 3 · Duplicati: 4 · Spazio sprecato: 11,2\u00A0MB",
       "1 cartella · 18.778 file controllati",
       "Somiglianza: Rigorosa (95%)",
       "Mostra nel gestore dei file",
       "Nel Cestino (3)"},
      {TovrelLocale::nl,
       "1 bestand gevonden",
       "2 bestanden worden definitief verwijderd. Dit kan niet ongedaan worden gemaakt.",
       "5 bestanden worden definitief verwijderd. Dit kan niet ongedaan worden gemaakt.",
       "Groepen: 3 · Duplicaten: 4 · Verspild: 11,2\u00A0MB",
       "1 map · 18.778 bestanden gecontroleerd",
       "Gelijkenis: Streng (95%)",
       "Weergeven in bestandsbeheerder",
       "Naar Prullenbak (3)"},
      {TovrelLocale::pl,
       "Znalezione pliki: 1",
       "2 pliki zostaną trwale usunięte. Tej operacji nie można cofnąć.",
       "5 plików zostanie trwale usuniętych. Tej operacji nie można cofnąć.",
       "Grupy: 3 · Duplikaty: 4 · Zmarnowane miejsce: 11,2\u00A0MB",
       "Foldery: 1 · sprawdzone pliki: 18\u00A0778",
       "Podobieństwo: Ścisłe (95%)",
       "Pokaż w menedżerze plików",
       "Do Kosza (3)"},
      {TovrelLocale::pt,
       "1 arquivo encontrado",
       "2 arquivos serão excluídos permanentemente. Esta ação não pode ser desfeita.",
       "5 arquivos serão excluídos permanentemente. Esta ação não pode ser desfeita.",
       "Grupos: 3 · Duplicatas: 4 · Desperdício: 11,2\u00A0MB",
       "1 pasta · 18.778 arquivos verificados",
       "Semelhança: Rigorosa (95%)",
       "Mostrar no gerenciador de arquivos",
       "Para a Lixeira (3)"},
      {TovrelLocale::sv,
       "1 fil hittad",
       "2 filer tas bort permanent. Det går inte att ångra.",
       "5 filer tas bort permanent. Det går inte att ångra.",
       "Grupper: 3 · Dubbletter: 4 · Slösat utrymme: 11,2\u00A0MB",
       "1 mapp · 18\u00A0778 filer kontrollerade",
       "Likhet: Strikt (95%)",
       "Visa i filhanteraren",
       "Till Papperskorgen (3)"},
      {TovrelLocale::tr,
       "1 dosya bulundu",
       "2 dosya kalıcı olarak silinecek. Bu işlem geri alınamaz.",
       "5 dosya kalıcı olarak silinecek. Bu işlem geri alınamaz.",
       "Gruplar: 3 · Kopyalar: 4 · Boşa giden: 11,2\u00A0MB",
       "1 klasör · 18.778 dosya denetlendi",
       "Benzerlik: Katı (%95)",
       "Dosya yöneticisinde göster",
       "Çöp Kutusuna (3)"},
      {TovrelLocale::zh,
       "已找到 1 个文件",
       "将永久删除 2 个文件。此操作无法撤销。",
       "将永久删除 5 个文件。此操作无法撤销。",
       "分组：3 · 重复：4 · 浪费：11.2\u00A0MB",
       "1 个文件夹 · 已检查 18,778 个文件",
       "相似度：严格（95%）",
       "在文件管理器中显示",
       "移到回收站（3）"},
      {TovrelLocale::ja,
       "1 件のファイルが見つかりました",
       "2 件のファイルが完全に削除されます。この操作は元に戻せません。",
       "5 件のファイルが完全に削除されます。この操作は元に戻せません。",
       "グループ: 3 · 重複: 4 · 無駄な容量: 11.2\u00A0MB",
       "1 個のフォルダー · 18,778 件のファイルを確認",
       "類似度: 厳密 (95%)",
       "ファイルマネージャーで表示",
       "ゴミ箱へ (3)"},
      {TovrelLocale::ko,
       "파일 1개 찾음",
       "파일 2개가 영구적으로 삭제됩니다. 이 작업은 되돌릴 수 없습니다.",
       "파일 5개가 영구적으로 삭제됩니다. 이 작업은 되돌릴 수 없습니다.",
       "그룹: 3 · 중복: 4 · 낭비: 11.2\u00A0MB",
       "폴더 1개 · 파일 18,778개 검사함",
       "유사도: 엄격 (95%)",
       "파일 관리자에서 보기",
       "휴지통으로 (3)"},
};

TEST(LanguageRows, CountsSizesPercentsAndDesktopWordsInEveryLanguage) {
  // The loop walks the table, not the list of locales, so a language added without a row would go
  // unnoticed but for this count.
  ASSERT_EQ(std::size(kRows), kTovrelLocales.size());
  for (const LanguageRow& row : kRows) {
    const AppStrings& s = appStringsFor(row.locale);
    // Every row runs through the same EXPECT lines, so the line of a failure does not tell the
    // language. The trace adds its code to each message.
    SCOPED_TRACE(localeCode(row.locale).toStdString());
    EXPECT_EQ(s.progressFilesFound(1), QString::fromUtf8(row.one));
    EXPECT_EQ(s.deleteBody(2), QString::fromUtf8(row.two));
    EXPECT_EQ(s.deleteBody(5), QString::fromUtf8(row.five));
    // The size is formatted first, with the locale of the same strings object, so that its decimal
    // sign and unit match the sentence around it.
    EXPECT_EQ(s.resultsSummary(3, 4, formatBytes(11744051, s.locale())), QString::fromUtf8(row.size));
    EXPECT_EQ(s.statsLine(1, 18778), QString::fromUtf8(row.large));
    // The inner call turns 95 into "Strict (95%)" and the outer one puts "Similarity: " before it,
    // so the row covers both texts at once.
    EXPECT_EQ(s.similarityLabel(s.soundThresholdLabel(95)), QString::fromUtf8(row.percent));
    // This is not a template, so the branch must compile on every desktop even where it does not
    // run.
    if constexpr (l10n::kDesktop == l10n::Desktop::freedesktop) {
      EXPECT_EQ(s.showInExplorer(), QString::fromUtf8(row.fileManager));
      EXPECT_EQ(s.recycleButton(3), QString::fromUtf8(row.trash));
    }
  }
}

// On Linux no text names a Windows program or place, nor promises what only
// the Windows decoder plays.
TEST(LanguageRows, NoWindowsWordsOnOtherDesktops) {
  // GTEST_SKIP returns from the test body, so the loops below do not run on Windows, where these
  // words are expected. They must still compile there.
  if constexpr (l10n::kDesktop == l10n::Desktop::windows) GTEST_SKIP() << "Windows build";
  // Short stems catch several forms: "Explor" matches both Explorer and Explorador. The Spanish
  // entry is the full phrase because "Papelera" alone is a correct trash name in the table above.
  // Likewise the hiragana ごみ箱 is banned while the katakana ゴミ箱 is expected, and ignoring case does
  // not make the two equal.
  const char* const windowsWords[] = {"Windows", "WMA", "Explor", "Verkenner", "Utforskaren", "Průzkumník",
                                      "Eksplorator", "проводник", "エクスプローラー", "탐색기", "资源管理器",
                                      "Gezgini", "Geri Dönüşüm", "Recycle", "Papelera de reciclaje", "ごみ箱"};
  for (TovrelLocale locale : kTovrelLocales) {
    const AppStrings& s = appStringsFor(locale);
    // A message that depends on a count is taken with 1 and with 5, since singular and plural may
    // be separate texts and a banned word could sit in just one of them. A new text that names the
    // file manager or the trash belongs in this list.
    const QStringList texts = {s.soundHint(),           s.showInExplorer(),   s.recycleButton(2),
                               s.moveToRecycleTooltip(), s.movedToRecycle(1), s.movedToRecycle(5),
                               s.recycleFailed()};
    for (const QString& text : texts) {
      // Each text is tried against the words of all languages, not just its own, so a text left in
      // another language is caught too. That makes 7 * 16 = 112 checks per locale.
      for (const char* word : windowsWords) {
        EXPECT_FALSE(text.contains(QString::fromUtf8(word), Qt::CaseInsensitive))
            << localeCode(locale).toStdString() << ": " << text.toStdString();
      }
    }
  }
}

}  // namespace
