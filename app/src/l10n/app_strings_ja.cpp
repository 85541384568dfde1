/*
 * Supplies the Japanese wording of the user interface through a class that overrides the text
 * methods of AppStrings, plus a function that returns its one shared instance. Japanese nouns and
 * verbs do not change with number, so each counted text has one template for every count and no
 * singular or plural choice is made. Word order often differs from the order of the arguments, so
 * placeholders are matched by number and %2 may come before %1. Texts that mention the trash or
 * the file manager are chosen by desktop, because the usual Japanese terms differ between Windows
 * and other systems.
 */
#include "app/src/l10n/desktop_terms.h"
#include "app/src/l10n/grammar.h"
#include "app/src/l10n/languages.h"
#include "app/src/l10n/number_format.h"

using namespace l10n;

namespace {

// Ordered from strictest to loosest to match the fields of BandTexts. The first entry is complete
// as it stands, while the others take the threshold: 80 in the third reads "標準 (80%)". The
// adjectives need no agreement, so the same table serves images and sound.
constexpr BandTexts kBands = {"完全一致のみ (100%)", "厳密 (%1%)", "標準 (%1%)", "緩め (%1%)", "かなり緩め (%1%)"};

}  // namespace

// Only the wording belongs here; inserting values, size texts and band selection are left to the
// shared helpers. The literals are almost entirely non-ASCII, so saving the source in an encoding
// other than UTF-8 would garble nearly every text.
class AppStringsJa final : public AppStrings {
 public:
  // Passed to the helpers along with each template, so the values are inserted for Japanese
  // whatever the system language is.
  const QLocale& locale() const override { return qLocaleOf(TovrelLocale::ja); }
  QString foldersHeader() const override { return utf8("スキャンするフォルダー"); }
  QString addFolder() const override { return utf8("フォルダーを追加"); }
  // Says "remove from the list" and not just "delete", because "削除" alone is the word deleteAction
  // uses for files and could suggest that the folder itself is erased.
  QString remove() const override { return utf8("一覧から削除"); }
  QString emptyFolders() const override { return utf8("スキャンするフォルダーを 1 つ以上追加してください"); }
  QString folderPathHint() const override { return utf8("フォルダーのパスを入力・貼り付け"); }
  QString searchMode() const override { return utf8("検索モード"); }
  QString modeExact() const override { return utf8("完全に一致する重複"); }
  QString modeImages() const override { return utf8("類似した画像"); }
  QString modeMusic() const override { return utf8("類似した音楽"); }
  QString modeSound() const override { return utf8("類似したサウンド"); }
  QString modeVideos() const override { return utf8("類似した動画"); }
  QString videoMinSizeLabel() const override { return utf8("これより小さい動画を無視"); }
  QString videoHint() const override { return utf8("各動画から 12 フレームを取得します（FFmpeg、隔離された別プロセス）：MP4、MKV、WEBM、AVI、MOV、WMV など。"); }
  QString videoDurationLabel(std::optional<int> percent) const override {
    // An empty optional means that length is ignored. A present 0 is still a value and reads "± 0
    // %", so the two must not be merged into one case.
    return percent ? fill(locale(), "± %1 %", *percent) : utf8("長さを無視");
  }
  QString videosUnreadable(std::int64_t files) const override { return fill(locale(), "読み取れません: %1", files); }
  QString videosTooUniform(std::int64_t files) const override { return fill(locale(), "単調すぎて比較できません: %1", files); }
  // idleSubtitle quotes this label between Japanese quotation marks; reword both together.
  QString scanButton() const override { return utf8("重複をスキャン"); }
  QString stopButton() const override { return utf8("スキャンを停止"); }
  QString exactMinSizeLabel() const override { return utf8("次のサイズ未満のファイルを無視"); }
  QString imageMinSizeLabel() const override { return utf8("次のサイズ未満の画像を無視"); }
  // The last argument is shown when there is no lower limit, so it has to read well by itself as a
  // choice.
  QString minSizeLabel(std::int64_t bytes) const override { return minSizeText(locale(), bytes, "すべてのサイズ"); }
  QString similarityLabel(const QString& value) const override { return fill(locale(), "類似度: %1", value); }
  QString imageSimilarityLabel(int percent) const override { return bandLabel(locale(), percent, kBands); }
  QString soundThresholdLabel(int percent) const override { return bandLabel(locale(), percent, kBands); }
  QString soundHint() const override {
    // The Windows sentence comes first and the one for other desktops second, each complete
    // because the format lists differ: WMA appears only in the first, and OGG depends there on a
    // system codec. The first sentence is split over two literals that the compiler joins, so the
    // only comma outside the quotes is the one between the variants.
    return utf8(byDesktop(
        "各オーディオファイルの先頭をデコードします (Windows Media Foundation): "
        "MP3、WAV、WMA、M4A、FLAC、およびシステムにコーデックがある場合は OGG。",
        "各オーディオファイルの先頭をデコードします（FFmpeg）：MP3、WAV、M4A、FLAC、OGG。"));
  }
  QString durationLabel() const override { return utf8("再生時間の一致条件"); }
  QString soundDurationLabel(const QString& choice) const override {
    // The three wordings stand for automatic, ignored and a fixed number of seconds. Only the last
    // has a placeholder; the "5%" in the first is plain text, as no digit follows its sign.
    return durationChoiceText(choice, "自動 (5% + 3 秒)", "再生時間を無視", "± %1 秒");
  }
  QString matchBy() const override { return utf8("照合する項目"); }
  QString matchTitleOnly() const override { return utf8("タイトルのみ"); }
  QString matchTitleArtist() const override { return utf8("タイトル + アーティスト"); }
  QString fuzzyTitle() const override { return utf8("あいまい一致 (似た名前)"); }
  QString musicToleranceLabel(std::optional<int> seconds) const override {
    // An empty optional selects the first wording and a number the second, so 5 reads "± 5 秒".
    return toleranceText(locale(), seconds, "再生時間を無視", "± %1 秒");
  }
  QString progressFilesFound(std::int64_t count) const override {
    return fill(locale(), "%1 件のファイルが見つかりました", count);
  }
  QString progressHashing(std::int64_t done, std::optional<std::int64_t> total) const override {
    // The short template is for an unknown total and has no %2. With 40 done it reads "40
    // 件のファイルを処理中", and with a total of 200 it becomes "40 / 200 件のファイルを処理中".
    return hashingText(locale(), done, total, "%1 件のファイルを処理中", "%1 / %2 件のファイルを処理中");
  }
  QString progressComparing(std::int64_t done, std::int64_t total) const override {
    return fill(locale(), "%1 / %2 組を比較中", done, total);
  }
  QString statsLine(std::int64_t dirs, std::int64_t files) const override {
    // One template can hold both numbers because neither affects the words around it. The
    // arguments are folders first and then files, the reverse of scanningSubtitle, so take care
    // when copying between the two.
    return fill(locale(), "%1 個のフォルダー · %2 件のファイルを確認", dirs, files);
  }
  QString skippedTooLarge(std::int64_t files) const override { return fill(locale(), "大きすぎてスキップ: %1", files); }

  QString idleTitle() const override { return utf8("まだスキャンしていません"); }
  QString idleSubtitle() const override { return utf8("左側でフォルダーを選び、「重複をスキャン」を押してください。"); }
  QString scanningBadge() const override { return utf8("スキャン中…"); }
  QString scanningSubtitle(std::int64_t files, std::int64_t dirs) const override {
    // The folder count is spoken first in Japanese but passed second, so %2 stands before %1. With
    // 12 files in 3 folders it reads "これまでに 3 個のフォルダーで 12 件のファイルが見つかりました"; swapping the arguments
    // to follow the sentence would exchange the numbers.
    return fill(locale(), "これまでに %2 個のフォルダーで %1 件のファイルが見つかりました", files, dirs);
  }
  QString streamingFooter() const override { return utf8("スキャン中… 新しいグループはここに自動的に表示されます"); }
  QString noDuplicatesTitle() const override { return utf8("重複は見つかりませんでした"); }
  QString noDuplicatesSubtitle() const override { return utf8("確認したファイルはすべて固有です。"); }
  QString scanCancelledTitle() const override { return utf8("スキャンをキャンセルしました"); }
  QString scanFailedTitle() const override { return utf8("スキャンに失敗しました"); }
  QString dismiss() const override { return utf8("閉じる"); }
  QString resultsSummary(std::int64_t groups, std::int64_t duplicates, const QString& wasted) const override {
    return fill(locale(), "グループ: %1 · 重複: %2 · 無駄な容量: %3", groups, duplicates, wasted);
  }
  QString originalHint() const override {
    // Names the oldest file as the fixed criterion. keepRuleHint is the version that names the
    // rule in force.
    return utf8("各グループで最も古いファイルがオリジナルとしてマークされ、既定で保持されます。");
  }
  QString selectCopies() const override { return utf8("コピーを選択"); }
  QString selectAll() const override { return utf8("すべて選択"); }
  QString deselect() const override { return utf8("選択を解除"); }
  // "Trash" is written ごみ箱 on Windows and ゴミ箱 on other desktops, so the template itself is chosen
  // before the count goes in. Every text here that mentions the trash makes the same choice, and a
  // new one should do so too.
  QString recycleButton(std::int64_t count) const override { return fill(locale(), byDesktop("ごみ箱へ (%1)", "ゴミ箱へ (%1)"), count); }
  QString groupFilesLine(std::int64_t count, bool similar, const QString& size) const override {
    // Only the kind of match changes the text; count does not. With 3 similar files of 2 MB it
    // reads "3 件の類似ファイル · 各 2 MB". The size comes as finished text, so it is inserted without
    // further formatting here.
    return fill(locale(), similar ? "%1 件の類似ファイル · 各 %2" : "%1 件の同一ファイル · 各 %2", count, size);
  }
  QString wastedSuffix(const QString& size) const override { return fill(locale(), "%1 の無駄", size); }
  QString moveToRecycleTooltip() const override { return utf8(byDesktop("選択した項目をごみ箱に移動", "選択した項目をゴミ箱に移動")); }
  QString deletePermanentlyTooltip() const override { return utf8("選択した項目を完全に削除"); }
  // Also passed by viewerTitle to its helper, so a new term has to be set in both places.
  QString originalBadge() const override { return utf8("オリジナル"); }
  QString viewImage() const override { return utf8("画像を表示"); }
  QString viewVideo() const override { return utf8("フレームを比較"); }
  QString playVideo() const override { return utf8("既定のプレーヤーで再生"); }
  QString framesNotRead() const override { return utf8("フレームを読み込めませんでした"); }
  QString listenTooltip() const override { return utf8("このコピーを再生"); }
  QString stopPlaybackTooltip() const override { return utf8("再生を停止"); }
  // The Windows wording names Explorer, the other the general term for a file manager.
  QString showInExplorer() const override { return utf8(byDesktop("エクスプローラーで表示", "ファイルマネージャーで表示")); }
  QString deleteTitle() const override { return utf8("完全に削除しますか？"); }
  QString deleteBody(std::int64_t count) const override {
    // States that the deletion cannot be undone, which is the point of this confirmation; a move
    // to the trash has its own undo texts further down.
    return fill(locale(), "%1 件のファイルが完全に削除されます。この操作は元に戻せません。", count);
  }
  // A different word from undoAction: this one abandons a step that has not happened yet, while
  // "元に戻す" reverses one that has.
  QString cancelAction() const override { return utf8("キャンセル"); }
  QString deleteAction() const override { return utf8("削除"); }
  QString movedToRecycle(std::int64_t count) const override {
    return fill(locale(), byDesktop("%1 件のファイルをごみ箱に移動しました", "%1 件のファイルをゴミ箱に移動しました"), count);
  }
  QString deletedPermanently(std::int64_t count) const override {
    return fill(locale(), "%1 件のファイルを完全に削除しました", count);
  }
  QString partialDeleteFailed(std::int64_t failed, std::int64_t total) const override {
    // Japanese puts the whole before the part, so the total, passed second, is read first. With 2
    // failures out of 10 the text is "10 件中 2 件のファイルを削除できませんでした".
    return fill(locale(), "%2 件中 %1 件のファイルを削除できませんでした", failed, total);
  }
  QString operationCancelled() const override { return utf8("操作はキャンセルされました"); }
  QString recycleFailed() const override { return utf8(byDesktop("ファイルをごみ箱に移動できませんでした", "ファイルをゴミ箱に移動できませんでした")); }

  QString viewerTitle(std::int64_t position, std::int64_t count, bool isOriginal) const override {
    return viewerTitleText(locale(), position, count, isOriginal, "オリジナル");
  }
  QString everyCopyTitle() const override { return utf8("すべてのコピーを削除しますか？"); }
  // Counts the groups that would be left with no copy at all, not the files selected, which can be
  // many more.
  QString everyCopyBody(std::int64_t groups) const override { return fill(locale(), "コピーが一つも残らないグループ：%1。それでもこれらのファイルを削除しますか？", groups); }
  QString everyCopyAction() const override { return utf8("すべて削除"); }
  QString skippedChangedSinceScan(std::int64_t count) const override { return fill(locale(), "スキップ（スキャン後に変更）：%1", count); }
  QString skippedNoVerifiedCopy(std::int64_t count) const override { return fill(locale(), "スキップ（確認済みのコピーなし）：%1", count); }
  // Explains why one file was kept, so it has no number; skippedChangedSinceScan gives the total
  // for the same cause.
  QString keptChangedSinceScan() const override { return utf8("スキャン後に変更されました"); }
  QString keptNoVerifiedCopy() const override { return utf8("確認済みのコピーが残っていません"); }
  // The reason is inserted by a single arg call, so any percent signs within it are left
  // untouched.
  QString keptFailed(const QString& reason) const override { return utf8("削除されませんでした：%1").arg(reason); }
  QString settingsDamaged(const QString& keptAs) const override {
    // Tells the user two things that must both stay: the defaults are now in use, and the damaged
    // file still exists under the name given in keptAs.
    return utf8("設定ファイルが壊れていたため、既定の設定を使用しています。壊れたファイルは %1 として保存されています").arg(keptAs);
  }
  QString toggleInfo() const override { return utf8("ファイル情報の表示/非表示"); }
  QString close() const override { return utf8("閉じる"); }
  QString infoFile() const override { return utf8("ファイル"); }
  QString infoSize() const override { return utf8("サイズ"); }
  QString infoDimensions() const override { return utf8("解像度"); }
  QString infoFormat() const override { return utf8("形式"); }
  QString infoModified() const override { return utf8("更新日時"); }
  // Means the time of shooting, where infoModified means the time of the last update; a photo can
  // have both and they often differ.
  QString infoTaken() const override { return utf8("撮影日時"); }
  QString infoCamera() const override { return utf8("カメラ"); }

  // Replacing copies with links
  QString linkButton() const override { return utf8("リンクに置き換え"); }
  QString linkHard() const override { return utf8("ハードリンク"); }
  QString linkSymbolic() const override { return utf8("シンボリックリンク"); }
  QString linkReflink() const override { return utf8("共有ストレージ（reflink）"); }
  QString linkExactOnly() const override { return utf8("リンクに置き換えられるのは同一のファイルだけです：完全一致の重複を検索してください"); }
  QString linkTitle() const override { return utf8("リンクに置き換えますか？"); }
  // Hard links lead to the same data, so the text warns that an edit made through any path shows
  // up in all of them.
  QString linkBodyHard(std::int64_t count) const override { return fill(locale(), "置き換えるファイル：%1。それぞれが残るコピーへのハードリンクになります。すべてのパスは残り、どのパスから編集してもすべてに反映されます。", count); }
  // The link holds only the path of the remaining copy, so the warning is about moving or deleting
  // that copy and not about editing.
  QString linkBodySymbolic(std::int64_t count) const override { return fill(locale(), "置き換えるファイル：%1。それぞれが残るコピーへのシンボリックリンクになります。すべてのパスは残りますが、そのコピーを移動または削除するとリンクが切れます。", count); }
  // Storage is shared but the files stay independent, because a write gives the changed file its
  // own blocks. The file system requirement appears only here, since reflinks depend on support
  // such as that in btrfs or XFS.
  QString linkBodyReflink(std::int64_t count) const override { return fill(locale(), "置き換えるファイル：%1。それぞれ自身のパスを保ったまま、残るコピーとストレージを共有します。後で一方のファイルを編集しても、ほかのファイルは変わりません。btrfs、XFS などのファイルシステムが必要です。", count); }
  QString linkAction() const override { return utf8("置き換え"); }
  QString linkedNotice(std::int64_t count) const override { return fill(locale(), "リンクに置き換えました：%1", count); }
  QString linkFailedNotice(std::int64_t count) const override { return fill(locale(), "リンクに置き換えられませんでした：%1", count); }
  QString keptNotLinked(const QString& reason) const override { return utf8("リンクされませんでした：%1").arg(reason); }
  // Keep rules, reference folders and exclusions.
  QString keepOldest() const override { return utf8("最も古いものを保持"); }
  QString keepNewest() const override { return utf8("最も新しいものを保持"); }
  QString keepLargest() const override { return utf8("最も大きいファイルを保持"); }
  QString keepResolution() const override { return utf8("最高解像度を保持（画像、動画）"); }
  QString keepBitrate() const override { return utf8("最高ビットレートまたはロスレスを保持（音楽、サウンド、動画）"); }
  QString keepLongest() const override { return utf8("最も長いものを保持（動画、音楽、サウンド）"); }
  QString keepShortestPath() const override { return utf8("最短パスを保持"); }
  QString keepFirstFolder() const override { return utf8("リストの最初のフォルダーにあるものを保持"); }
  QString keepRuleMenu() const override { return utf8("保持するコピー"); }
  QString invertSelection() const override { return utf8("選択を反転"); }
  // Promises that files in such a folder are never removed; keptInReferenceFolder repeats this as
  // the reason for a single file, so the two must keep saying the same.
  QString referenceFolder() const override { return utf8("参照フォルダー：中のファイルは保持され、削除されることはありません"); }
  QString keptInReferenceFolder() const override { return utf8("参照フォルダー内：削除されません"); }
  QString keptDifferentOwnerOrPermissions() const override { return utf8("所有者または権限が異なります：リンクしていません"); }
  QString exclusionsHeader() const override { return utf8("除外"); }
  QString exclusionHint() const override { return utf8("名前・パスのパターン（例: *.tmp）"); }
  QString addExclusion() const override { return utf8("パターンを追加"); }
  QString maxSizeLabel() const override { return utf8("最大ファイルサイズ"); }
  // The last argument is the wording for no upper limit; a real size is turned into text by the
  // helper.
  QString maxSizeChoice(std::int64_t bytes) const override { return maxSizeText(locale(), bytes, "制限なし"); }
  // Scan cache
  QString filesFromCache(std::int64_t files) const override { return fill(locale(), "キャッシュから %1 件", files); }
  QString scanCacheUnavailable() const override { return utf8("スキャンキャッシュを使用できません"); }
  QString scanCacheReplaced() const override { return utf8("破損したスキャンキャッシュを作り直しました"); }
  QString clearScanCache() const override { return utf8("スキャンキャッシュを消去"); }
  // Saved reviews and taking back a move to the trash.
  QString saveReviewAction() const override { return utf8("レビューを保存…"); }
  QString openReviewAction() const override { return utf8("レビューを開く…"); }
  QString exportCsvAction() const override { return utf8("CSV にエクスポート…"); }
  // The parentheses here are plain ASCII, unlike the full-width ones in other texts, because Qt
  // reads the pattern of a file filter from between ASCII parentheses. The same goes for
  // csvFileFilter.
  QString reviewFileFilter() const override { return utf8("保存したレビュー (*.json)"); }
  QString csvFileFilter() const override { return utf8("CSV ファイル (*.csv)"); }
  QString reviewSaved() const override { return utf8("レビューを保存しました"); }
  QString csvExported() const override { return utf8("一覧をエクスポートしました"); }
  QString fileNotSaved(const QString& reason) const override { return utf8("保存されませんでした：%1").arg(reason); }
  QString nothingToSave() const override { return utf8("保存する結果がありません"); }
  QString reviewNotOpened(const QString& reason) const override { return utf8("レビューを開けませんでした：%1").arg(reason); }
  QString reviewMembersChanged(std::int64_t count) const override { return fill(locale(), "レビュー保存後に変更：%1", count); }
  // The three reasons for a saved review are kept distinct: the file is gone, its content has
  // changed, or another file has taken its place.
  QString keptVanishedSinceReview() const override { return utf8("レビュー保存後に消えました"); }
  QString keptChangedSinceReview() const override { return utf8("レビュー保存後に変更されました"); }
  QString keptReplacedSinceReview() const override { return utf8("レビュー保存後に別のファイルに置き換えられました"); }
  QString undoAction() const override { return utf8("元に戻す"); }
  QString restoredFromTrash(std::int64_t count) const override {
    return fill(locale(), "%1 件のファイルを元の場所に戻しました", count);
  }
  QString notRestoredPathTaken(std::int64_t count) const override {
    // Gives the cause, an original location that is in use, where notRestored only reports that
    // the files could not be put back.
    return fill(locale(), "%1 件のファイルは場所が使用中のため戻せませんでした", count);
  }
  QString notRestored(std::int64_t count) const override {
    return fill(locale(), "%1 件のファイルを戻せませんでした", count);
  }
  // Feedback after acting.
  QString undoLastTrash() const override { return utf8(byDesktop("最後のごみ箱への移動を元に戻す", "最後のゴミ箱への移動を元に戻す")); }
  QString allCopiesDealtWithTitle() const override { return utf8("すべてのコピーを処理しました"); }
  QString allCopiesDealtWithSubtitle(std::int64_t files, std::int64_t groups) const override { return fill(locale(), "削除またはリンクに置き換えたファイル：%1 · グループ：%2", files, groups); }
  // The size limit is read first but passed second. With 7 files and a limit of 1 MB it reads "1
  // MB 未満の 7 件のファイルは比較されませんでした".
  QString belowMinSizeNote(std::int64_t files, const QString& size) const override { return fill(locale(), "%2 未満の %1 件のファイルは比較されませんでした", files, size); }
  QString includeSmallerFiles() const override { return utf8("小さいファイルも含める"); }
  // The mode name is placed between the quotation marks unchanged, so given the text of modeMusic
  // the sentence starts "この結果は「類似した音楽」のものです".
  QString otherModeResults(const QString& mode) const override { return fill(locale(), "この結果は「%1」のものです。選択中のモードで探すには、もう一度スキャンしてください。", mode); }
  QString playbackNoOutput() const override { return utf8("再生できません：音声出力デバイスがありません"); }
  QString playbackFailed() const override { return utf8("このファイルは再生できません"); }
  QString scanCacheCleared(const QString& size) const override { return fill(locale(), "スキャンキャッシュを消去しました：%1", size); }
  QString folderNotFound() const override { return utf8("このパスにフォルダーはありません"); }
  QString pathNotFolder() const override { return utf8("このパスはフォルダーではなくファイルです"); }
  QString chooseFolderTitle() const override { return utf8("スキャンするフォルダーを選択"); }
  // The rule is quoted as it comes, for example "「最も新しいものを保持」のルール" when given the text of
  // keepNewest, so it needs no grammatical change.
  QString keepRuleHint(const QString& rule) const override { return fill(locale(), "各グループのオリジナルは「%1」のルールで選ばれ、既定で保持されます。", rule); }
  // The window's marks.
  QString originalChosenBy(const QString& rule) const override { return utf8("オリジナル（ルール「%1」で選択）").arg(rule); }
  QString originalInReferenceFolder() const override { return utf8("オリジナル：参照フォルダー内のため常に保持されます"); }
  // "Not duplicates" and the Folders view.
  QString notDuplicates() const override { return utf8("重複ではない"); }
  QString notDuplicateFile() const override { return utf8("重複ではない: このファイル"); }
  // Names the menu entry from hiddenGroupsAction between quotation marks, so both have to be
  // changed together for the instruction to stay right.
  QString hiddenNotice() const override { return utf8("今回と以降のスキャンで非表示にしました。メニューの「非表示のグループ」から戻せます"); }
  // Points to the scan cache file because that is where hidden groups are remembered; without it
  // the choice cannot carry over to later scans.
  QString hiddenNotKept() const override { return utf8("記憶できませんでした: スキャンキャッシュのファイルを使用できません"); }
  QString hiddenGroupsAction() const override { return utf8("非表示のグループ"); }
  QString hiddenGroupsEmpty() const override { return utf8("非表示の項目はありません"); }
  QString hiddenGroupLine(std::int64_t files, const QString& size) const override { return fill(locale(), "グループ · ファイル: %1 · %2", files, size); }
  QString hiddenFileLine(const QString& size) const override { return fill(locale(), "1 ファイル · %1", size); }
  QString showAgain() const override { return utf8("再表示"); }
  // Says that the item returns with the next scan, so the user does not expect it in the results
  // already on screen.
  QString shownAgainNotice() const override { return utf8("次回のスキャンから再び表示されます"); }
  QString filesView() const override { return utf8("ファイル"); }
  // The parenthesised number is the count of folder groups, not of folders.
  QString foldersView(std::int64_t groups) const override { return fill(locale(), "フォルダー (%1)", groups); }
  QString identicalFolders(std::int64_t folders, const QString& wasted) const override { return fill(locale(), "同一のフォルダー: %1 · 無駄 %2", folders, wasted); }
  QString containedFolder(const QString& wasted) const override { return fill(locale(), "すべてのファイルが別のフォルダーにもあります · 無駄 %1", wasted); }
  QString folderContents(std::int64_t files, const QString& size) const override { return fill(locale(), "ファイル: %1 · %2", files, size); }
  QString keepThisFolder() const override { return utf8("残す"); }
  // The desktop's spelling of the trash is chosen first and the folder count then filled in, so
  // both variants must keep their %1.
  QString trashOtherFolders(std::int64_t folders) const override { return fill(locale(), byDesktop("ほかをごみ箱へ (%1)", "ほかをゴミ箱へ (%1)"), folders); }
  QString foldersTrashed(std::int64_t folders) const override { return fill(locale(), byDesktop("ごみ箱へ移動したフォルダー: %1", "ゴミ箱へ移動したフォルダー: %1"), folders); }
  // Explains why some folders survive the action: they hold files besides the duplicates. It
  // complements foldersTrashed, which counts those that were moved.
  QString foldersKept(std::int64_t folders) const override { return fill(locale(), "ほかのファイルがあるため残したフォルダー: %1", folders); }
};

// Built on the first call and kept until the program ends, so the returned reference stays valid
// and is not the caller's to delete. C++ makes this first construction happen once even with
// several threads, and the class adds no changeable state.
const AppStrings& appStringsJa() {
  static const AppStringsJa strings;
  return strings;
}
