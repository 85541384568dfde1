/*
 * Supplies the Indonesian wording for the AppStrings interface, both for fixed labels and for
 * sentences built around counts, sizes and reasons. Fixed texts go straight through utf8(), while
 * texts with values are filled through shared helpers that mostly take the result of locale()
 * first, so number style and wording come from one object. Where the wording depends on a choice,
 * such as an absent value or the desktop in use, the methods here supply the alternatives and
 * often leave the choice to a helper. The class adds no data of its own, so one shared instance,
 * handed out by the accessor at the end, serves every caller and calls may come in any order.
 */
#include "app/src/l10n/desktop_terms.h"
#include "app/src/l10n/grammar.h"
#include "app/src/l10n/languages.h"
#include "app/src/l10n/number_format.h"

using namespace l10n;

namespace {

// The five texts are positional and run from strictest to loosest, so reordering them would put
// the wrong name on a threshold. The first carries its 100% as plain text and has no slot for a
// value. The others take the percentage at %1 and keep the second percent sign as text: 90 in the
// second one reads "Ketat (90%)".
constexpr BandTexts kBands = {"Hanya yang identik (100%)", "Ketat (%1%)", "Seimbang (%1%)", "Longgar (%1%)",
                              "Sangat longgar (%1%)"};

}  // namespace

// Each method is marked override, so a signature that drifts from the base class stops the build.
// Placeholders get no such check: a text that loses its %2 or gains a %3 still compiles and shows
// up wrong only on screen. The literals hold characters outside ASCII, such as ±, · and curly
// quotes, so this source has to stay saved as UTF-8.
class AppStringsId final : public AppStrings {
 public:
  // The formatting methods below pass this locale on with their values, so changing it here
  // changes them together. It is returned by reference, so the object qLocaleOf yields has to
  // outlive the call.
  const QLocale& locale() const override { return qLocaleOf(TovrelLocale::id); }
  QString foldersHeader() const override { return utf8("Folder yang dipindai"); }
  QString addFolder() const override { return utf8("Tambah folder"); }
  QString remove() const override { return utf8("Hapus dari daftar"); }
  QString emptyFolders() const override { return utf8("Tambahkan setidaknya satu folder untuk dipindai"); }
  QString folderPathHint() const override { return utf8("Ketik atau tempel jalur folder"); }
  QString searchMode() const override { return utf8("Mode pencarian"); }
  QString modeExact() const override { return utf8("Duplikat persis"); }
  QString modeImages() const override { return utf8("Gambar serupa"); }
  QString modeMusic() const override { return utf8("Musik serupa"); }
  QString modeSound() const override { return utf8("Suara serupa"); }
  QString modeVideos() const override { return utf8("Video serupa"); }
  QString videoMinSizeLabel() const override { return utf8("Abaikan video yang lebih kecil dari"); }
  // The 12 is part of the sentence and not a value filled in, so if the number of frames taken per
  // video changes, this text has to change with it. The same goes for the list of formats.
  QString videoHint() const override { return utf8("Mengambil 12 bingkai dari setiap video (FFmpeg, dalam proses terpisah yang terisolasi): MP4, MKV, WEBM, AVI, MOV, WMV, dan lainnya."); }
  QString videoDurationLabel(std::optional<int> percent) const override {
    // An empty optional means that duration is ignored. The test is for presence, not for a
    // non-zero value, so 0 still reads "± 0 %", and 10 reads "± 10 %". The last percent sign has
    // no digit after it and therefore stays as text.
    return percent ? fill(locale(), "± %1 %", *percent) : utf8("Abaikan durasi");
  }
  QString videosUnreadable(std::int64_t files) const override { return fill(locale(), "tidak dapat dibaca: %1", files); }
  QString videosTooUniform(std::int64_t files) const override { return fill(locale(), "terlalu seragam untuk dibandingkan: %1", files); }
  QString scanButton() const override { return utf8("Pindai duplikat"); }
  QString stopButton() const override { return utf8("Hentikan pemindaian"); }
  QString exactMinSizeLabel() const override { return utf8("Abaikan file yang lebih kecil dari"); }
  QString imageMinSizeLabel() const override { return utf8("Abaikan gambar yang lebih kecil dari"); }
  // Only the wording for having no lower limit is given here; turning bytes into a readable size
  // is left to the helper. maxSizeChoice does the same for the upper limit.
  QString minSizeLabel(std::int64_t bytes) const override { return minSizeText(locale(), bytes, "Semua ukuran"); }
  // The value arrives as finished text, so the caller decides its precision and any unit or
  // percent sign.
  QString similarityLabel(const QString& value) const override { return fill(locale(), "Kemiripan: %1", value); }
  // Images and sound share one set of band texts, so rewording a band changes both labels.
  QString imageSimilarityLabel(int percent) const override { return bandLabel(locale(), percent, kBands); }
  QString soundThresholdLabel(int percent) const override { return bandLabel(locale(), percent, kBands); }
  QString soundHint() const override {
    // byDesktop picks one of two descriptions because the decoder and the formats it can read
    // differ: the first names Windows Media Foundation and makes OGG depend on a system codec, the
    // second names FFmpeg. The adjacent literals of the first are joined by the compiler, so the
    // space after "jika" is needed to keep the words apart.
    return utf8(byDesktop(
        "Mendekode bagian awal setiap file audio (Windows Media Foundation): MP3, WAV, WMA, M4A, FLAC, serta OGG jika "
        "codec sistem tersedia.",
        "Mendekode bagian awal setiap file audio (FFmpeg): MP3, WAV, M4A, FLAC, OGG."));
  }
  QString durationLabel() const override { return utf8("Durasi harus cocok"); }
  QString soundDurationLabel(const QString& choice) const override {
    // The choice comes as text, not as an optional number, because there are three outcomes:
    // automatic, ignored, or a fixed number of seconds. The automatic label spells out its
    // tolerance, 5% plus 3 seconds, as plain text, so it must be edited by hand if that rule
    // changes.
    return durationChoiceText(choice, "Otomatis (5% + 3 dtk)", "Abaikan durasi", "± %1 dtk");
  }
  QString matchBy() const override { return utf8("Cocokkan berdasarkan"); }
  QString matchTitleOnly() const override { return utf8("Judul saja"); }
  QString matchTitleArtist() const override { return utf8("Judul + Artis"); }
  QString fuzzyTitle() const override { return utf8("Pencocokan longgar (nama mirip)"); }
  QString musicToleranceLabel(std::optional<int> seconds) const override {
    // Unlike the sound setting there is no automatic choice here, so an optional is enough: no
    // value takes the ignore text, a value takes the one with seconds.
    return toleranceText(locale(), seconds, "Abaikan durasi", "± %1 dtk");
  }
  // Indonesian nouns keep the same form after any number, so one template covers "1 file" and "5
  // file" alike. That is why the counting methods in this class have no singular and plural
  // branches.
  QString progressFilesFound(std::int64_t count) const override { return fill(locale(), "%1 file ditemukan", count); }
  QString progressHashing(std::int64_t done, std::optional<std::int64_t> total) const override {
    // While the total is still unknown only the running count can be shown, hence two templates.
    // The first has a single slot and the second has two, as in "Memproses 40 / 200 file", so
    // their order in the call matters.
    return hashingText(locale(), done, total, "Memproses %1 file", "Memproses %1 / %2 file");
  }
  QString progressComparing(std::int64_t done, std::int64_t total) const override {
    return fill(locale(), "Membandingkan %1 / %2 pasangan", done, total);
  }
  QString statsLine(std::int64_t dirs, std::int64_t files) const override {
    // Folders come first here, but scanningSubtitle takes files first. Both parameters have the
    // same integer type, so swapped arguments compile without complaint and only the displayed
    // numbers are wrong.
    return fill(locale(), "%1 folder · %2 file diperiksa", dirs, files);
  }
  // Starts in lower case and puts the count after a colon, as the notes on unreadable and too
  // uniform videos do, so it reads as a fragment in a status text and not as a sentence of its
  // own.
  QString skippedTooLarge(std::int64_t files) const override { return fill(locale(), "dilewati karena terlalu besar: %1", files); }

  QString idleTitle() const override { return utf8("Belum ada yang dipindai"); }
  QString idleSubtitle() const override {
    // The quoted words repeat the text of scanButton, so that users can find the button. Change
    // both together.
    return utf8("Pilih folder di sebelah kiri, lalu tekan \"Pindai duplikat\".");
  }
  QString scanningBadge() const override { return utf8("memindai…"); }
  QString scanningSubtitle(std::int64_t files, std::int64_t dirs) const override {
    return fill(locale(), "Sejauh ini %1 file ditemukan di %2 folder", files, dirs);
  }
  QString streamingFooter() const override {
    return utf8("Pemindaian berlangsung… grup baru muncul di sini secara otomatis");
  }
  QString noDuplicatesTitle() const override { return utf8("Tidak ada duplikat"); }
  QString noDuplicatesSubtitle() const override { return utf8("Setiap file yang diperiksa bersifat unik."); }
  QString scanCancelledTitle() const override { return utf8("Pemindaian dibatalkan"); }
  QString scanFailedTitle() const override { return utf8("Pemindaian gagal"); }
  QString dismiss() const override { return utf8("Tutup"); }
  QString resultsSummary(std::int64_t groups, std::int64_t duplicates, const QString& wasted) const override {
    return fill(locale(), "Grup: %1 · Duplikat: %2 · Terbuang: %3", groups, duplicates, wasted);
  }
  QString originalHint() const override {
    // Names the oldest file as the original in fixed words, which fits only the keepOldest rule.
    // keepRuleHint is the variant that takes the name of the rule as a value.
    return utf8("File tertua di setiap grup ditandai sebagai asli dan disimpan secara bawaan.");
  }
  QString selectCopies() const override { return utf8("Pilih salinan"); }
  QString selectAll() const override { return utf8("Pilih semua"); }
  QString deselect() const override { return utf8("Batalkan pilihan"); }
  QString recycleButton(std::int64_t count) const override { return fill(locale(), "Ke Tempat Sampah (%1)", count); }
  QString groupFilesLine(std::int64_t count, bool similar, const QString& size) const override {
    // Both templates use the same slots in the same order, so one argument list serves either. The
    // size is that of each file, not of the group: 3 similar files of "2 MB" read "3 file serupa ·
    // masing-masing 2 MB".
    return fill(locale(), similar ? "%1 file serupa · masing-masing %2" : "%1 file identik · masing-masing %2", count, size);
  }
  QString wastedSuffix(const QString& size) const override { return fill(locale(), "%1 terbuang", size); }
  QString moveToRecycleTooltip() const override { return utf8("Pindahkan pilihan ke Tempat Sampah"); }
  QString deletePermanentlyTooltip() const override { return utf8("Hapus pilihan secara permanen"); }
  QString originalBadge() const override { return utf8("asli"); }
  QString viewImage() const override { return utf8("Lihat gambar"); }
  QString viewVideo() const override { return utf8("Bandingkan bingkai"); }
  QString playVideo() const override { return utf8("Putar di pemutar bawaan"); }
  QString framesNotRead() const override { return utf8("Bingkai tidak dapat dibaca"); }
  QString listenTooltip() const override { return utf8("Dengarkan salinan ini"); }
  QString stopPlaybackTooltip() const override { return utf8("Hentikan pemutaran"); }
  // The choice is made on the raw literals before conversion, so both wordings pass through the
  // same utf8() call. The first names the Windows Explorer, the second a file manager in general.
  QString showInExplorer() const override { return utf8(byDesktop("Tampilkan di Explorer", "Tampilkan di pengelola file")); }
  QString deleteTitle() const override { return utf8("Hapus secara permanen?"); }
  QString deleteBody(std::int64_t count) const override {
    return fill(locale(), "%1 file akan dihapus secara permanen. Tindakan ini tidak dapat dibatalkan.", count);
  }
  QString cancelAction() const override { return utf8("Batal"); }
  QString deleteAction() const override { return utf8("Hapus"); }
  QString movedToRecycle(std::int64_t count) const override {
    return fill(locale(), "%1 file dipindahkan ke Tempat Sampah", count);
  }
  QString deletedPermanently(std::int64_t count) const override {
    return fill(locale(), "%1 file dihapus secara permanen", count);
  }
  QString partialDeleteFailed(std::int64_t failed, std::int64_t total) const override {
    // The failures come first and the number attempted second: 2 and 10 read "2 dari 10 file tidak
    // dapat dihapus", meaning 2 of 10 files could not be deleted.
    return fill(locale(), "%1 dari %2 file tidak dapat dihapus", failed, total);
  }
  QString operationCancelled() const override { return utf8("Operasi dibatalkan"); }
  QString recycleFailed() const override { return utf8("Gagal memindahkan file ke Tempat Sampah"); }

  QString viewerTitle(std::int64_t position, std::int64_t count, bool isOriginal) const override {
    // Passes in the same word that originalBadge shows, so the viewer and the result list mark the
    // original alike. Keep the two equal when rewording.
    return viewerTitleText(locale(), position, count, isOriginal, "asli");
  }
  QString everyCopyTitle() const override { return utf8("Hapus semua salinan?"); }
  // The number is the count of groups that would be left with no copy at all, not of all groups
  // touched by the deletion. The text ends by asking whether to delete anyway, so it belongs with
  // a button that confirms, such as everyCopyAction.
  QString everyCopyBody(std::int64_t groups) const override { return fill(locale(), "Grup yang tidak akan menyisakan salinan sama sekali: %1. Tetap hapus file ini?", groups); }
  QString everyCopyAction() const override { return utf8("Hapus semua"); }
  // This and the next method give totals for a whole operation. keptChangedSinceScan and
  // keptNoVerifiedCopy state the same two causes without a number, as the reason for a single
  // file, so each pair should keep matching words.
  QString skippedChangedSinceScan(std::int64_t count) const override { return fill(locale(), "Dilewati, berubah sejak pemindaian: %1", count); }
  QString skippedNoVerifiedCopy(std::int64_t count) const override { return fill(locale(), "Dilewati, tidak ada salinan terverifikasi yang tersisa: %1", count); }
  QString keptChangedSinceScan() const override { return utf8("Berubah sejak pemindaian"); }
  QString keptNoVerifiedCopy() const override { return utf8("Tidak ada salinan terverifikasi yang tersisa"); }
  // The reason is text and needs no number formatting, so plain arg() is enough. With a single
  // substitution, a percent sign and digit inside the reason are inserted as they are and not
  // filled again.
  QString keptFailed(const QString& reason) const override { return utf8("Tidak dihapus: %1").arg(reason); }
  QString settingsDamaged(const QString& keptAs) const override {
    // Tells the user two things: the default settings are in use, and the damaged file was kept
    // under the given name. The sentence ends with that name, so an empty value would leave it
    // unfinished.
    return utf8("File pengaturan rusak, jadi pengaturan bawaan yang digunakan. File yang rusak disimpan sebagai %1").arg(keptAs);
  }
  QString toggleInfo() const override { return utf8("Tampilkan/sembunyikan info file"); }
  QString close() const override { return utf8("Tutup"); }
  QString infoFile() const override { return utf8("File"); }
  QString infoSize() const override { return utf8("Ukuran"); }
  QString infoDimensions() const override { return utf8("Dimensi"); }
  QString infoFormat() const override { return utf8("Format"); }
  QString infoModified() const override { return utf8("Diubah"); }
  QString infoTaken() const override { return utf8("Diambil"); }
  QString infoCamera() const override { return utf8("Kamera"); }

  // Replacing copies with links
  QString linkButton() const override { return utf8("Ganti dengan tautan"); }
  QString linkHard() const override { return utf8("Tautan keras"); }
  QString linkSymbolic() const override { return utf8("Tautan simbolik"); }
  QString linkReflink() const override { return utf8("Penyimpanan bersama (reflink)"); }
  // Points the user to the exact duplicate search, using the words of modeExact, because replacing
  // a file with a link is offered only for identical content.
  QString linkExactOnly() const override { return utf8("Hanya file yang identik yang dapat diganti dengan tautan: pindai duplikat persis"); }
  QString linkTitle() const override { return utf8("Ganti dengan tautan?"); }
  // The three link bodies differ because the consequences do. Hard links are several names for one
  // file, so the user is told that a change made through one path shows up in all of them.
  QString linkBodyHard(std::int64_t count) const override { return fill(locale(), "File yang akan diganti: %1. Masing-masing menjadi tautan keras ke salinan yang tetap ada. Semua jalur tetap ada; perubahan melalui salah satunya mengubah semuanya.", count); }
  // A symbolic link stores only a path to the remaining copy. The warning is therefore about
  // moving or deleting that copy, which breaks the link, and not about edits.
  QString linkBodySymbolic(std::int64_t count) const override { return fill(locale(), "File yang akan diganti: %1. Masing-masing menjadi tautan simbolik ke salinan yang tetap ada. Semua jalur tetap ada; memindahkan atau menghapus salinan itu memutus tautannya.", count); }
  // With a reflink the files share storage only until one is written to, so later changes stay
  // separate. This needs support from the file system, which is why the text names btrfs and XFS.
  QString linkBodyReflink(std::int64_t count) const override { return fill(locale(), "File yang akan diganti: %1. Masing-masing mempertahankan jalurnya dan berbagi penyimpanan dengan salinan yang tetap ada; perubahan berikutnya pada satu file tidak mengubah yang lain. Memerlukan btrfs, XFS, atau sistem file serupa.", count); }
  QString linkAction() const override { return utf8("Ganti"); }
  QString linkedNotice(std::int64_t count) const override { return fill(locale(), "Diganti dengan tautan: %1", count); }
  QString linkFailedNotice(std::int64_t count) const override { return fill(locale(), "Tidak dapat diganti dengan tautan: %1", count); }
  QString keptNotLinked(const QString& reason) const override { return utf8("Tidak ditautkan: %1").arg(reason); }
  // Keep rules, reference folders and exclusions.
  QString keepOldest() const override { return utf8("Simpan yang terlama"); }
  QString keepNewest() const override { return utf8("Simpan yang terbaru"); }
  QString keepLargest() const override { return utf8("Simpan file terbesar"); }
  QString keepResolution() const override { return utf8("Simpan resolusi tertinggi (gambar, video)"); }
  QString keepBitrate() const override { return utf8("Simpan bitrate tertinggi atau lossless (musik, suara, video)"); }
  QString keepLongest() const override { return utf8("Simpan yang terpanjang (video, musik, suara)"); }
  QString keepShortestPath() const override { return utf8("Simpan jalur terpendek"); }
  QString keepFirstFolder() const override { return utf8("Simpan yang ada di folder pertama daftar"); }
  QString keepRuleMenu() const override { return utf8("Salinan mana yang disimpan"); }
  QString invertSelection() const override { return utf8("Balikkan pilihan"); }
  // This is a promise to the user that files in such a folder are never deleted. The deletion code
  // has to honour it; the text itself enforces nothing.
  QString referenceFolder() const override { return utf8("Folder referensi: file di dalamnya disimpan dan tidak pernah dihapus"); }
  QString keptInReferenceFolder() const override { return utf8("Di folder referensi: tidak pernah dihapus"); }
  // Hard links to one file share a single owner and a single set of permissions, so linking files
  // that differ in these would change them for one of the paths. This is the reason shown for
  // leaving such a file alone.
  QString keptDifferentOwnerOrPermissions() const override { return utf8("Pemilik atau izin berbeda: tidak ditautkan"); }
  QString exclusionsHeader() const override { return utf8("Kecualikan"); }
  QString exclusionHint() const override { return utf8("Pola nama atau jalur, mis. *.tmp"); }
  QString addExclusion() const override { return utf8("Tambah pola"); }
  QString maxSizeLabel() const override { return utf8("Ukuran file maksimum"); }
  QString maxSizeChoice(std::int64_t bytes) const override { return maxSizeText(locale(), bytes, "Tanpa batas"); }
  // Scan cache
  QString filesFromCache(std::int64_t files) const override { return fill(locale(), "%1 berkas dari cache", files); }
  QString scanCacheUnavailable() const override { return utf8("cache pemindaian tidak tersedia"); }
  QString scanCacheReplaced() const override { return utf8("cache pemindaian yang rusak diganti"); }
  QString clearScanCache() const override { return utf8("Kosongkan cache pemindaian"); }
  // Saved reviews and taking back a move to the trash.
  QString saveReviewAction() const override { return utf8("Simpan tinjauan…"); }
  QString openReviewAction() const override { return utf8("Buka tinjauan…"); }
  QString exportCsvAction() const override { return utf8("Ekspor CSV…"); }
  // Follows the Qt name filter form, in which the pattern in parentheses selects the files. Only
  // the words before it may be translated; changing *.json would change which files are listed.
  // The CSV filter works the same way.
  QString reviewFileFilter() const override { return utf8("Tinjauan tersimpan (*.json)"); }
  QString csvFileFilter() const override { return utf8("Berkas CSV (*.csv)"); }
  QString reviewSaved() const override { return utf8("Tinjauan disimpan"); }
  QString csvExported() const override { return utf8("Daftar diekspor"); }
  QString fileNotSaved(const QString& reason) const override { return utf8("Tidak disimpan: %1").arg(reason); }
  QString nothingToSave() const override { return utf8("Tidak ada hasil untuk disimpan"); }
  QString reviewNotOpened(const QString& reason) const override { return utf8("Tinjauan tidak dapat dibuka: %1").arg(reason); }
  // Gives the total of differences, while the three reasons after it tell the cases apart for one
  // file: gone, changed, or replaced by another file since the review was saved.
  QString reviewMembersChanged(std::int64_t count) const override { return fill(locale(), "Berubah sejak tinjauan disimpan: %1", count); }
  QString keptVanishedSinceReview() const override { return utf8("Hilang sejak tinjauan disimpan"); }
  QString keptChangedSinceReview() const override { return utf8("Berubah sejak tinjauan disimpan"); }
  QString keptReplacedSinceReview() const override { return utf8("Diganti berkas lain sejak tinjauan disimpan"); }
  QString undoAction() const override { return utf8("Urungkan"); }
  QString restoredFromTrash(std::int64_t count) const override {
    // Restoring from the trash has three separate outcomes, each with its own count: put back, not
    // put back because the path is occupied, and failed otherwise. A mixed result needs more than
    // one of these texts.
    return fill(locale(), "%1 file dikembalikan ke tempatnya", count);
  }
  QString notRestoredPathTaken(std::int64_t count) const override {
    return fill(locale(), "%1 file tidak dikembalikan: tempatnya sudah terisi", count);
  }
  QString notRestored(std::int64_t count) const override {
    return fill(locale(), "%1 file tidak dapat dikembalikan", count);
  }
  // Feedback after acting.
  QString undoLastTrash() const override { return utf8("Urungkan pemindahan terakhir ke Tempat Sampah"); }
  QString allCopiesDealtWithTitle() const override { return utf8("Semua salinan sudah ditangani"); }
  QString allCopiesDealtWithSubtitle(std::int64_t files, std::int64_t groups) const override { return fill(locale(), "File dihapus atau diganti tautan: %1 · Grup: %2", files, groups); }
  // Says how many files were left out because of the size limit, so a short result list is not
  // taken as complete. The limit arrives as formatted text, and includeSmallerFiles words the
  // matching offer to include them.
  QString belowMinSizeNote(std::int64_t files, const QString& size) const override { return fill(locale(), "%1 file yang lebih kecil dari %2 tidak dibandingkan", files, size); }
  QString includeSmallerFiles() const override { return utf8("Sertakan file yang lebih kecil"); }
  // Expects the displayed name of the mode, as returned by modeImages() for example, since it is
  // placed in quotation marks inside the sentence. An internal identifier would appear to the user
  // unchanged.
  QString otherModeResults(const QString& mode) const override { return fill(locale(), "Hasil ini berasal dari “%1”. Pindai lagi untuk mencari dalam mode yang dipilih.", mode); }
  QString playbackNoOutput() const override { return utf8("Tidak dapat memutar: tidak ada perangkat keluaran suara"); }
  QString playbackFailed() const override { return utf8("File ini tidak dapat diputar"); }
  QString scanCacheCleared(const QString& size) const override { return fill(locale(), "Cache pemindaian dibersihkan: %1", size); }
  QString folderNotFound() const override { return utf8("Tidak ada folder di jalur ini"); }
  QString pathNotFolder() const override { return utf8("Jalur ini adalah file, bukan folder"); }
  QString chooseFolderTitle() const override { return utf8("Pilih folder untuk dipindai"); }
  // Takes the label of a keep rule, so keepOldest() gives “Simpan yang terlama” inside the
  // sentence. originalChosenBy quotes the same kind of label, so rule names must read well both in
  // a menu and in quotation marks.
  QString keepRuleHint(const QString& rule) const override { return fill(locale(), "Asli setiap grup dipilih dengan aturan “%1” dan dipertahankan secara bawaan.", rule); }
  // The window's marks.
  QString originalChosenBy(const QString& rule) const override { return utf8("Asli, dipilih oleh aturan “%1”").arg(rule); }
  QString originalInReferenceFolder() const override { return utf8("Asli: di folder referensi, selalu disimpan"); }
  // "Not duplicates" and the Folders view.
  QString notDuplicates() const override { return utf8("Bukan duplikat"); }
  QString notDuplicateFile() const override { return utf8("Bukan duplikat: file ini"); }
  // Quotes the menu entry worded by hiddenGroupsAction, where the user can bring the group back.
  // If that entry is renamed, this text has to follow.
  QString hiddenNotice() const override { return utf8("Disembunyikan dari pemindaian ini dan berikutnya; “Grup tersembunyi” di menu mengembalikannya"); }
  QString hiddenNotKept() const override { return utf8("Tidak dapat diingat: file cache pemindaian tidak dapat digunakan"); }
  QString hiddenGroupsAction() const override { return utf8("Grup tersembunyi"); }
  QString hiddenGroupsEmpty() const override { return utf8("Tidak ada yang disembunyikan"); }
  // The count follows a label and a colon, giving "Grup · file: 3 · 2 MB". A single hidden file
  // has its own line without a count, in hiddenFileLine.
  QString hiddenGroupLine(std::int64_t files, const QString& size) const override { return fill(locale(), "Grup · file: %1 · %2", files, size); }
  QString hiddenFileLine(const QString& size) const override { return fill(locale(), "Satu file · %1", size); }
  QString showAgain() const override { return utf8("Tampilkan lagi"); }
  QString shownAgainNotice() const override { return utf8("Akan ditampilkan lagi mulai pemindaian berikutnya"); }
  QString filesView() const override { return utf8("File"); }
  QString foldersView(std::int64_t groups) const override { return fill(locale(), "Folder (%1)", groups); }
  QString identicalFolders(std::int64_t folders, const QString& wasted) const override { return fill(locale(), "Folder identik: %1 · %2 terbuang", folders, wasted); }
  QString containedFolder(const QString& wasted) const override { return fill(locale(), "Setiap file juga ada di folder lain · %1 terbuang", wasted); }
  QString folderContents(std::int64_t files, const QString& size) const override { return fill(locale(), "File: %1 · %2", files, size); }
  QString keepThisFolder() const override { return utf8("Simpan"); }
  // The number counts the folders that go to the trash, not the one being kept: with four
  // identical folders and one kept, the caller should pass 3.
  QString trashOtherFolders(std::int64_t folders) const override { return fill(locale(), "Sisanya ke Tempat Sampah (%1)", folders); }
  QString foldersTrashed(std::int64_t folders) const override { return fill(locale(), "Folder dipindahkan ke Tempat Sampah: %1", folders); }
  // Covers folders that stayed because they hold other files as well, so it complements
  // foldersTrashed when one action has both results.
  QString foldersKept(std::int64_t folders) const override { return fill(locale(), "Folder dipertahankan karena berisi file lain: %1", folders); }
};

// The instance is created on the first call, and the language guarantees that this happens once
// even if several threads arrive together. It then lives until the program ends, so callers may
// keep the reference but must not delete it. Sharing it as const works because the class adds no
// state to change.
const AppStrings& appStringsId() {
  static const AppStringsId strings;
  return strings;
}
