/*
 * Supplies the Turkish texts of the duplicate finder through one constant object, which
 * appStringsTr() returns as an AppStrings reference. A Turkish noun stays singular after a
 * numeral, so counts go straight into one template with fill() and no choice between singular and
 * plural is made. Word order often differs from the order of the arguments, and numbered markers
 * bridge that gap. Names of the trash and the file manager depend on the desktop, so byDesktop()
 * picks a complete phrase before any value is inserted. The class adds no data members, so its
 * methods can be called in any order.
 */
#include "app/src/l10n/desktop_terms.h"
#include "app/src/l10n/grammar.h"
#include "app/src/l10n/languages.h"
#include "app/src/l10n/number_format.h"

using namespace l10n;

namespace {

// Turkish puts the percent sign before the number (%95); "%%1" keeps a
// literal sign in front of the inserted value.
constexpr BandTexts kBands = {"Yalnızca birebir aynı (%100)", "Katı (%%1)", "Dengeli (%%1)", "Esnek (%%1)",
                              "Çok esnek (%%1)"};

}  // namespace

// Each override must match a virtual method of AppStrings, which the compiler checks. The class
// has external linkage, so its name must not be used for another class elsewhere in the program.
class AppStringsTr final : public AppStrings {
 public:
  // Passed on to fill() and the other helpers so that inserted numbers are written the Turkish
  // way.
  const QLocale& locale() const override { return qLocaleOf(TovrelLocale::tr); }
  QString foldersHeader() const override { return utf8("Taranacak klasörler"); }
  QString addFolder() const override { return utf8("Klasör ekle"); }
  QString remove() const override { return utf8("Listeden kaldır"); }
  QString emptyFolders() const override { return utf8("Taramak için en az bir klasör ekleyin"); }
  QString folderPathHint() const override { return utf8("Klasör yolu yazın veya yapıştırın"); }
  QString searchMode() const override { return utf8("Arama modu"); }
  QString modeExact() const override { return utf8("Birebir kopyalar"); }
  QString modeImages() const override { return utf8("Benzer görseller"); }
  QString modeMusic() const override { return utf8("Benzer müzikler"); }
  QString modeSound() const override { return utf8("Benzer sesler"); }
  QString modeVideos() const override { return utf8("Benzer videolar"); }
  QString videoMinSizeLabel() const override { return utf8("Şundan küçük videoları yok say"); }
  // The frame count and the list of formats are literal text; a change to either in the program
  // has to be repeated here by hand.
  QString videoHint() const override { return utf8("Her videodan 12 kare alır (FFmpeg, ayrı ve yalıtılmış bir süreçte): MP4, MKV, WEBM, AVI, MOV, WMV ve diğerleri."); }
  QString videoDurationLabel(std::optional<int> percent) const override {
    // An empty optional selects the text for ignoring the duration. A present 0 still counts as a
    // value and goes into the template.
    return percent ? fill(locale(), "± %1 %", *percent) : utf8("Süreyi yok say");
  }
  // Worded as a lower-case fragment with the number at the end, the same pattern as
  // videosTooUniform() and skippedTooLarge().
  QString videosUnreadable(std::int64_t files) const override { return fill(locale(), "okunamadı: %1", files); }
  QString videosTooUniform(std::int64_t files) const override { return fill(locale(), "karşılaştırmak için fazla tekdüze: %1", files); }
  QString scanButton() const override { return utf8("Kopyaları tara"); }
  QString stopButton() const override { return utf8("Taramayı durdur"); }
  QString exactMinSizeLabel() const override { return utf8("Şu boyuttan küçük dosyaları yoksay"); }
  QString imageMinSizeLabel() const override { return utf8("Şu boyuttan küçük görselleri yoksay"); }
  // The phrase passed in means "all sizes"; turning a concrete byte count into text is the job of
  // minSizeText().
  QString minSizeLabel(std::int64_t bytes) const override { return minSizeText(locale(), bytes, "Tüm boyutlar"); }
  QString similarityLabel(const QString& value) const override { return fill(locale(), "Benzerlik: %1", value); }
  // Uses the same kBands table as soundThresholdLabel(). A band text such as "Dengeli (%%1)" shows
  // 90 as "(%90)", with the sign in front.
  QString imageSimilarityLabel(int percent) const override { return bandLabel(locale(), percent, kBands); }
  QString soundThresholdLabel(int percent) const override { return bandLabel(locale(), percent, kBands); }
  QString soundHint() const override {
    // The Windows text comes first and the one for other desktops second. They differ in decoder
    // and formats: WMA and the remark about the system codec belong to Windows Media Foundation
    // alone.
    return utf8(byDesktop(
        "Her ses dosyasının başını çözer (Windows Media Foundation): MP3, WAV, WMA, M4A, FLAC ve sistem codec'i varsa "
        "OGG.",
        "Her ses dosyasının başını çözer (FFmpeg): MP3, WAV, M4A, FLAC, OGG."));
  }
  QString durationLabel() const override { return utf8("Süre eşleşmeli"); }
  QString soundDurationLabel(const QString& choice) const override {
    // The "%5" in the first text means 5 percent, with the sign in front as Turkish writes it. To
    // QString::arg it looks like a marker, so running this text through arg() would replace it.
    // The real marker is the %1 in the third text.
    return durationChoiceText(choice, "Otomatik (%5 + 3 sn)", "Süreyi yoksay", "± %1 sn");
  }
  QString matchBy() const override { return utf8("Eşleştirme ölçütü"); }
  QString matchTitleOnly() const override { return utf8("Yalnızca başlık"); }
  QString matchTitleArtist() const override { return utf8("Başlık + Sanatçı"); }
  QString fuzzyTitle() const override { return utf8("Yaklaşık eşleştirme (benzer adlar)"); }
  QString musicToleranceLabel(std::optional<int> seconds) const override {
    // The optional goes through unchanged, so a missing limit and a limit of 0 seconds remain
    // different cases.
    return toleranceText(locale(), seconds, "Süreyi yoksay", "± %1 sn");
  }
  // One template is enough: 1 gives "1 dosya bulundu" and 12 gives "12 dosya bulundu", with the
  // same noun and verb.
  QString progressFilesFound(std::int64_t count) const override { return fill(locale(), "%1 dosya bulundu", count); }
  QString progressHashing(std::int64_t done, std::optional<std::int64_t> total) const override {
    // The templates are fixed, as no word depends on the total. With 40 done of 250 the second one
    // gives "40 / 250 dosya işleniyor"; the first has room for the running count alone.
    return hashingText(locale(), done, total, "%1 dosya işleniyor", "%1 / %2 dosya işleniyor");
  }
  QString progressComparing(std::int64_t done, std::int64_t total) const override {
    return fill(locale(), "%1 / %2 çift karşılaştırılıyor", done, total);
  }
  QString statsLine(std::int64_t dirs, std::int64_t files) const override {
    // A single template holds both counts because neither noun changes: 3 folders and 200 files
    // give "3 klasör · 200 dosya denetlendi". The folder count comes first here.
    return fill(locale(), "%1 klasör · %2 dosya denetlendi", dirs, files);
  }
  QString skippedTooLarge(std::int64_t files) const override { return fill(locale(), "çok büyük olduğu için atlandı: %1", files); }

  QString idleTitle() const override { return utf8("Henüz tarama yapılmadı"); }
  QString idleSubtitle() const override {
    // Repeats the caption from scanButton() inside quotation marks, so a renamed button needs the
    // same change in this sentence.
    return utf8("Soldan klasörleri seçin ve \"Kopyaları tara\" düğmesine basın.");
  }
  QString scanningBadge() const override { return utf8("taranıyor…"); }
  QString scanningSubtitle(std::int64_t files, std::int64_t dirs) const override {
    // The markers are out of order on purpose: files is %1 and dirs is %2, but Turkish names the
    // place first. With 120 files and 4 folders the text reads "Şu ana kadar 4 klasörde 120 dosya
    // bulundu". Renumbering the markers by position would swap the two counts.
    return fill(locale(), "Şu ana kadar %2 klasörde %1 dosya bulundu", files, dirs);
  }
  QString streamingFooter() const override {
    return utf8("Tarama sürüyor… yeni gruplar burada otomatik olarak görünür");
  }
  QString noDuplicatesTitle() const override { return utf8("Kopya bulunamadı"); }
  QString noDuplicatesSubtitle() const override { return utf8("Denetlenen her dosya benzersiz."); }
  QString scanCancelledTitle() const override { return utf8("Tarama iptal edildi"); }
  QString scanFailedTitle() const override { return utf8("Tarama başarısız oldu"); }
  QString dismiss() const override { return utf8("Kapat"); }
  QString resultsSummary(std::int64_t groups, std::int64_t duplicates, const QString& wasted) const override {
    // The wasted space arrives as finished text with its unit, while the two counts are still
    // numbers for fill() to format.
    return fill(locale(), "Gruplar: %1 · Kopyalar: %2 · Boşa giden: %3", groups, duplicates, wasted);
  }
  QString originalHint() const override {
    // Fixed to the oldest file as the original. keepRuleHint() is the variant that names whichever
    // rule is passed to it.
    return utf8("Her gruptaki en eski dosya orijinal olarak işaretlenir ve varsayılan olarak korunur.");
  }
  QString selectCopies() const override { return utf8("Kopyaları seç"); }
  QString selectAll() const override { return utf8("Tümünü seç"); }
  QString deselect() const override { return utf8("Seçimi kaldır"); }
  // byDesktop() selects the template before fill() inserts the number, so both alternatives need
  // the %1. The case ending belongs to the name of the trash, "Kutusu'na" or "Kutusuna", so
  // complete phrases are listed instead of joining a bare name to a sentence.
  QString recycleButton(std::int64_t count) const override { return fill(locale(), byDesktop("Geri Dönüşüm Kutusu'na (%1)", "Çöp Kutusuna (%1)"), count); }
  QString groupFilesLine(std::int64_t count, bool similar, const QString& size) const override {
    // Just similar affects the choice; the count changes no word. Three similar files of "4 MB"
    // give "3 benzer dosya · her biri 4 MB".
    return fill(locale(), similar ? "%1 benzer dosya · her biri %2" : "%1 aynı dosya · her biri %2", count, size);
  }
  QString wastedSuffix(const QString& size) const override { return fill(locale(), "%1 boşa gidiyor", size); }
  // Has no value to insert, so the chosen text goes directly to utf8() and not through fill() as
  // in recycleButton().
  QString moveToRecycleTooltip() const override { return utf8(byDesktop("Seçilenleri Geri Dönüşüm Kutusu'na taşı", "Seçilenleri Çöp Kutusuna taşı")); }
  QString deletePermanentlyTooltip() const override { return utf8("Seçilenleri kalıcı olarak sil"); }
  QString originalBadge() const override { return utf8("orijinal"); }
  QString viewImage() const override { return utf8("Görseli görüntüle"); }
  QString viewVideo() const override { return utf8("Kareleri karşılaştır"); }
  QString playVideo() const override { return utf8("Varsayılan oynatıcıda oynat"); }
  QString framesNotRead() const override { return utf8("Kareler okunamadı"); }
  QString listenTooltip() const override { return utf8("Bu kopyayı dinle"); }
  QString stopPlaybackTooltip() const override { return utf8("Çalmayı durdur"); }
  // The ending differs in spelling between the two names, with an apostrophe after the Windows
  // program name and none after the common noun, so each desktop has its own full phrase.
  QString showInExplorer() const override { return utf8(byDesktop("Dosya Gezgini'nde göster", "Dosya yöneticisinde göster")); }
  QString deleteTitle() const override { return utf8("Kalıcı olarak silinsin mi?"); }
  QString deleteBody(std::int64_t count) const override {
    // The count appears once and the verb does not change with it, so 1 and 50 files share this
    // sentence.
    return fill(locale(), "%1 dosya kalıcı olarak silinecek. Bu işlem geri alınamaz.", count);
  }
  QString cancelAction() const override { return utf8("İptal"); }
  QString deleteAction() const override { return utf8("Sil"); }
  QString movedToRecycle(std::int64_t count) const override {
    return fill(locale(), byDesktop("%1 dosya Geri Dönüşüm Kutusu'na taşındı", "%1 dosya Çöp Kutusuna taşındı"), count);
  }
  QString deletedPermanently(std::int64_t count) const override {
    return fill(locale(), "%1 dosya kalıcı olarak silindi", count);
  }
  QString partialDeleteFailed(std::int64_t failed, std::int64_t total) const override {
    // The total is named first in Turkish, so %2 stands before %1: 2 failures out of 5 give "5
    // dosyadan 2 tanesi silinemedi". The endings sit on "dosya" and "tane"; on the digits
    // themselves they would have to vary with how the number is pronounced.
    return fill(locale(), "%2 dosyadan %1 tanesi silinemedi", failed, total);
  }
  QString operationCancelled() const override { return utf8("İşlem iptal edildi"); }
  QString recycleFailed() const override { return utf8(byDesktop("Dosyalar Geri Dönüşüm Kutusu'na taşınamadı", "Dosyalar Çöp Kutusuna taşınamadı")); }

  QString viewerTitle(std::int64_t position, std::int64_t count, bool isOriginal) const override {
    // The word is the same as in originalBadge(), written out again, so both places need the same
    // edit.
    return viewerTitleText(locale(), position, count, isOriginal, "orijinal");
  }
  QString everyCopyTitle() const override { return utf8("Tüm kopyalar kaldırılsın mı?"); }
  // Counts the groups that would be left without a copy. The question after the number is about
  // their files, so the two must not be read as one figure.
  QString everyCopyBody(std::int64_t groups) const override { return fill(locale(), "Hiç kopyası kalmayacak grup sayısı: %1. Bu dosyalar yine de kaldırılsın mı?", groups); }
  QString everyCopyAction() const override { return utf8("Tümünü kaldır"); }
  QString skippedChangedSinceScan(std::int64_t count) const override { return fill(locale(), "Atlandı, taramadan sonra değişti: %1", count); }
  QString skippedNoVerifiedCopy(std::int64_t count) const override { return fill(locale(), "Atlandı, doğrulanmış kopya kalmadı: %1", count); }
  // Gives the reason for a single file, while skippedChangedSinceScan() puts a total after the
  // same idea.
  QString keptChangedSinceScan() const override { return utf8("Taramadan sonra değişti"); }
  QString keptNoVerifiedCopy() const override { return utf8("Doğrulanmış kopya kalmadı"); }
  // The reason is inserted as it comes, and its own percent signs are untouched because no further
  // arg() call follows.
  QString keptFailed(const QString& reason) const override { return utf8("Kaldırılmadı: %1").arg(reason); }
  QString settingsDamaged(const QString& keptAs) const override {
    // The word "olarak" follows the name, so the name itself takes no Turkish ending and can be
    // any string. A rewording that attaches an ending to %1 would fail for names with other
    // vowels.
    return utf8("Ayarlar dosyası bozuktu, bu yüzden varsayılan ayarlar kullanılıyor. Bozuk dosya %1 olarak saklandı").arg(keptAs);
  }
  QString toggleInfo() const override { return utf8("Dosya bilgisini göster/gizle"); }
  // Returns the same word as dismiss(), kept apart so that the two controls can diverge.
  QString close() const override { return utf8("Kapat"); }
  QString infoFile() const override { return utf8("Dosya"); }
  QString infoSize() const override { return utf8("Boyut"); }
  QString infoDimensions() const override { return utf8("Çözünürlük"); }
  QString infoFormat() const override { return utf8("Biçim"); }
  QString infoModified() const override { return utf8("Değiştirilme"); }
  QString infoTaken() const override { return utf8("Çekilme"); }
  QString infoCamera() const override { return utf8("Kamera"); }

  // Replacing copies with links
  QString linkButton() const override { return utf8("Bağlantılarla değiştir"); }
  QString linkHard() const override { return utf8("Sabit bağlantılar"); }
  QString linkSymbolic() const override { return utf8("Sembolik bağlantılar"); }
  QString linkReflink() const override { return utf8("Paylaşılan depolama (reflink)"); }
  // Tells the user which search mode is needed, since files that are merely similar would lose
  // their own content if they were replaced by a link.
  QString linkExactOnly() const override { return utf8("Yalnızca aynı dosyalar bağlantılarla değiştirilebilir: tam kopyaları tarayın"); }
  QString linkTitle() const override { return utf8("Bağlantılarla değiştirilsin mi?"); }
  // With hard links every path leads to the same data, so an edit through one is seen through the
  // others. The sentence warns of that before the user confirms.
  QString linkBodyHard(std::int64_t count) const override { return fill(locale(), "Değiştirilecek dosyalar: %1. Her biri, kalan bir kopyaya sabit bağlantı olur. Tüm yollar kalır; herhangi birinden yapılan bir düzenleme hepsini değiştirir.", count); }
  // The link depends on the path of the remaining copy, so this body warns about moving or
  // deleting it instead of about shared edits.
  QString linkBodySymbolic(std::int64_t count) const override { return fill(locale(), "Değiştirilecek dosyalar: %1. Her biri, kalan bir kopyaya sembolik bağlantı olur. Tüm yollar kalır; o kopyayı taşımak veya silmek bağlantılarını bozar.", count); }
  // Here later edits stay separate, because blocks shared by a reflink are copied when written.
  // The last sentence names the condition: a file system that supports such sharing.
  QString linkBodyReflink(std::int64_t count) const override { return fill(locale(), "Değiştirilecek dosyalar: %1. Her biri kendi yolunu korur ve kalan bir kopyayla depolamayı paylaşır; bir dosyada sonradan yapılan düzenleme diğerlerini değiştirmez. btrfs, XFS veya benzeri bir dosya sistemi gerekir.", count); }
  QString linkAction() const override { return utf8("Değiştir"); }
  QString linkedNotice(std::int64_t count) const override { return fill(locale(), "Bağlantılarla değiştirildi: %1", count); }
  QString linkFailedNotice(std::int64_t count) const override { return fill(locale(), "Bağlantılarla değiştirilemedi: %1", count); }
  // Worded for linking, as opposed to keptFailed(), which reports a failed removal.
  QString keptNotLinked(const QString& reason) const override { return utf8("Bağlanmadı: %1").arg(reason); }
  // Keep rules, reference folders and exclusions.
  QString keepOldest() const override { return utf8("En eskiyi koru"); }
  QString keepNewest() const override { return utf8("En yeniyi koru"); }
  QString keepLargest() const override { return utf8("En büyük dosyayı koru"); }
  QString keepResolution() const override { return utf8("En yüksek çözünürlüğü koru (görüntüler, videolar)"); }
  // Mentions lossless beside the bit rate because a bit rate alone does not tell whether a
  // recording is lossless.
  QString keepBitrate() const override { return utf8("En yüksek bit hızını veya kayıpsızı koru (müzik, ses, videolar)"); }
  QString keepLongest() const override { return utf8("En uzununu koru (videolar, müzik, ses)"); }
  QString keepShortestPath() const override { return utf8("En kısa yolu koru"); }
  // Points to the first entry of the folder list, so reordering that list changes which copy this
  // rule names.
  QString keepFirstFolder() const override { return utf8("Listenin ilk klasöründekini koru"); }
  QString keepRuleMenu() const override { return utf8("Hangi kopya korunacak"); }
  QString invertSelection() const override { return utf8("Seçimi tersine çevir"); }
  // A promise to the user that files in such a folder are not removed. keptInReferenceFolder() and
  // originalInReferenceFolder() repeat it, so the three have to stay consistent.
  QString referenceFolder() const override { return utf8("Referans klasörü: dosyaları korunur ve asla kaldırılmaz"); }
  QString keptInReferenceFolder() const override { return utf8("Referans klasöründe: asla kaldırılmaz"); }
  // Hard-linked paths cannot keep different owners or permissions, as these belong to the file and
  // not to the path.
  QString keptDifferentOwnerOrPermissions() const override { return utf8("Farklı sahip veya izinler: bağlanmadı"); }
  QString exclusionsHeader() const override { return utf8("Hariç tut"); }
  // The asterisk is part of the sample pattern. No value is inserted here, so the text needs no
  // marker.
  QString exclusionHint() const override { return utf8("Ad veya yol deseni, ör. *.tmp"); }
  QString addExclusion() const override { return utf8("Desen ekle"); }
  QString maxSizeLabel() const override { return utf8("En büyük dosya boyutu"); }
  // Counterpart of minSizeLabel(), with a phrase for "no limit" in place of the one for "all
  // sizes".
  QString maxSizeChoice(std::int64_t bytes) const override { return maxSizeText(locale(), bytes, "Sınır yok"); }
  // Scan cache
  QString filesFromCache(std::int64_t files) const override { return fill(locale(), "önbellekten %1 dosya", files); }
  // Lower case at the start, as in the fragments for unreadable or skipped files;
  // scanCacheReplaced() is worded the same way.
  QString scanCacheUnavailable() const override { return utf8("tarama önbelleği kullanılamıyor"); }
  QString scanCacheReplaced() const override { return utf8("bozuk tarama önbelleği yenilendi"); }
  QString clearScanCache() const override { return utf8("Tarama önbelleğini temizle"); }
  // Saved reviews and taking back a move to the trash.
  QString saveReviewAction() const override { return utf8("İncelemeyi kaydet…"); }
  QString openReviewAction() const override { return utf8("İnceleme aç…"); }
  QString exportCsvAction() const override { return utf8("CSV olarak dışa aktar…"); }
  // The parentheses hold the Qt file pattern and not an explanation. Translating or spacing out
  // "*.json" would change which files a dialog lists; "*.csv" in csvFileFilter() is just as fixed.
  QString reviewFileFilter() const override { return utf8("Kaydedilmiş incelemeler (*.json)"); }
  QString csvFileFilter() const override { return utf8("CSV dosyaları (*.csv)"); }
  QString reviewSaved() const override { return utf8("İnceleme kaydedildi"); }
  QString csvExported() const override { return utf8("Liste dışa aktarıldı"); }
  QString fileNotSaved(const QString& reason) const override { return utf8("Kaydedilmedi: %1").arg(reason); }
  QString nothingToSave() const override { return utf8("Kaydedilecek sonuç yok"); }
  QString reviewNotOpened(const QString& reason) const override { return utf8("İnceleme açılamadı: %1").arg(reason); }
  // The number stands after a colon and covers several files, while the next three texts each
  // explain the state of one.
  QString reviewMembersChanged(std::int64_t count) const override { return fill(locale(), "İnceleme kaydedildikten sonra değişen: %1", count); }
  QString keptVanishedSinceReview() const override { return utf8("İnceleme kaydedildikten sonra kayboldu"); }
  QString keptChangedSinceReview() const override { return utf8("İnceleme kaydedildikten sonra değişti"); }
  // Distinguishes a different file at the same path from the same file with new content, which
  // keptChangedSinceReview() describes.
  QString keptReplacedSinceReview() const override { return utf8("İnceleme kaydedildikten sonra başka bir dosyayla değiştirildi"); }
  QString undoAction() const override { return utf8("Geri al"); }
  QString restoredFromTrash(std::int64_t count) const override {
    return fill(locale(), "%1 dosya yerine geri kondu", count);
  }
  QString notRestoredPathTaken(std::int64_t count) const override {
    // States the cause, that the old place is occupied, so this count should not be merged with
    // the one for notRestored(), which gives no cause.
    return fill(locale(), "%1 dosya geri konmadı: yeri dolu", count);
  }
  QString notRestored(std::int64_t count) const override {
    return fill(locale(), "%1 dosya geri konamadı", count);
  }
  // Feedback after acting.
  QString undoLastTrash() const override { return utf8(byDesktop("Son Geri Dönüşüm Kutusu taşımasını geri al", "Son Çöp Kutusu taşımasını geri al")); }
  QString allCopiesDealtWithTitle() const override { return utf8("Tüm kopyalar halledildi"); }
  // Files removed and files replaced by links are reported as one number. Both parameters have the
  // same integer type, so their order, files and then groups, is not checked by the compiler.
  QString allCopiesDealtWithSubtitle(std::int64_t files, std::int64_t groups) const override { return fill(locale(), "Silinen veya bağlantıyla değiştirilen dosyalar: %1 · Gruplar: %2", files, groups); }
  // The size comes first in the sentence although it is the second argument: 7 files and "1 MB"
  // give "1 MB boyutundan küçük 7 dosya karşılaştırılmadı". The ending is carried by "boyut", so
  // the inserted size stays unchanged.
  QString belowMinSizeNote(std::int64_t files, const QString& size) const override { return fill(locale(), "%2 boyutundan küçük %1 dosya karşılaştırılmadı", files, size); }
  QString includeSmallerFiles() const override { return utf8("Küçük dosyaları da dahil et"); }
  // The quotation marks set the mode name apart, and the ending falls on the following word
  // "modundan", so any mode name fits without being inflected.
  QString otherModeResults(const QString& mode) const override { return fill(locale(), "Bu sonuçlar “%1” modundan. Seçili modda aramak için yeniden tarayın.", mode); }
  QString playbackNoOutput() const override { return utf8("Oynatılamıyor: ses çıkış aygıtı yok"); }
  QString playbackFailed() const override { return utf8("Bu dosya oynatılamıyor"); }
  QString scanCacheCleared(const QString& size) const override { return fill(locale(), "Tarama önbelleği temizlendi: %1", size); }
  QString folderNotFound() const override { return utf8("Bu yolda bir klasör yok"); }
  QString pathNotFolder() const override { return utf8("Bu yol bir klasör değil, bir dosya"); }
  QString chooseFolderTitle() const override { return utf8("Taranacak bir klasör seçin"); }
  // The rule name is quoted and "kuralıyla" carries the ending, so names of different shapes read
  // correctly. originalChosenBy() relies on the same construction.
  QString keepRuleHint(const QString& rule) const override { return fill(locale(), "Her grubun orijinali “%1” kuralıyla seçilir ve varsayılan olarak korunur.", rule); }
  // The window's marks.
  QString originalChosenBy(const QString& rule) const override { return utf8("Orijinal, “%1” kuralıyla seçildi").arg(rule); }
  QString originalInReferenceFolder() const override { return utf8("Orijinal: referans klasöründe, her zaman korunur"); }
  // "Not duplicates" and the Folders view.
  QString notDuplicates() const override { return utf8("Kopya değil"); }
  QString notDuplicateFile() const override { return utf8("Kopya değil: bu dosya"); }
  // Mentions the menu entry by the exact words of hiddenGroupsAction(). They are typed here a
  // second time, so a new caption must be entered in both.
  QString hiddenNotice() const override { return utf8("Bu ve sonraki taramalarda gizlendi; menüdeki “Gizli gruplar” geri getirir"); }
  // Reports that the choice could not be stored because the scan cache file is unusable, so it
  // makes no promise about later scans.
  QString hiddenNotKept() const override { return utf8("Hatırlanamadı: tarama önbelleği dosyası kullanılamıyor"); }
  QString hiddenGroupsAction() const override { return utf8("Gizli gruplar"); }
  QString hiddenGroupsEmpty() const override { return utf8("Gizli bir şey yok"); }
  // Number and size are labelled separately. hiddenFileLine() leaves out the number because it
  // stands for exactly one file.
  QString hiddenGroupLine(std::int64_t files, const QString& size) const override { return fill(locale(), "Grup · dosya: %1 · %2", files, size); }
  QString hiddenFileLine(const QString& size) const override { return fill(locale(), "Tek dosya · %1", size); }
  QString showAgain() const override { return utf8("Yeniden göster"); }
  // Announces the effect for the next scan, so that nobody waits for the entry to reappear in the
  // current list.
  QString shownAgainNotice() const override { return utf8("Bir sonraki taramadan itibaren yeniden listelenecek"); }
  QString filesView() const override { return utf8("Dosyalar"); }
  QString foldersView(std::int64_t groups) const override { return fill(locale(), "Klasörler (%1)", groups); }
  // The first marker is a number formatted by fill(), the second is text that already has its
  // unit.
  QString identicalFolders(std::int64_t folders, const QString& wasted) const override { return fill(locale(), "Aynı klasörler: %1 · %2 boşa", folders, wasted); }
  // Says that the files also exist in another folder without claiming that the two folders are
  // equal, which is what identicalFolders() says.
  QString containedFolder(const QString& wasted) const override { return fill(locale(), "Her dosya başka bir klasörde de var · %1 boşa", wasted); }
  QString folderContents(std::int64_t files, const QString& size) const override { return fill(locale(), "Dosya: %1 · %2", files, size); }
  QString keepThisFolder() const override { return utf8("Tut"); }
  // The count refers to the other folders, the ones that go to the trash, and not to the folder
  // kept by keepThisFolder(). Both desktop variants carry the marker for it.
  QString trashOtherFolders(std::int64_t folders) const override { return fill(locale(), byDesktop("Diğerleri Geri Dönüşüm Kutusu'na (%1)", "Diğerleri Çöp Kutusuna (%1)"), folders); }
  QString foldersTrashed(std::int64_t folders) const override { return fill(locale(), byDesktop("Geri Dönüşüm Kutusu'na taşınan klasör: %1", "Çöp Kutusuna taşınan klasör: %1"), folders); }
  // Gives the reason as well as the number: these folders hold other files, so they were not moved
  // along with those counted by foldersTrashed().
  QString foldersKept(std::int64_t folders) const override { return fill(locale(), "Başka dosyalar içerdiği için tutulan klasör: %1", folders); }
};

// Returns the base type, so callers stay independent of the Turkish class. The object belongs to
// this function and must not be deleted by them.
const AppStrings& appStringsTr() {
  // A function-local static is created at the first call, once even with concurrent callers, and
  // lasts until the program exits, so the reference may be kept.
  static const AppStringsTr strings;
  return strings;
}
