/*
 * Supplies the Czech wording for the window of a duplicate-file finder, as the method bodies of
 * AppStringsCs, which callers reach through the shared instance returned by appStringsCs(). Fixed
 * sentences are literals converted by utf8. Sentences with values pass through fill or a similar
 * helper together with locale(), and their numbered markers are matched to arguments by number.
 * Where Czech words change with a count, the count first becomes a PluralForm and byForm picks the
 * wording. The methods are const and work from their arguments, the band table and each other, so
 * no call has to come before another.
 */
#include "app/src/l10n/app_strings_cs.h"

#include "app/src/l10n/desktop_terms.h"
#include "app/src/l10n/grammar.h"
#include "app/src/l10n/languages.h"
#include "app/src/l10n/number_format.h"

using namespace l10n;

namespace {

// The band names agree with the feminine "podobnost" they follow; a
// no-break space keeps the percent sign beside its number.
constexpr BandTexts kBands = {"Pouze identické (100\u00A0%)", "Přísná (%1\u00A0%)", "Vyvážená (%1\u00A0%)",
                              "Volná (%1\u00A0%)", "Velmi volná (%1\u00A0%)"};

// Takes a form rather than a count, so a caller that has already worked the form out, such as
// deleteBody, uses the same one for the noun and its verb. Czech has three: 1 soubor, 2 to 4
// soubory, and souborů for 0 and from 5 upwards. The three texts must stay in that order.
QString fileNoun(PluralForm form) { return utf8(byForm(form, "soubor", "soubory", "souborů")); }

}  // namespace

// Returns the adjective and noun without the number, which groupFilesLine puts in front. Both
// words come from one form, so they agree with each other: a count of 3 with similar set gives
// "podobné soubory", and a count of 5 without it gives "identických souborů".
QString AppStringsCs::fileWord(std::int64_t count, bool similar) const {
  const PluralForm form = czechPlural(count);
  // The candidates are string literals, which live as long as the program, so a plain pointer can
  // be held here and converted later.
  const char* adjective =
      similar ? byForm(form, "podobný", "podobné", "podobných") : byForm(form, "identický", "identické", "identických");
  // The space is ASCII, so QLatin1Char is enough for it; the words on either side contain accented
  // letters and have to go through utf8.
  return utf8(adjective) + QLatin1Char(' ') + fileNoun(form);
}

// This one locale is handed to fill and to the size, band, tolerance and title helpers, so a new
// text that inserts a number should pass it too.
const QLocale& AppStringsCs::locale() const { return qLocaleOf(TovrelLocale::cs); }
QString AppStringsCs::foldersHeader() const { return utf8("Složky k prohledání"); }
QString AppStringsCs::addFolder() const { return utf8("Přidat složku"); }
QString AppStringsCs::remove() const { return utf8("Odebrat ze seznamu"); }
QString AppStringsCs::emptyFolders() const { return utf8("Přidejte alespoň jednu složku k prohledání"); }
QString AppStringsCs::folderPathHint() const { return utf8("Zadejte nebo vložte cestu"); }
QString AppStringsCs::searchMode() const { return utf8("Režim hledání"); }
QString AppStringsCs::modeExact() const { return utf8("Přesné duplikáty"); }
QString AppStringsCs::modeImages() const { return utf8("Podobné obrázky"); }
QString AppStringsCs::modeMusic() const { return utf8("Podobná hudba"); }
QString AppStringsCs::modeSound() const { return utf8("Podobný zvuk"); }
QString AppStringsCs::modeVideos() const { return utf8("Podobná videa"); }
QString AppStringsCs::videoMinSizeLabel() const { return utf8("Ignorovat videa menší než"); }
// The 12 is part of the sentence and not a marker, so it does not follow a change in the number of
// frames taken; the text has to be edited along with it.
QString AppStringsCs::videoHint() const { return utf8("Vybere 12 snímků z každého videa (FFmpeg v odděleném izolovaném procesu): MP4, MKV, WEBM, AVI, MOV, WMV a další."); }
// An empty optional means the length is not compared at all, which differs from a tolerance of
// zero: 0 still yields "± 0 %". The test is for presence, and the value is read only in the branch
// where it exists. The last percent sign has no digit after it, so it is plain text and not a
// marker.
QString AppStringsCs::videoDurationLabel(std::optional<int> percent) const {
  return percent ? fill(locale(), "± %1 %", *percent) : utf8("Ignorovat délku");
}
// Putting the number after a colon avoids the three-way plural choice, since no word has to agree
// with it: "nelze přečíst: 1" and "nelze přečíst: 7" are both correct. Many counts below use the
// same pattern.
QString AppStringsCs::videosUnreadable(std::int64_t files) const { return fill(locale(), "nelze přečíst: %1", files); }
QString AppStringsCs::videosTooUniform(std::int64_t files) const { return fill(locale(), "příliš jednolitá k porovnání: %1", files); }
QString AppStringsCs::scanButton() const { return utf8("Hledat duplikáty"); }
QString AppStringsCs::stopButton() const { return utf8("Zastavit hledání"); }
QString AppStringsCs::exactMinSizeLabel() const { return utf8("Ignorovat soubory menší než"); }
QString AppStringsCs::imageMinSizeLabel() const { return utf8("Ignorovat obrázky menší než"); }
// The last argument is the wording for having no lower limit; minSizeText decides between it and a
// size made from the bytes.
QString AppStringsCs::minSizeLabel(std::int64_t bytes) const { return minSizeText(locale(), bytes, "Libovolná velikost"); }
QString AppStringsCs::similarityLabel(const QString& value) const { return fill(locale(), "Podobnost: %1", value); }
// Images and sound share kBands, so rewording a band changes the label in both modes.
QString AppStringsCs::imageSimilarityLabel(int percent) const { return bandLabel(locale(), percent, kBands); }
QString AppStringsCs::soundThresholdLabel(int percent) const { return bandLabel(locale(), percent, kBands); }
// The two texts are for different desktops and must keep their order, the Windows one first. Each
// names its own decoder and formats: WMA and the remark about an installed codec belong to the
// Windows text alone, so swapping them would tell users about a decoder they do not have.
QString AppStringsCs::soundHint() const {
  return utf8(byDesktop(
      "Dekóduje začátek každého zvukového souboru (Windows Media Foundation): MP3, WAV, WMA, M4A, FLAC a OGG, pokud je "
      "v systému nainstalován kodek.",
      "Dekóduje začátek každého zvukového souboru (FFmpeg): MP3, WAV, M4A, FLAC, OGG."));
}
QString AppStringsCs::durationLabel() const { return utf8("Délka se musí shodovat"); }
// The three texts cover the automatic choice, ignoring the length, and a number of seconds placed
// at %1. The automatic rule is spelled out in words: read as written, a 200 s sound is allowed 10
// s + 3 s = 13 s. Changing that rule means changing this text as well.
QString AppStringsCs::soundDurationLabel(const QString& choice) const {
  return durationChoiceText(choice, "Automaticky (5\u00A0% + 3 s)", "Ignorovat délku", "± %1 s");
}
QString AppStringsCs::matchBy() const { return utf8("Porovnávat podle"); }
QString AppStringsCs::matchTitleOnly() const { return utf8("Pouze název"); }
QString AppStringsCs::matchTitleArtist() const { return utf8("Název + interpret"); }
QString AppStringsCs::fuzzyTitle() const { return utf8("Přibližná shoda (podobné názvy)"); }
// No value stands for ignoring the length, while a present value fills the seconds at %1.
QString AppStringsCs::musicToleranceLabel(std::optional<int> seconds) const {
  return toleranceText(locale(), seconds, "Ignorovat délku", "± %1 s");
}
QString AppStringsCs::progressFilesFound(std::int64_t count) const { return fill(locale(), "Nalezeno souborů: %1", count); }
// Two templates are needed because the total may not be known yet: the first has room for the
// finished count alone, the second for both numbers. With 5 done of 20 the second reads
// "Zpracováno souborů: 5 / 20".
QString AppStringsCs::progressHashing(std::int64_t done, std::optional<std::int64_t> total) const {
  return hashingText(locale(), done, total, "Zpracováno souborů: %1", "Zpracováno souborů: %1 / %2");
}
QString AppStringsCs::progressComparing(std::int64_t done, std::int64_t total) const {
  return fill(locale(), "Porovnáno dvojic: %1 / %2", done, total);
}
// Folders come first here, whereas scanningSubtitle takes files first. Both parameters have the
// same integer type, so the compiler will not notice swapped arguments.
QString AppStringsCs::statsLine(std::int64_t dirs, std::int64_t files) const {
  return fill(locale(), "Složky: %1 · zkontrolované soubory: %2", dirs, files);
}
// Starts in lower case, like the unreadable and cache counts, so it reads as part of a longer line
// and not as a sentence of its own.
QString AppStringsCs::skippedTooLarge(std::int64_t files) const { return fill(locale(), "přeskočeno jako příliš velké: %1", files); }
QString AppStringsCs::idleTitle() const { return utf8("Zatím nic neprohledáno"); }
// The quoted words repeat the text of scanButton() letter for letter. If the button is renamed,
// this sentence must change too, or it points users to a button they cannot find.
QString AppStringsCs::idleSubtitle() const { return utf8("Vyberte vlevo složky a klikněte na „Hledat duplikáty“."); }
QString AppStringsCs::scanningBadge() const { return utf8("hledání…"); }
QString AppStringsCs::scanningSubtitle(std::int64_t files, std::int64_t dirs) const {
  return fill(locale(), "Zatím nalezeno souborů: %1, prohledaných složek: %2", files, dirs);
}
QString AppStringsCs::streamingFooter() const {
  return utf8("Hledání probíhá… nové skupiny se zde zobrazí automaticky");
}
QString AppStringsCs::noDuplicatesTitle() const { return utf8("Nebyly nalezeny žádné duplikáty"); }
QString AppStringsCs::noDuplicatesSubtitle() const { return utf8("Každý zkontrolovaný soubor je jedinečný."); }
QString AppStringsCs::scanCancelledTitle() const { return utf8("Hledání zrušeno"); }
QString AppStringsCs::scanFailedTitle() const { return utf8("Hledání selhalo"); }
QString AppStringsCs::dismiss() const { return utf8("Zavřít"); }
// The two counts are passed as numbers, but the wasted space arrives as finished text, unit
// included, so nothing here may add a unit to it.
QString AppStringsCs::resultsSummary(std::int64_t groups, std::int64_t duplicates, const QString& wasted) const {
  return fill(locale(), "Skupiny: %1 · Duplikáty: %2 · Promarněno: %3", groups, duplicates, wasted);
}
// States the oldest-file rule as a fact, so it suits a result where that rule chose the original;
// keepRuleHint is the variant that names whichever rule is passed in.
QString AppStringsCs::originalHint() const {
  return utf8("Nejstarší soubor v každé skupině je označen jako originál a ve výchozím nastavení se ponechá.");
}
QString AppStringsCs::selectCopies() const { return utf8("Vybrat kopie"); }
QString AppStringsCs::selectAll() const { return utf8("Vybrat vše"); }
QString AppStringsCs::deselect() const { return utf8("Zrušit výběr"); }
QString AppStringsCs::recycleButton(std::int64_t count) const { return fill(locale(), "Do koše (%1)", count); }
// The number goes in at %1 and fileWord supplies the matching words at %2, so both must be given
// the same count. For 3 similar files of "2 MB" the line reads "3 podobné soubory · po 2 MB".
QString AppStringsCs::groupFilesLine(std::int64_t count, bool similar, const QString& size) const {
  return fill(locale(), "%1 %2 · po %3", count, fileWord(count, similar), size);
}
QString AppStringsCs::wastedSuffix(const QString& size) const { return fill(locale(), "%1 promarněno", size); }
QString AppStringsCs::moveToRecycleTooltip() const { return utf8("Přesunout vybrané do koše"); }
QString AppStringsCs::deletePermanentlyTooltip() const { return utf8("Trvale odstranit vybrané"); }
QString AppStringsCs::originalBadge() const { return utf8("originál"); }
QString AppStringsCs::viewImage() const { return utf8("Zobrazit obrázek"); }
QString AppStringsCs::viewVideo() const { return utf8("Porovnat snímky"); }
QString AppStringsCs::playVideo() const { return utf8("Přehrát ve výchozím přehrávači"); }
QString AppStringsCs::framesNotRead() const { return utf8("Snímky se nepodařilo načíst"); }
QString AppStringsCs::listenTooltip() const { return utf8("Přehrát tuto kopii"); }
QString AppStringsCs::stopPlaybackTooltip() const { return utf8("Zastavit přehrávání"); }
QString AppStringsCs::showInExplorer() const { return utf8(byDesktop("Zobrazit v Průzkumníkovi", "Zobrazit ve správci souborů")); }
QString AppStringsCs::deleteTitle() const { return utf8("Trvale odstranit?"); }
// Verb, participle and noun all change with the count, so one form drives the three. A count of 1
// gives "Bude trvale odstraněn 1 soubor", 3 gives "Budou trvale odstraněny 3 soubory", and 5 gives
// "Bude trvale odstraněno 5 souborů". The verb is the same for 1 and 5 but the participle is not,
// so two forms would not do.
QString AppStringsCs::deleteBody(std::int64_t count) const {
  const PluralForm form = czechPlural(count);
  return fill(locale(), "%1 trvale %2 %3 %4. Tuto akci nelze vrátit zpět.", utf8(byForm(form, "Bude", "Budou", "Bude")),
              utf8(byForm(form, "odstraněn", "odstraněny", "odstraněno")), count, fileNoun(form));
}
QString AppStringsCs::cancelAction() const { return utf8("Zrušit"); }
QString AppStringsCs::deleteAction() const { return utf8("Odstranit"); }
// Each form is a whole sentence because the participle changes along with the noun: přesunut,
// přesunuty, přesunuto. byForm picks the template first and fill then inserts the count, so all
// three need the %1 marker.
QString AppStringsCs::movedToRecycle(std::int64_t count) const {
  return fill(locale(), byForm(czechPlural(count), "%1 soubor přesunut do koše", "%1 soubory přesunuty do koše",
                     "%1 souborů přesunuto do koše"),
              count);
}
QString AppStringsCs::deletedPermanently(std::int64_t count) const {
  return fill(locale(), byForm(czechPlural(count), "%1 soubor trvale odstraněn", "%1 soubory trvale odstraněny",
                     "%1 souborů trvale odstraněno"),
              count);
}
// Two forms are enough here, because after "z" the noun is in the genitive: souboru for 1 and
// souborů for any other number. The noun follows the total, not the failures, so 1 failure out of
// 5 reads "1 z 5 souborů".
QString AppStringsCs::partialDeleteFailed(std::int64_t failed, std::int64_t total) const {
  return fill(locale(), 
      singularOrPlural(total, "Nepodařilo se odstranit %1 z %2 souboru", "Nepodařilo se odstranit %1 z %2 souborů"),
      failed, total);
}
QString AppStringsCs::operationCancelled() const { return utf8("Operace zrušena"); }
QString AppStringsCs::recycleFailed() const { return utf8("Soubory se nepodařilo přesunout do koše"); }
QString AppStringsCs::everyCopyTitle() const { return utf8("Odstranit všechny kopie?"); }
QString AppStringsCs::everyCopyBody(std::int64_t groups) const { return fill(locale(), "Skupiny, ve kterých nezůstane žádná kopie: %1. Přesto tyto soubory odstranit?", groups); }
QString AppStringsCs::everyCopyAction() const { return utf8("Odstranit vše"); }
// This and the next text report how many files were skipped; keptChangedSinceScan and
// keptNoVerifiedCopy give the same two reasons without a number, as a note on a single item.
// Reword them in pairs.
QString AppStringsCs::skippedChangedSinceScan(std::int64_t count) const { return fill(locale(), "Přeskočeno, změněno od prohledání: %1", count); }
QString AppStringsCs::skippedNoVerifiedCopy(std::int64_t count) const { return fill(locale(), "Přeskočeno, nezůstala žádná ověřená kopie: %1", count); }
QString AppStringsCs::keptChangedSinceScan() const { return utf8("Změněno od prohledání"); }
QString AppStringsCs::keptNoVerifiedCopy() const { return utf8("Nezůstala žádná ověřená kopie"); }
// The reason is finished text, so plain QString::arg does the job without a locale. A single arg
// call does not search the text it inserts, so a percent sign inside the reason stays as it is.
QString AppStringsCs::keptFailed(const QString& reason) const { return utf8("Neodstraněno: %1").arg(reason); }
QString AppStringsCs::settingsDamaged(const QString& keptAs) const {
  return utf8("Soubor s nastavením byl poškozen, proto se používá výchozí nastavení. Poškozený soubor byl uschován jako %1").arg(keptAs);
}
QString AppStringsCs::viewerTitle(std::int64_t position, std::int64_t count, bool isOriginal) const {
  return viewerTitleText(locale(), position, count, isOriginal, "originál");
}
QString AppStringsCs::toggleInfo() const { return utf8("Zobrazit nebo skrýt informace o souboru"); }
QString AppStringsCs::close() const { return utf8("Zavřít"); }
QString AppStringsCs::infoFile() const { return utf8("Soubor"); }
QString AppStringsCs::infoSize() const { return utf8("Velikost"); }
QString AppStringsCs::infoDimensions() const { return utf8("Rozměry"); }
QString AppStringsCs::infoFormat() const { return utf8("Formát"); }
QString AppStringsCs::infoModified() const { return utf8("Změněno"); }
QString AppStringsCs::infoTaken() const { return utf8("Pořízeno"); }
QString AppStringsCs::infoCamera() const { return utf8("Fotoaparát"); }

// Replacing copies with links
QString AppStringsCs::linkButton() const { return utf8("Nahradit odkazy"); }
QString AppStringsCs::linkHard() const { return utf8("Pevné odkazy"); }
QString AppStringsCs::linkSymbolic() const { return utf8("Symbolické odkazy"); }
QString AppStringsCs::linkReflink() const { return utf8("Sdílené úložiště (reflink)"); }
QString AppStringsCs::linkExactOnly() const { return utf8("Odkazy lze nahradit jen shodné soubory: hledejte přesné duplikáty"); }
QString AppStringsCs::linkTitle() const { return utf8("Nahradit odkazy?"); }
// The three link texts share their opening and differ in the consequence, so they cannot be
// merged. Hard links are several names for one file, which is why an edit through one path shows
// up under all of them.
QString AppStringsCs::linkBodyHard(std::int64_t count) const { return fill(locale(), "Souborů k nahrazení: %1. Každý se stane pevným odkazem na kopii, která zůstane. Všechny cesty zůstanou; úprava přes kteroukoli z nich změní všechny.", count); }
// A symbolic link stores the path of its target, so the warning here is about moving or deleting
// the copy that stays, not about editing it.
QString AppStringsCs::linkBodySymbolic(std::int64_t count) const { return fill(locale(), "Souborů k nahrazení: %1. Každý se stane symbolickým odkazem na kopii, která zůstane. Všechny cesty zůstanou; přesunutím nebo smazáním této kopie její odkazy přestanou fungovat.", count); }
// A reflink shares blocks until one side is written to, so later edits stay separate. It needs
// support from the file system, hence the named examples.
QString AppStringsCs::linkBodyReflink(std::int64_t count) const { return fill(locale(), "Souborů k nahrazení: %1. Každý si ponechá svou cestu a bude sdílet úložiště s kopií, která zůstane; pozdější úprava jednoho souboru ostatní nezmění. Vyžaduje btrfs, XFS nebo podobný souborový systém.", count); }
QString AppStringsCs::linkAction() const { return utf8("Nahradit"); }
QString AppStringsCs::linkedNotice(std::int64_t count) const { return fill(locale(), "Nahrazeno odkazy: %1", count); }
QString AppStringsCs::linkFailedNotice(std::int64_t count) const { return fill(locale(), "Nelze nahradit odkazy: %1", count); }
QString AppStringsCs::keptNotLinked(const QString& reason) const { return utf8("Nenahrazeno odkazem: %1").arg(reason); }
// Keep rules, reference folders and exclusions.
QString AppStringsCs::keepOldest() const { return utf8("Ponechat nejstarší"); }
QString AppStringsCs::keepNewest() const { return utf8("Ponechat nejnovější"); }
QString AppStringsCs::keepLargest() const { return utf8("Ponechat největší soubor"); }
QString AppStringsCs::keepResolution() const { return utf8("Ponechat nejvyšší rozlišení (obrázky, videa)"); }
QString AppStringsCs::keepBitrate() const { return utf8("Ponechat nejvyšší datový tok nebo bezeztrátový (hudba, zvuk, videa)"); }
QString AppStringsCs::keepLongest() const { return utf8("Ponechat nejdelší (videa, hudba, zvuk)"); }
QString AppStringsCs::keepShortestPath() const { return utf8("Ponechat nejkratší cestu"); }
QString AppStringsCs::keepFirstFolder() const { return utf8("Ponechat soubor z první složky seznamu"); }
QString AppStringsCs::keepRuleMenu() const { return utf8("Kterou kopii ponechat"); }
QString AppStringsCs::invertSelection() const { return utf8("Obrátit výběr"); }
QString AppStringsCs::referenceFolder() const { return utf8("Referenční složka: její soubory se ponechají a nikdy neodstraní"); }
QString AppStringsCs::keptInReferenceFolder() const { return utf8("V referenční složce: nikdy se neodstraní"); }
QString AppStringsCs::keptDifferentOwnerOrPermissions() const { return utf8("Jiný vlastník nebo oprávnění: nepropojeno"); }
QString AppStringsCs::exclusionsHeader() const { return utf8("Vynechat"); }
QString AppStringsCs::exclusionHint() const { return utf8("Vzor názvu/cesty, např. *.tmp"); }
QString AppStringsCs::addExclusion() const { return utf8("Přidat vzor"); }
QString AppStringsCs::maxSizeLabel() const { return utf8("Největší velikost souboru"); }
QString AppStringsCs::maxSizeChoice(std::int64_t bytes) const { return maxSizeText(locale(), bytes, "Bez omezení"); }
// Scan cache
QString AppStringsCs::filesFromCache(std::int64_t files) const { return fill(locale(), "z mezipaměti: %1", files); }
QString AppStringsCs::scanCacheUnavailable() const { return utf8("mezipaměť prohledávání není dostupná"); }
QString AppStringsCs::scanCacheReplaced() const { return utf8("poškozená mezipaměť prohledávání nahrazena"); }
QString AppStringsCs::clearScanCache() const { return utf8("Vymazat mezipaměť prohledávání"); }
// Saved reviews and taking back a move to the trash.
QString AppStringsCs::saveReviewAction() const { return utf8("Uložit přehled…"); }
QString AppStringsCs::openReviewAction() const { return utf8("Otevřít přehled…"); }
QString AppStringsCs::exportCsvAction() const { return utf8("Exportovat do CSV…"); }
// Qt file dialogs read the pattern inside the parentheses, so only the words before it may be
// translated; the same holds for the CSV filter.
QString AppStringsCs::reviewFileFilter() const { return utf8("Uložené přehledy (*.json)"); }
QString AppStringsCs::csvFileFilter() const { return utf8("Soubory CSV (*.csv)"); }
QString AppStringsCs::reviewSaved() const { return utf8("Přehled uložen"); }
QString AppStringsCs::csvExported() const { return utf8("Seznam exportován"); }
QString AppStringsCs::fileNotSaved(const QString& reason) const { return utf8("Neuloženo: %1").arg(reason); }
QString AppStringsCs::nothingToSave() const { return utf8("Žádné výsledky k uložení"); }
QString AppStringsCs::reviewNotOpened(const QString& reason) const { return utf8("Přehled nelze otevřít: %1").arg(reason); }
QString AppStringsCs::reviewMembersChanged(std::int64_t count) const { return fill(locale(), "Změněno od uložení přehledu: %1", count); }
// This and the next two notes use masculine endings because each describes one "soubor";
// keptChangedSinceScan above is worded impersonally, in the neuter.
QString AppStringsCs::keptVanishedSinceReview() const { return utf8("Zmizel od uložení přehledu"); }
QString AppStringsCs::keptChangedSinceReview() const { return utf8("Změněn od uložení přehledu"); }
QString AppStringsCs::keptReplacedSinceReview() const { return utf8("Nahrazen jiným souborem od uložení přehledu"); }
QString AppStringsCs::undoAction() const { return utf8("Zpět"); }
QString AppStringsCs::restoredFromTrash(std::int64_t count) const {
  return fill(locale(), byForm(czechPlural(count), "%1 soubor vrácen na místo", "%1 soubory vráceny na místo", "%1 souborů vráceno na místo"), count);
}
// Only the first half varies with the count. The part after the comma speaks of the place, which
// stays singular, so it is the same in all three forms.
QString AppStringsCs::notRestoredPathTaken(std::int64_t count) const {
  return fill(locale(), byForm(czechPlural(count), "%1 soubor nevrácen, místo je obsazené", "%1 soubory nevráceny, místo je obsazené", "%1 souborů nevráceno, místo je obsazené"), count);
}
QString AppStringsCs::notRestored(std::int64_t count) const {
  return fill(locale(), byForm(czechPlural(count), "%1 soubor nelze vrátit", "%1 soubory nelze vrátit", "%1 souborů nelze vrátit"), count);
}

// The quotation marks let the rule's label be inserted unchanged; without them Czech grammar would
// call for a different case ending.
QString AppStringsCs::originalChosenBy(const QString& rule) const { return utf8("Originál, vybraný pravidlem „%1“").arg(rule); }
QString AppStringsCs::originalInReferenceFolder() const { return utf8("Originál: v referenční složce, vždy se ponechá"); }

QString AppStringsCs::notDuplicates() const { return utf8("Nejsou duplikáty"); }
QString AppStringsCs::notDuplicateFile() const { return utf8("Není duplikát: tento soubor"); }
// Quotes the text of hiddenGroupsAction(), which has to stay identical for the user to find the
// menu entry.
QString AppStringsCs::hiddenNotice() const { return utf8("Skryto v tomto i dalších hledáních; vrátíte je v nabídce „Skryté skupiny“"); }
QString AppStringsCs::hiddenNotKept() const { return utf8("Nelze zapamatovat: soubor mezipaměti hledání nelze použít"); }
QString AppStringsCs::hiddenGroupsAction() const { return utf8("Skryté skupiny"); }
QString AppStringsCs::hiddenGroupsEmpty() const { return utf8("Nic není skryto"); }
QString AppStringsCs::hiddenGroupLine(std::int64_t files, const QString& size) const { return fill(locale(), "Skupina · souborů: %1 · %2", files, size); }
QString AppStringsCs::hiddenFileLine(const QString& size) const { return fill(locale(), "Jeden soubor · %1", size); }
QString AppStringsCs::showAgain() const { return utf8("Znovu zobrazit"); }
QString AppStringsCs::shownAgainNotice() const { return utf8("Znovu se zobrazí od příštího hledání"); }
QString AppStringsCs::filesView() const { return utf8("Soubory"); }
// The number counts groups of folders, not single folders.
QString AppStringsCs::foldersView(std::int64_t groups) const { return fill(locale(), "Složky (%1)", groups); }
QString AppStringsCs::identicalFolders(std::int64_t folders, const QString& wasted) const { return fill(locale(), "Shodné složky: %1 · zbytečně %2", folders, wasted); }
QString AppStringsCs::containedFolder(const QString& wasted) const { return fill(locale(), "Každý soubor je i v jiné složce · zbytečně %1", wasted); }
QString AppStringsCs::folderContents(std::int64_t files, const QString& size) const { return fill(locale(), "Souborů: %1 · %2", files, size); }
QString AppStringsCs::keepThisFolder() const { return utf8("Ponechat"); }
QString AppStringsCs::trashOtherFolders(std::int64_t folders) const { return fill(locale(), "Ostatní do koše (%1)", folders); }
QString AppStringsCs::foldersTrashed(std::int64_t folders) const { return fill(locale(), "Složek přesunuto do koše: %1", folders); }
QString AppStringsCs::foldersKept(std::int64_t folders) const { return fill(locale(), "Složek ponecháno, protože obsahují jiné soubory: %1", folders); }

// The instance is built on the first call and stays until the program ends, so callers may keep
// the reference. C++ guarantees that simultaneous first calls still build it once.
const AppStrings& appStringsCs() {
  static const AppStringsCs strings;
  return strings;
}

// Feedback after acting.
QString AppStringsCs::undoLastTrash() const { return utf8("Vrátit poslední přesun do koše"); }
QString AppStringsCs::allCopiesDealtWithTitle() const { return utf8("Všechny kopie vyřízeny"); }
QString AppStringsCs::allCopiesDealtWithSubtitle(std::int64_t files, std::int64_t groups) const { return fill(locale(), "Souborů odstraněno nebo nahrazeno odkazy: %1 · Skupin: %2", files, groups); }
// Markers go by argument number and not by their place in the sentence: %2, the size, is printed
// before %1, the count. With 12 files and "1 MB" the result is "Neporovnány soubory menší než 1
// MB: 12".
QString AppStringsCs::belowMinSizeNote(std::int64_t files, const QString& size) const { return fill(locale(), "Neporovnány soubory menší než %2: %1", files, size); }
QString AppStringsCs::includeSmallerFiles() const { return utf8("Zahrnout menší soubory"); }
QString AppStringsCs::otherModeResults(const QString& mode) const { return fill(locale(), "Tyto výsledky pocházejí z režimu „%1“. Pro hledání ve zvoleném režimu spusťte prohledávání znovu.", mode); }
QString AppStringsCs::playbackNoOutput() const { return utf8("Nelze přehrát: chybí zvukové výstupní zařízení"); }
QString AppStringsCs::playbackFailed() const { return utf8("Tento soubor nelze přehrát"); }
QString AppStringsCs::scanCacheCleared(const QString& size) const { return fill(locale(), "Mezipaměť prohledávání vymazána: %1", size); }
QString AppStringsCs::folderNotFound() const { return utf8("Na této cestě žádná složka není"); }
QString AppStringsCs::pathNotFolder() const { return utf8("Tato cesta je soubor, ne složka"); }
QString AppStringsCs::chooseFolderTitle() const { return utf8("Vyberte složku k prohledání"); }
QString AppStringsCs::keepRuleHint(const QString& rule) const { return fill(locale(), "Originál každé skupiny se volí podle pravidla „%1“ a ve výchozím stavu se ponechá.", rule); }
