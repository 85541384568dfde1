/*
 * Supplies the Simplified Chinese wording of the duplicate finder's interface, from choosing
 * folders and watching a scan to deleting, linking, saved reviews and the folder view. Callers
 * reach it through appStringsZh, which hands out one shared const object as an AppStrings. Fixed
 * texts go straight through utf8, while texts with numbers go to fill or to a wording helper
 * together with the locale. The object holds no state of its own, so the methods can be called in
 * any order.
 */
#include "app/src/l10n/desktop_terms.h"
#include "app/src/l10n/grammar.h"
#include "app/src/l10n/languages.h"
#include "app/src/l10n/number_format.h"

using namespace l10n;

namespace {

// Similarity wordings ordered from strictest to loosest: identical only, strict, balanced, loose,
// very loose. The first has 100% written into it and no %1, while the other four take the
// percentage. The order carries the meaning, so a new wording must stay in its slot.
constexpr BandTexts kBands = {"仅完全相同（100%）", "严格（%1%）", "均衡（%1%）", "宽松（%1%）", "非常宽松（%1%）"};

}  // namespace

// Has no data members, and its methods are all const. The override marks make the compiler reject
// a method whose signature no longer matches the one in AppStrings, so a changed parameter there
// can't silently leave a text unused here.
class AppStringsZh final : public AppStrings {
 public:
  // The locale that the methods below pass on with their numbers, so that counts and sizes within
  // Chinese sentences are all written by the same conventions.
  const QLocale& locale() const override { return qLocaleOf(TovrelLocale::zh); }
  QString foldersHeader() const override { return utf8("要扫描的文件夹"); }
  QString addFolder() const override { return utf8("添加文件夹"); }
  QString remove() const override { return utf8("移除"); }
  QString emptyFolders() const override { return utf8("请至少添加一个要扫描的文件夹"); }
  QString folderPathHint() const override { return utf8("输入或粘贴文件夹路径"); }
  QString searchMode() const override { return utf8("搜索模式"); }
  QString modeExact() const override { return utf8("完全相同的文件"); }
  QString modeImages() const override { return utf8("相似图片"); }
  QString modeMusic() const override { return utf8("相似音乐"); }
  QString modeSound() const override { return utf8("相似声音"); }
  QString modeVideos() const override { return utf8("相似视频"); }
  QString videoMinSizeLabel() const override { return utf8("忽略小于此大小的视频"); }
  // The 12 frames are written into the sentence and not passed in, so the text has to be edited by
  // hand if the number of sampled frames changes.
  QString videoHint() const override { return utf8("从每个视频中截取 12 帧（FFmpeg，在独立的隔离进程中）：MP4、MKV、WEBM、AVI、MOV、WMV 等。"); }
  QString videoDurationLabel(std::optional<int> percent) const override {
    // Tests whether a percentage is present, not whether it is nonzero: 10 gives "± 10 %", 0 still
    // gives "± 0 %", and only an empty optional gives the words for ignoring duration. The last
    // percent sign has no digit after it and is meant to be printed.
    return percent ? fill(locale(), "± %1 %", *percent) : utf8("忽略时长");
  }
  // Label, colon, number: this shape needs no measure word and reads the same for any count.
  // Chinese nouns don't change with number, so one template is enough here and in the other
  // counted texts.
  QString videosUnreadable(std::int64_t files) const override { return fill(locale(), "无法读取：%1", files); }
  QString videosTooUniform(std::int64_t files) const override { return fill(locale(), "过于单一，无法比较：%1", files); }
  QString scanButton() const override { return utf8("扫描重复文件"); }
  QString stopButton() const override { return utf8("停止扫描"); }
  QString exactMinSizeLabel() const override { return utf8("忽略小于此大小的文件"); }
  QString imageMinSizeLabel() const override { return utf8("忽略小于此大小的图片"); }
  // Only the words for "any size" are Chinese-specific; the size itself is written by the shared
  // helper. maxSizeLabel's choices work the same way through maxSizeText, with the words for "no
  // limit".
  QString minSizeLabel(std::int64_t bytes) const override { return minSizeText(locale(), bytes, "任意大小"); }
  QString similarityLabel(const QString& value) const override { return fill(locale(), "相似度：%1", value); }
  // Images and sounds share kBands, so rewording a band changes both sliders' labels at once.
  QString imageSimilarityLabel(int percent) const override { return bandLabel(locale(), percent, kBands); }
  QString soundThresholdLabel(int percent) const override { return bandLabel(locale(), percent, kBands); }
  QString soundHint() const override {
    // The two texts name different decoders and formats: the Windows one lists WMA and makes OGG
    // depend on an installed decoder, the other lists OGG outright and omits WMA. byDesktop takes
    // its arguments by value, so literals of different lengths both become plain character
    // pointers and fit its single Text type.
    return utf8(byDesktop(
        "解码每个音频文件的开头部分（Windows Media Foundation）：MP3、WAV、WMA、M4A、FLAC，系统装有解码器时还支持 "
        "OGG。",
        "解码每个音频文件的开头部分（FFmpeg）：MP3、WAV、M4A、FLAC、OGG。"));
  }
  QString durationLabel() const override { return utf8("时长必须一致"); }
  QString soundDurationLabel(const QString& choice) const override {
    // The three phrases mean automatic, ignore duration, and a tolerance in seconds. They share
    // one type, so swapping them would compile and show the wrong label. The 5% + 3 seconds is
    // fixed text and doesn't follow the matching code.
    return durationChoiceText(choice, "自动（5% + 3 秒）", "忽略时长", "± %1 秒");
  }
  QString matchBy() const override { return utf8("匹配依据"); }
  QString matchTitleOnly() const override { return utf8("仅标题"); }
  QString matchTitleArtist() const override { return utf8("标题 + 艺术家"); }
  QString fuzzyTitle() const override { return utf8("模糊匹配（相近的名称）"); }
  QString musicToleranceLabel(std::optional<int> seconds) const override {
    // Takes the phrase for no limit first and the one with the number second, the same order as
    // the last two phrases of soundDurationLabel.
    return toleranceText(locale(), seconds, "忽略时长", "± %1 秒");
  }
  QString progressFilesFound(std::int64_t count) const override { return fill(locale(), "已找到 %1 个文件", count); }
  QString progressHashing(std::int64_t done, std::optional<std::int64_t> total) const override {
    // The total can be absent, so there are two phrases: one with only the files done, and one
    // with done / total, such as 40 / 200.
    return hashingText(locale(), done, total, "正在处理 %1 个文件", "正在处理 %1 / %2 个文件");
  }
  QString progressComparing(std::int64_t done, std::int64_t total) const override {
    return fill(locale(), "正在比较 %1 / %2 对", done, total);
  }
  QString statsLine(std::int64_t dirs, std::int64_t files) const override {
    return fill(locale(), "%1 个文件夹 · 已检查 %2 个文件", dirs, files);
  }
  QString skippedTooLarge(std::int64_t files) const override { return fill(locale(), "因过大而跳过：%1", files); }

  QString idleTitle() const override { return utf8("尚未扫描"); }
  // Quotes the label of scanButton word for word. Change both together, or the hint will point to
  // a button that doesn't exist under that name.
  QString idleSubtitle() const override { return utf8("在左侧选择文件夹，然后点击“扫描重复文件”。"); }
  QString scanningBadge() const override { return utf8("扫描中…"); }
  QString scanningSubtitle(std::int64_t files, std::int64_t dirs) const override {
    // Chinese puts the folders first, so %2 comes before %1 in the text. The arguments still go in
    // marker order, files then dirs: 30 files in 4 folders reads "in 4 folders found 30 files".
    return fill(locale(), "目前已在 %2 个文件夹中找到 %1 个文件", files, dirs);
  }
  QString streamingFooter() const override { return utf8("正在扫描… 新的分组会自动显示在这里"); }
  QString noDuplicatesTitle() const override { return utf8("未找到重复文件"); }
  QString noDuplicatesSubtitle() const override { return utf8("所有已检查的文件都是唯一的。"); }
  QString scanCancelledTitle() const override { return utf8("扫描已取消"); }
  QString scanFailedTitle() const override { return utf8("扫描失败"); }
  QString dismiss() const override { return utf8("关闭"); }
  QString resultsSummary(std::int64_t groups, std::int64_t duplicates, const QString& wasted) const override {
    // The wasted space arrives as finished text with its unit, so only the two counts still need
    // number formatting.
    return fill(locale(), "分组：%1 · 重复：%2 · 浪费：%3", groups, duplicates, wasted);
  }
  // Names the oldest file outright as the original. keepRuleHint is the counterpart that takes the
  // name of a rule.
  QString originalHint() const override { return utf8("每组中最旧的文件被标记为原始文件，默认保留。"); }
  QString selectCopies() const override { return utf8("选择副本"); }
  QString selectAll() const override { return utf8("全选"); }
  QString deselect() const override { return utf8("取消选择"); }
  // The word for the recycle bin is the same for both desktops in this translation, so these texts
  // skip byDesktop, unlike showInExplorer.
  QString recycleButton(std::int64_t count) const override { return fill(locale(), "移到回收站（%1）", count); }
  QString groupFilesLine(std::int64_t count, bool similar, const QString& size) const override {
    // Both phrases take the count as %1 and the size per file as %2, so the choice between
    // "similar" and "identical" leaves the arguments alone.
    return fill(locale(), similar ? "%1 个相似文件 · 每个 %2" : "%1 个相同文件 · 每个 %2", count, size);
  }
  QString wastedSuffix(const QString& size) const override { return fill(locale(), "浪费 %1", size); }
  QString moveToRecycleTooltip() const override { return utf8("将所选文件移到回收站"); }
  QString deletePermanentlyTooltip() const override { return utf8("永久删除所选文件"); }
  QString originalBadge() const override { return utf8("原始"); }
  QString viewImage() const override { return utf8("查看图片"); }
  QString viewVideo() const override { return utf8("比较帧"); }
  QString playVideo() const override { return utf8("在默认播放器中播放"); }
  QString framesNotRead() const override { return utf8("无法读取帧"); }
  QString listenTooltip() const override { return utf8("试听此副本"); }
  QString stopPlaybackTooltip() const override { return utf8("停止播放"); }
  QString showInExplorer() const override { return utf8(byDesktop("在资源管理器中显示", "在文件管理器中显示")); }
  QString deleteTitle() const override { return utf8("永久删除？"); }
  QString deleteBody(std::int64_t count) const override {
    return fill(locale(), "将永久删除 %1 个文件。此操作无法撤销。", count);
  }
  QString cancelAction() const override { return utf8("取消"); }
  QString deleteAction() const override { return utf8("删除"); }
  QString movedToRecycle(std::int64_t count) const override { return fill(locale(), "已将 %1 个文件移到回收站", count); }
  QString deletedPermanently(std::int64_t count) const override { return fill(locale(), "已永久删除 %1 个文件", count); }
  QString partialDeleteFailed(std::int64_t failed, std::int64_t total) const override {
    // The total is named first, as Chinese word order wants, though failed is the first argument:
    // 3 failures out of 10 read "of 10 files, 3 could not be deleted".
    return fill(locale(), "%2 个文件中有 %1 个无法删除", failed, total);
  }
  QString operationCancelled() const override { return utf8("操作已取消"); }
  QString recycleFailed() const override { return utf8("无法将文件移到回收站"); }

  QString viewerTitle(std::int64_t position, std::int64_t count, bool isOriginal) const override {
    return viewerTitleText(locale(), position, count, isOriginal, "原始文件");
  }
  QString everyCopyTitle() const override { return utf8("删除所有副本？"); }
  // The number counts groups that would be left with no copy at all, not files. The sentence ends
  // by asking whether to delete anyway, which everyCopyAction answers with "delete all".
  QString everyCopyBody(std::int64_t groups) const override { return fill(locale(), "将不再保留任何副本的组：%1。仍要删除这些文件吗？", groups); }
  QString everyCopyAction() const override { return utf8("全部删除"); }
  // This and the next text are summaries with a count; keptChangedSinceScan and keptNoVerifiedCopy
  // give the same two reasons without one. Keep the wording of each pair alike so that users can
  // match them.
  QString skippedChangedSinceScan(std::int64_t count) const override { return fill(locale(), "已跳过，扫描后已更改：%1", count); }
  QString skippedNoVerifiedCopy(std::int64_t count) const override { return fill(locale(), "已跳过，没有剩余的已验证副本：%1", count); }
  QString keptChangedSinceScan() const override { return utf8("扫描后已更改"); }
  QString keptNoVerifiedCopy() const override { return utf8("没有剩余的已验证副本"); }
  // The reason is inserted by a single arg call. Qt doesn't search inserted text again within that
  // call, so a percent sign or "%1" inside the reason stays as it is; chaining a second arg could
  // replace it.
  QString keptFailed(const QString& reason) const override { return utf8("未删除：%1").arg(reason); }
  QString settingsDamaged(const QString& keptAs) const override {
    return utf8("设置文件已损坏，因此使用默认设置。损坏的文件已保存为 %1").arg(keptAs);
  }
  QString toggleInfo() const override { return utf8("显示/隐藏文件信息"); }
  QString close() const override { return utf8("关闭"); }
  QString infoFile() const override { return utf8("文件"); }
  QString infoSize() const override { return utf8("大小"); }
  QString infoDimensions() const override { return utf8("尺寸"); }
  QString infoFormat() const override { return utf8("格式"); }
  QString infoModified() const override { return utf8("修改时间"); }
  QString infoTaken() const override { return utf8("拍摄时间"); }
  QString infoCamera() const override { return utf8("相机"); }

  // Replacing copies with links
  QString linkButton() const override { return utf8("替换为链接"); }
  QString linkHard() const override { return utf8("硬链接"); }
  QString linkSymbolic() const override { return utf8("符号链接"); }
  QString linkReflink() const override { return utf8("共享存储（reflink）"); }
  // A link makes several paths lead to the same content, so linking files that are merely similar
  // would lose the differing ones. The text therefore sends the user to the exact scan.
  QString linkExactOnly() const override { return utf8("只有完全相同的文件才能替换为链接：请扫描完全重复的文件"); }
  QString linkTitle() const override { return utf8("替换为链接？"); }
  // The three link bodies differ in what happens afterwards, and that difference must survive
  // rewording. With hard links, an edit through one path shows through all of them.
  QString linkBodyHard(std::int64_t count) const override { return fill(locale(), "要替换的文件：%1。每个文件都会变成指向保留副本的硬链接。所有路径都保留；通过任一路径所做的修改都会反映到全部路径。", count); }
  // With symbolic links the kept copy is the only real file, so the text warns that moving or
  // deleting it breaks its links.
  QString linkBodySymbolic(std::int64_t count) const override { return fill(locale(), "要替换的文件：%1。每个文件都会变成指向保留副本的符号链接。所有路径都保留；移动或删除该副本会使其链接失效。", count); }
  // With shared storage, files stay independent when edited later, but the file system has to
  // support it, which is why btrfs and XFS are named.
  QString linkBodyReflink(std::int64_t count) const override { return fill(locale(), "要替换的文件：%1。每个文件保留自己的路径，并与保留的副本共享存储；之后修改其中一个文件不会改变其他文件。需要 btrfs、XFS 或类似的文件系统。", count); }
  QString linkAction() const override { return utf8("替换"); }
  QString linkedNotice(std::int64_t count) const override { return fill(locale(), "已替换为链接：%1", count); }
  QString linkFailedNotice(std::int64_t count) const override { return fill(locale(), "无法替换为链接：%1", count); }
  QString keptNotLinked(const QString& reason) const override { return utf8("未链接：%1").arg(reason); }
  // Keep rules, reference folders and exclusions.
  QString keepOldest() const override { return utf8("保留最旧的"); }
  QString keepNewest() const override { return utf8("保留最新的"); }
  QString keepLargest() const override { return utf8("保留最大的文件"); }
  QString keepResolution() const override { return utf8("保留最高分辨率（图片、视频）"); }
  QString keepBitrate() const override { return utf8("保留最高比特率或无损（音乐、声音、视频）"); }
  QString keepLongest() const override { return utf8("保留最长的（视频、音乐、声音）"); }
  QString keepShortestPath() const override { return utf8("保留最短路径"); }
  QString keepFirstFolder() const override { return utf8("保留列表中第一个文件夹里的"); }
  QString keepRuleMenu() const override { return utf8("保留哪个副本"); }
  QString invertSelection() const override { return utf8("反向选择"); }
  QString referenceFolder() const override { return utf8("参考文件夹：其中的文件会被保留，永不删除"); }
  QString keptInReferenceFolder() const override { return utf8("位于参考文件夹：永不删除"); }
  // Hard-linked paths share one owner and one set of permissions, so linking files that differ in
  // these would change them for one of the paths.
  QString keptDifferentOwnerOrPermissions() const override { return utf8("所有者或权限不同：未链接"); }
  QString exclusionsHeader() const override { return utf8("排除"); }
  QString exclusionHint() const override { return utf8("名称或路径模式，例如 *.tmp"); }
  QString addExclusion() const override { return utf8("添加模式"); }
  QString maxSizeLabel() const override { return utf8("最大文件大小"); }
  QString maxSizeChoice(std::int64_t bytes) const override { return maxSizeText(locale(), bytes, "不限"); }
  // Scan cache
  QString filesFromCache(std::int64_t files) const override { return fill(locale(), "%1 个来自缓存", files); }
  QString scanCacheUnavailable() const override { return utf8("扫描缓存不可用"); }
  QString scanCacheReplaced() const override { return utf8("已替换损坏的扫描缓存"); }
  QString clearScanCache() const override { return utf8("清除扫描缓存"); }
  // Saved reviews and taking back a move to the trash.
  QString saveReviewAction() const override { return utf8("保存审阅…"); }
  QString openReviewAction() const override { return utf8("打开审阅…"); }
  QString exportCsvAction() const override { return utf8("导出 CSV…"); }
  // Qt file dialogs read the pattern from the parentheses, so these must stay ASCII, unlike the
  // full-width ones used in other texts. The same goes for the CSV filter.
  QString reviewFileFilter() const override { return utf8("已保存的审阅 (*.json)"); }
  QString csvFileFilter() const override { return utf8("CSV 文件 (*.csv)"); }
  QString reviewSaved() const override { return utf8("审阅已保存"); }
  QString csvExported() const override { return utf8("列表已导出"); }
  QString fileNotSaved(const QString& reason) const override { return utf8("未保存：%1").arg(reason); }
  QString nothingToSave() const override { return utf8("没有可保存的结果"); }
  QString reviewNotOpened(const QString& reason) const override { return utf8("无法打开审阅：%1").arg(reason); }
  QString reviewMembersChanged(std::int64_t count) const override { return fill(locale(), "保存审阅后已更改：%1", count); }
  // Three separate outcomes for a file from a saved review: it is gone, its content changed, or
  // another file now stands at its path.
  QString keptVanishedSinceReview() const override { return utf8("保存审阅后已消失"); }
  QString keptChangedSinceReview() const override { return utf8("保存审阅后已更改"); }
  QString keptReplacedSinceReview() const override { return utf8("保存审阅后已被另一个文件替换"); }
  QString undoAction() const override { return utf8("撤销"); }
  QString restoredFromTrash(std::int64_t count) const override {
    return fill(locale(), "已将 %1 个文件放回原处", count);
  }
  QString notRestoredPathTaken(std::int64_t count) const override {
    return fill(locale(), "%1 个文件未放回：原位置已被占用", count);
  }
  QString notRestored(std::int64_t count) const override {
    return fill(locale(), "%1 个文件无法放回", count);
  }
  // Feedback after acting.
  QString undoLastTrash() const override { return utf8("撤销上次移到回收站"); }
  QString allCopiesDealtWithTitle() const override { return utf8("所有副本均已处理"); }
  // The first number adds up deleted files and files replaced by links; the second counts groups.
  QString allCopiesDealtWithSubtitle(std::int64_t files, std::int64_t groups) const override { return fill(locale(), "已删除或替换为链接的文件：%1 · 组：%2", files, groups); }
  QString belowMinSizeNote(std::int64_t files, const QString& size) const override { return fill(locale(), "%1 个小于 %2 的文件未参与比较", files, size); }
  QString includeSmallerFiles() const override { return utf8("包括较小的文件"); }
  // Expects a mode's display name, such as the text of modeImages, and puts it in Chinese
  // quotation marks. The sentence tells the user to scan again to get results for the selected
  // mode.
  QString otherModeResults(const QString& mode) const override { return fill(locale(), "这些结果来自“%1”。请重新扫描以在所选模式下查找。", mode); }
  QString playbackNoOutput() const override { return utf8("无法播放：没有音频输出设备"); }
  QString playbackFailed() const override { return utf8("无法播放此文件"); }
  QString scanCacheCleared(const QString& size) const override { return fill(locale(), "已清除扫描缓存：%1", size); }
  QString folderNotFound() const override { return utf8("此路径下没有文件夹"); }
  QString pathNotFolder() const override { return utf8("此路径是文件，不是文件夹"); }
  QString chooseFolderTitle() const override { return utf8("选择要扫描的文件夹"); }
  // The rule is meant to be a label such as keepOldest's, which then stands inside the quotation
  // marks.
  QString keepRuleHint(const QString& rule) const override { return fill(locale(), "每组的原件按“%1”规则选出，默认保留。", rule); }
  // The window's marks.
  QString originalChosenBy(const QString& rule) const override { return utf8("原始文件，由规则“%1”选出").arg(rule); }
  QString originalInReferenceFolder() const override { return utf8("原始文件：位于参考文件夹，始终保留"); }
  // "Not duplicates" and the Folders view.
  QString notDuplicates() const override { return utf8("不是重复项"); }
  QString notDuplicateFile() const override { return utf8("不是重复项：此文件"); }
  // Quotes the menu entry from hiddenGroupsAction, so the two must be renamed together.
  QString hiddenNotice() const override { return utf8("已在本次及以后的扫描中隐藏；菜单中的“已隐藏的组”可恢复"); }
  QString hiddenNotKept() const override { return utf8("无法记住：扫描缓存文件不可用"); }
  QString hiddenGroupsAction() const override { return utf8("已隐藏的组"); }
  QString hiddenGroupsEmpty() const override { return utf8("没有隐藏的内容"); }
  QString hiddenGroupLine(std::int64_t files, const QString& size) const override { return fill(locale(), "组 · 文件：%1 · %2", files, size); }
  QString hiddenFileLine(const QString& size) const override { return fill(locale(), "一个文件 · %1", size); }
  QString showAgain() const override { return utf8("重新显示"); }
  // Promises the return only from the next scan on, not in the list now on screen.
  QString shownAgainNotice() const override { return utf8("将从下次扫描起重新列出"); }
  QString filesView() const override { return utf8("文件"); }
  QString foldersView(std::int64_t groups) const override { return fill(locale(), "文件夹（%1）", groups); }
  QString identicalFolders(std::int64_t folders, const QString& wasted) const override { return fill(locale(), "相同的文件夹：%1 · 浪费 %2", folders, wasted); }
  QString containedFolder(const QString& wasted) const override { return fill(locale(), "每个文件也在另一个文件夹中 · 浪费 %1", wasted); }
  QString folderContents(std::int64_t files, const QString& size) const override { return fill(locale(), "文件：%1 · %2", files, size); }
  QString keepThisFolder() const override { return utf8("保留"); }
  QString trashOtherFolders(std::int64_t folders) const override { return fill(locale(), "其余移到回收站（%1）", folders); }
  QString foldersTrashed(std::int64_t folders) const override { return fill(locale(), "已移到回收站的文件夹：%1", folders); }
  // Gives the reason along with the count: these folders stayed because they hold other files too.
  QString foldersKept(std::int64_t folders) const override { return fill(locale(), "因包含其他文件而保留的文件夹：%1", folders); }
};

const AppStrings& appStringsZh() {
  // Built on the first call and kept until the program ends. C++ guarantees that simultaneous
  // first calls construct it only once, and callers must not delete the returned object.
  static const AppStringsZh strings;
  return strings;
}
