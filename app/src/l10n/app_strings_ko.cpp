/*
 * Supplies the Korean wording of the interface for a duplicate-file search: labels, hints,
 * progress lines, notices and questions. Fixed texts pass through utf8, while texts with numbers
 * or sizes mostly go through fill or a helper that also receives locale(). Placeholders are
 * numbered by argument position, so a sentence can place them in Korean word order. Korean nouns
 * keep one form whatever the number, so no template here is chosen by count. The class adds no
 * data members, and appStringsKo hands out one shared object by reference.
 */
#include "app/src/l10n/desktop_terms.h"
#include "app/src/l10n/grammar.h"
#include "app/src/l10n/languages.h"
#include "app/src/l10n/number_format.h"

using namespace l10n;

namespace {

// Ordered from the strictest match to the loosest; bandLabel gets the table with no other labels,
// so the order carries the meaning. The first text spells out 100% and has no placeholder. In the
// others %1 is the number and the % after it is a literal sign, so 90 put into the second reads
// "엄격 (90%)".
constexpr BandTexts kBands = {"동일한 것만 (100%)", "엄격 (%1%)", "균형 (%1%)", "느슨함 (%1%)", "매우 느슨함 (%1%)"};

}  // namespace

// This class sits outside the unnamed namespace, so its name must be unique in the whole program,
// while kBands may be reused in other language files. Each method is marked override, so a
// signature that drifts from AppStrings stops the build instead of silently leaving the Korean
// text unused.
class AppStringsKo final : public AppStrings {
 public:
  // Returned by reference, so the QLocale must outlive the call; returning a temporary here would
  // leave callers with a dangling reference. The other methods pass this same locale to the
  // formatting helpers.
  const QLocale& locale() const override { return qLocaleOf(TovrelLocale::ko); }
  QString foldersHeader() const override { return utf8("검색할 폴더"); }
  QString addFolder() const override { return utf8("폴더 추가"); }
  QString remove() const override { return utf8("목록에서 제거"); }
  QString emptyFolders() const override { return utf8("검색할 폴더를 하나 이상 추가하세요"); }
  QString folderPathHint() const override { return utf8("폴더 경로를 입력하거나 붙여넣기"); }
  QString searchMode() const override { return utf8("검색 모드"); }
  QString modeExact() const override { return utf8("완전히 같은 파일"); }
  QString modeImages() const override { return utf8("비슷한 이미지"); }
  QString modeMusic() const override { return utf8("비슷한 음악"); }
  QString modeSound() const override { return utf8("비슷한 소리"); }
  QString modeVideos() const override { return utf8("비슷한 동영상"); }
  QString videoMinSizeLabel() const override { return utf8("다음보다 작은 동영상 무시"); }
  // The 12 is plain text and not an argument. If the number of frames taken per video changes,
  // this sentence has to be edited by hand, and so does the list of formats.
  QString videoHint() const override { return utf8("각 동영상에서 12개 프레임을 추출합니다(FFmpeg, 격리된 별도 프로세스): MP4, MKV, WEBM, AVI, MOV, WMV 등."); }
  QString videoDurationLabel(std::optional<int> percent) const override {
    // The test asks whether a value is present, not whether it is nonzero: 10 gives "± 10 %", 0
    // gives "± 0 %", and only an empty optional gives the "ignore length" text. The last % has no
    // digit after it, so it is not a Qt place marker and stays as a sign.
    return percent ? fill(locale(), "± %1 %", *percent) : utf8("길이 무시");
  }
  // A label with the number after a colon needs no counter word, unlike the sentences below that
  // attach 개 to the number.
  QString videosUnreadable(std::int64_t files) const override { return fill(locale(), "읽을 수 없음: %1", files); }
  QString videosTooUniform(std::int64_t files) const override { return fill(locale(), "너무 단조로워 비교할 수 없음: %1", files); }
  QString scanButton() const override { return utf8("중복 파일 검색"); }
  QString stopButton() const override { return utf8("검색 중지"); }
  QString exactMinSizeLabel() const override { return utf8("다음보다 작은 파일 무시"); }
  QString imageMinSizeLabel() const override { return utf8("다음보다 작은 이미지 무시"); }
  // The last argument words the case where no lower limit applies; maxSizeChoice does the same for
  // the upper limit with its own phrase.
  QString minSizeLabel(std::int64_t bytes) const override { return minSizeText(locale(), bytes, "모든 크기"); }
  QString similarityLabel(const QString& value) const override { return fill(locale(), "유사도: %1", value); }
  // Shares kBands with soundThresholdLabel, so rewording a band changes the image and the sound
  // setting together.
  QString imageSimilarityLabel(int percent) const override { return bandLabel(locale(), percent, kBands); }
  QString soundThresholdLabel(int percent) const override { return bandLabel(locale(), percent, kBands); }
  QString soundHint() const override {
    // The first text is the Windows wording and the second the one for other desktops; they name
    // different decoders and different format lists, so they must be edited separately. The first
    // is two adjacent literals joined by the compiler, and the space before the closing quote
    // keeps the words apart.
    return utf8(byDesktop(
        "모든 오디오 파일의 앞부분을 디코딩합니다(Windows Media Foundation): MP3, WAV, WMA, M4A, FLAC, 시스템 코덱이 "
        "있으면 OGG.",
        "모든 오디오 파일의 앞부분을 디코딩합니다(FFmpeg): MP3, WAV, M4A, FLAC, OGG."));
  }
  QString durationLabel() const override { return utf8("길이 일치 조건"); }
  QString soundDurationLabel(const QString& choice) const override {
    // The choice arrives as a string, and the helper takes no locale here. The "5% + 3초" in the
    // automatic text is written out by hand, so it must be kept in step with the rule it
    // describes.
    return durationChoiceText(choice, "자동 (5% + 3초)", "길이 무시", "± %1초");
  }
  QString matchBy() const override { return utf8("비교 기준"); }
  QString matchTitleOnly() const override { return utf8("제목만"); }
  QString matchTitleArtist() const override { return utf8("제목 + 아티스트"); }
  QString fuzzyTitle() const override { return utf8("유사 일치 (비슷한 이름)"); }
  QString musicToleranceLabel(std::optional<int> seconds) const override {
    // Two wordings for an optional value: one for no tolerance set, one with the seconds in %1, so
    // 3 reads "± 3초".
    return toleranceText(locale(), seconds, "길이 무시", "± %1초");
  }
  QString progressFilesFound(std::int64_t count) const override { return fill(locale(), "파일 %1개 찾음", count); }
  QString progressHashing(std::int64_t done, std::optional<std::int64_t> total) const override {
    // The first template is for a total that is not known yet and uses only %1; the second needs
    // both numbers. With 30 done, that gives "파일 30개 처리 중", and with a total of 200, "파일 30 / 200개
    // 처리 중".
    return hashingText(locale(), done, total, "파일 %1개 처리 중", "파일 %1 / %2개 처리 중");
  }
  QString progressComparing(std::int64_t done, std::int64_t total) const override {
    return fill(locale(), "쌍 %1 / %2개 비교 중", done, total);
  }
  QString statsLine(std::int64_t dirs, std::int64_t files) const override {
    return fill(locale(), "폴더 %1개 · 파일 %2개 검사함", dirs, files);
  }
  QString skippedTooLarge(std::int64_t files) const override { return fill(locale(), "너무 커서 건너뜀: %1", files); }

  QString idleTitle() const override { return utf8("아직 검색한 항목이 없습니다"); }
  // The quoted words repeat the text of scanButton. Change both together, or the hint will send
  // the user to a button that does not exist under that name.
  QString idleSubtitle() const override { return utf8("왼쪽에서 폴더를 선택하고 \"중복 파일 검색\"을 누르세요."); }
  QString scanningBadge() const override { return utf8("검색 중…"); }
  QString scanningSubtitle(std::int64_t files, std::int64_t dirs) const override {
    // Korean names the place first, so %2 stands before %1 although files is the first argument.
    // With 12 files in 3 folders the line reads "지금까지 폴더 3개에서 파일 12개를 찾았습니다". Swapping the
    // arguments to match the reading order would swap the numbers.
    return fill(locale(), "지금까지 폴더 %2개에서 파일 %1개를 찾았습니다", files, dirs);
  }
  QString streamingFooter() const override { return utf8("검색 중… 새 그룹이 여기에 자동으로 표시됩니다"); }
  QString noDuplicatesTitle() const override { return utf8("중복 파일이 없습니다"); }
  QString noDuplicatesSubtitle() const override { return utf8("검사한 모든 파일이 고유합니다."); }
  QString scanCancelledTitle() const override { return utf8("검색이 취소되었습니다"); }
  QString scanFailedTitle() const override { return utf8("검색 실패"); }
  QString dismiss() const override { return utf8("닫기"); }
  QString resultsSummary(std::int64_t groups, std::int64_t duplicates, const QString& wasted) const override {
    return fill(locale(), "그룹: %1 · 중복: %2 · 낭비: %3", groups, duplicates, wasted);
  }
  QString originalHint() const override {
    // Names the oldest file as fixed text, so it fits only where that rule decides the original;
    // keepRuleHint takes the rule as an argument instead.
    return utf8("각 그룹에서 가장 오래된 파일이 원본으로 표시되며 기본적으로 유지됩니다.");
  }
  QString selectCopies() const override { return utf8("사본 선택"); }
  QString selectAll() const override { return utf8("모두 선택"); }
  QString deselect() const override { return utf8("선택 해제"); }
  QString recycleButton(std::int64_t count) const override { return fill(locale(), "휴지통으로 (%1)", count); }
  QString groupFilesLine(std::int64_t count, bool similar, const QString& size) const override {
    // Both templates use %1 for the count and %2 for the size, which lets one argument list serve
    // either. A change to the placeholders in one must be made in the other.
    return fill(locale(), similar ? "비슷한 파일 %1개 · 각 %2" : "동일한 파일 %1개 · 각 %2", count, size);
  }
  QString wastedSuffix(const QString& size) const override { return fill(locale(), "%1 낭비", size); }
  QString moveToRecycleTooltip() const override { return utf8("선택한 항목을 휴지통으로 이동"); }
  QString deletePermanentlyTooltip() const override { return utf8("선택한 항목을 영구적으로 삭제"); }
  // The same word is passed to viewerTitleText in viewerTitle, so the badge in the list and the
  // title of the viewer agree only while both literals match.
  QString originalBadge() const override { return utf8("원본"); }
  QString viewImage() const override { return utf8("이미지 보기"); }
  QString viewVideo() const override { return utf8("프레임 비교"); }
  QString playVideo() const override { return utf8("기본 플레이어에서 재생"); }
  QString framesNotRead() const override { return utf8("프레임을 읽을 수 없습니다"); }
  QString listenTooltip() const override { return utf8("이 사본 듣기"); }
  QString stopPlaybackTooltip() const override { return utf8("재생 중지"); }
  QString showInExplorer() const override { return utf8(byDesktop("탐색기에서 보기", "파일 관리자에서 보기")); }
  QString deleteTitle() const override { return utf8("영구적으로 삭제하시겠습니까?"); }
  QString deleteBody(std::int64_t count) const override {
    // Tells the user that there is no way back, which is what sets this question apart from the
    // move to the trash, where undoAction and undoLastTrash offer a return.
    return fill(locale(), "파일 %1개가 영구적으로 삭제됩니다. 이 작업은 되돌릴 수 없습니다.", count);
  }
  QString cancelAction() const override { return utf8("취소"); }
  QString deleteAction() const override { return utf8("삭제"); }
  QString movedToRecycle(std::int64_t count) const override {
    return fill(locale(), "파일 %1개를 휴지통으로 이동했습니다", count);
  }
  QString deletedPermanently(std::int64_t count) const override {
    return fill(locale(), "파일 %1개를 영구적으로 삭제했습니다", count);
  }
  QString partialDeleteFailed(std::int64_t failed, std::int64_t total) const override {
    // The whole comes before the part in Korean, so total (%2) is printed first: 2 failures out of
    // 9 read "파일 9개 중 2개를 삭제하지 못했습니다".
    return fill(locale(), "파일 %2개 중 %1개를 삭제하지 못했습니다", failed, total);
  }
  QString operationCancelled() const override { return utf8("작업이 취소되었습니다"); }
  QString recycleFailed() const override { return utf8("파일을 휴지통으로 이동하지 못했습니다"); }

  QString viewerTitle(std::int64_t position, std::int64_t count, bool isOriginal) const override {
    return viewerTitleText(locale(), position, count, isOriginal, "원본");
  }
  QString everyCopyTitle() const override { return utf8("모든 사본을 제거할까요?"); }
  // The number counts groups that would lose their last copy, not files, so the caller must not
  // pass the size of the selection.
  QString everyCopyBody(std::int64_t groups) const override { return fill(locale(), "사본이 하나도 남지 않는 그룹: %1. 그래도 이 파일들을 제거할까요?", groups); }
  QString everyCopyAction() const override { return utf8("모두 제거"); }
  // This and the next method give a total for the whole action; keptChangedSinceScan and
  // keptNoVerifiedCopy word the same two reasons without a number.
  QString skippedChangedSinceScan(std::int64_t count) const override { return fill(locale(), "건너뜀, 검색 후 변경됨: %1", count); }
  QString skippedNoVerifiedCopy(std::int64_t count) const override { return fill(locale(), "건너뜀, 확인된 사본이 남아 있지 않음: %1", count); }
  QString keptChangedSinceScan() const override { return utf8("검색 후 변경됨"); }
  QString keptNoVerifiedCopy() const override { return utf8("확인된 사본이 남아 있지 않음"); }
  // The reason is inserted as it comes, in one arg call, so a "%1" inside it is not replaced
  // again. An empty reason would leave the line ending after the colon.
  QString keptFailed(const QString& reason) const override { return utf8("제거되지 않음: %1").arg(reason); }
  QString settingsDamaged(const QString& keptAs) const override {
    // The particle after a noun depends on its last sound, and the file name is not known in
    // advance, so both forms are written as "(으)로".
    return utf8("설정 파일이 손상되어 기본 설정을 사용합니다. 손상된 파일은 %1(으)로 보관되었습니다").arg(keptAs);
  }
  QString toggleInfo() const override { return utf8("파일 정보 표시/숨기기"); }
  QString close() const override { return utf8("닫기"); }
  QString infoFile() const override { return utf8("파일"); }
  QString infoSize() const override { return utf8("크기"); }
  QString infoDimensions() const override { return utf8("해상도"); }
  QString infoFormat() const override { return utf8("형식"); }
  QString infoModified() const override { return utf8("수정한 날짜"); }
  QString infoTaken() const override { return utf8("촬영한 날짜"); }
  QString infoCamera() const override { return utf8("카메라"); }

  // Replacing copies with links
  QString linkButton() const override { return utf8("링크로 바꾸기"); }
  QString linkHard() const override { return utf8("하드 링크"); }
  QString linkSymbolic() const override { return utf8("심볼릭 링크"); }
  QString linkReflink() const override { return utf8("공유 저장 공간(reflink)"); }
  // A link leaves one content behind both paths, so replacing a merely similar file would lose its
  // own content. The text therefore points the user to the exact search.
  QString linkExactOnly() const override { return utf8("동일한 파일만 링크로 바꿀 수 있습니다: 정확한 중복을 검색하세요"); }
  QString linkTitle() const override { return utf8("링크로 바꾸시겠습니까?"); }
  // The three link bodies stay separate because the results differ. Hard links are several names
  // for one file, so an edit through any path shows up under the others.
  QString linkBodyHard(std::int64_t count) const override { return fill(locale(), "바꿀 파일: %1. 각 파일은 남는 사본을 가리키는 하드 링크가 됩니다. 모든 경로가 유지되며, 어느 경로에서 편집해도 모두 바뀝니다.", count); }
  // A symbolic link stores a path, not the data, so the warning here is about moving or deleting
  // the remaining copy rather than about editing.
  QString linkBodySymbolic(std::int64_t count) const override { return fill(locale(), "바꿀 파일: %1. 각 파일은 남는 사본을 가리키는 심볼릭 링크가 됩니다. 모든 경로가 유지되지만, 그 사본을 옮기거나 삭제하면 링크가 끊어집니다.", count); }
  // Shared storage is split when one file is written to, so later edits stay apart; the price is a
  // file system that supports it, which the text has to name.
  QString linkBodyReflink(std::int64_t count) const override { return fill(locale(), "바꿀 파일: %1. 각 파일은 경로를 유지한 채 남는 사본과 저장 공간을 공유합니다. 나중에 한 파일을 편집해도 다른 파일은 바뀌지 않습니다. btrfs, XFS 등 비슷한 파일 시스템이 필요합니다.", count); }
  QString linkAction() const override { return utf8("바꾸기"); }
  QString linkedNotice(std::int64_t count) const override { return fill(locale(), "링크로 바꿈: %1", count); }
  QString linkFailedNotice(std::int64_t count) const override { return fill(locale(), "링크로 바꿀 수 없음: %1", count); }
  QString keptNotLinked(const QString& reason) const override { return utf8("링크되지 않음: %1").arg(reason); }
  // Keep rules, reference folders and exclusions.
  QString keepOldest() const override { return utf8("가장 오래된 파일 유지"); }
  QString keepNewest() const override { return utf8("가장 최신 파일 유지"); }
  QString keepLargest() const override { return utf8("가장 큰 파일 유지"); }
  QString keepResolution() const override { return utf8("가장 높은 해상도 유지(이미지, 동영상)"); }
  QString keepBitrate() const override { return utf8("가장 높은 비트레이트 또는 무손실 유지(음악, 사운드, 동영상)"); }
  QString keepLongest() const override { return utf8("가장 긴 파일 유지(동영상, 음악, 사운드)"); }
  QString keepShortestPath() const override { return utf8("가장 짧은 경로 유지"); }
  QString keepFirstFolder() const override { return utf8("목록의 첫 번째 폴더에 있는 파일 유지"); }
  QString keepRuleMenu() const override { return utf8("유지할 사본"); }
  QString invertSelection() const override { return utf8("선택 반전"); }
  QString referenceFolder() const override { return utf8("참조 폴더: 이 폴더의 파일은 유지되며 삭제되지 않습니다"); }
  QString keptInReferenceFolder() const override { return utf8("참조 폴더에 있음: 삭제되지 않음"); }
  QString keptDifferentOwnerOrPermissions() const override { return utf8("소유자 또는 권한이 다름: 연결하지 않음"); }
  QString exclusionsHeader() const override { return utf8("제외"); }
  QString exclusionHint() const override { return utf8("이름 또는 경로 패턴(예: *.tmp)"); }
  QString addExclusion() const override { return utf8("패턴 추가"); }
  QString maxSizeLabel() const override { return utf8("최대 파일 크기"); }
  QString maxSizeChoice(std::int64_t bytes) const override { return maxSizeText(locale(), bytes, "제한 없음"); }
  // Scan cache
  QString filesFromCache(std::int64_t files) const override { return fill(locale(), "캐시에서 %1개", files); }
  QString scanCacheUnavailable() const override { return utf8("스캔 캐시를 사용할 수 없음"); }
  QString scanCacheReplaced() const override { return utf8("손상된 스캔 캐시를 새로 만듦"); }
  QString clearScanCache() const override { return utf8("스캔 캐시 지우기"); }
  // Saved reviews and taking back a move to the trash.
  QString saveReviewAction() const override { return utf8("검토 저장…"); }
  QString openReviewAction() const override { return utf8("검토 열기…"); }
  QString exportCsvAction() const override { return utf8("CSV로 내보내기…"); }
  // The pattern in parentheses is the part a Qt file dialog reads as the filter, so translate only
  // the words before it. The same holds for csvFileFilter.
  QString reviewFileFilter() const override { return utf8("저장된 검토 (*.json)"); }
  QString csvFileFilter() const override { return utf8("CSV 파일 (*.csv)"); }
  QString reviewSaved() const override { return utf8("검토를 저장했습니다"); }
  QString csvExported() const override { return utf8("목록을 내보냈습니다"); }
  QString fileNotSaved(const QString& reason) const override { return utf8("저장되지 않음: %1").arg(reason); }
  QString nothingToSave() const override { return utf8("저장할 결과가 없습니다"); }
  QString reviewNotOpened(const QString& reason) const override { return utf8("검토를 열 수 없습니다: %1").arg(reason); }
  QString reviewMembersChanged(std::int64_t count) const override { return fill(locale(), "검토 저장 후 변경됨: %1", count); }
  // These three reasons tell apart a file that is gone, one whose content changed and one replaced
  // by another file; reviewMembersChanged gives a count.
  QString keptVanishedSinceReview() const override { return utf8("검토 저장 후 사라짐"); }
  QString keptChangedSinceReview() const override { return utf8("검토 저장 후 변경됨"); }
  QString keptReplacedSinceReview() const override { return utf8("검토 저장 후 다른 파일로 바뀜"); }
  QString undoAction() const override { return utf8("실행 취소"); }
  QString restoredFromTrash(std::int64_t count) const override {
    return fill(locale(), "파일 %1개를 원래 위치로 되돌렸습니다", count);
  }
  QString notRestoredPathTaken(std::int64_t count) const override {
    // One of three results of an undo, next to restoredFromTrash and notRestored. It has its own
    // text because the user can act on it by clearing the occupied place.
    return fill(locale(), "파일 %1개는 자리가 차 있어 되돌리지 못했습니다", count);
  }
  QString notRestored(std::int64_t count) const override {
    return fill(locale(), "파일 %1개를 되돌릴 수 없습니다", count);
  }
  // Feedback after acting.
  QString undoLastTrash() const override { return utf8("마지막 휴지통 이동 실행 취소"); }
  QString allCopiesDealtWithTitle() const override { return utf8("모든 사본을 처리했습니다"); }
  QString allCopiesDealtWithSubtitle(std::int64_t files, std::int64_t groups) const override { return fill(locale(), "삭제되거나 링크로 바뀐 파일: %1 · 그룹: %2", files, groups); }
  // The size limit leads the sentence, so %2 comes before %1: 4 files and a size of "1 MB" read "1
  // MB보다 작은 파일 4개는 비교하지 않았습니다".
  QString belowMinSizeNote(std::int64_t files, const QString& size) const override { return fill(locale(), "%2보다 작은 파일 %1개는 비교하지 않았습니다", files, size); }
  QString includeSmallerFiles() const override { return utf8("작은 파일도 포함"); }
  QString otherModeResults(const QString& mode) const override { return fill(locale(), "이 결과는 '%1' 모드의 결과입니다. 선택한 모드로 찾으려면 다시 스캔하세요.", mode); }
  QString playbackNoOutput() const override { return utf8("재생할 수 없음: 오디오 출력 장치가 없습니다"); }
  QString playbackFailed() const override { return utf8("이 파일은 재생할 수 없습니다"); }
  QString scanCacheCleared(const QString& size) const override { return fill(locale(), "스캔 캐시를 지웠습니다: %1", size); }
  QString folderNotFound() const override { return utf8("이 경로에 폴더가 없습니다"); }
  QString pathNotFolder() const override { return utf8("이 경로는 폴더가 아니라 파일입니다"); }
  QString chooseFolderTitle() const override { return utf8("스캔할 폴더 선택"); }
  QString keepRuleHint(const QString& rule) const override { return fill(locale(), "각 그룹의 원본은 '%1' 규칙으로 정해지며 기본으로 유지됩니다.", rule); }
  // The window's marks.
  QString originalChosenBy(const QString& rule) const override { return utf8("원본 — 규칙 “%1”에 따라 선택됨").arg(rule); }
  QString originalInReferenceFolder() const override { return utf8("원본: 참조 폴더에 있어 항상 유지됨"); }
  // "Not duplicates" and the Folders view.
  QString notDuplicates() const override { return utf8("중복 아님"); }
  QString notDuplicateFile() const override { return utf8("중복 아님: 이 파일"); }
  // The quoted menu name repeats hiddenGroupsAction and has to change with it, since this notice
  // is how the user learns where to undo the hiding.
  QString hiddenNotice() const override { return utf8("이번 및 이후 검사에서 숨겼습니다. 메뉴의 “숨긴 그룹”에서 되돌릴 수 있습니다"); }
  QString hiddenNotKept() const override { return utf8("기억할 수 없습니다: 검사 캐시 파일을 사용할 수 없습니다"); }
  QString hiddenGroupsAction() const override { return utf8("숨긴 그룹"); }
  QString hiddenGroupsEmpty() const override { return utf8("숨긴 항목이 없습니다"); }
  QString hiddenGroupLine(std::int64_t files, const QString& size) const override { return fill(locale(), "그룹 · 파일: %1 · %2", files, size); }
  // The 1 is fixed text, so the size is %1 here, while in hiddenGroupLine the size is %2 after the
  // file count.
  QString hiddenFileLine(const QString& size) const override { return fill(locale(), "파일 1개 · %1", size); }
  QString showAgain() const override { return utf8("다시 표시"); }
  QString shownAgainNotice() const override { return utf8("다음 검사부터 다시 표시됩니다"); }
  QString filesView() const override { return utf8("파일"); }
  QString foldersView(std::int64_t groups) const override { return fill(locale(), "폴더 (%1)", groups); }
  QString identicalFolders(std::int64_t folders, const QString& wasted) const override { return fill(locale(), "동일한 폴더: %1 · 낭비 %2", folders, wasted); }
  QString containedFolder(const QString& wasted) const override { return fill(locale(), "모든 파일이 다른 폴더에도 있음 · 낭비 %1", wasted); }
  QString folderContents(std::int64_t files, const QString& size) const override { return fill(locale(), "파일: %1 · %2", files, size); }
  QString keepThisFolder() const override { return utf8("유지"); }
  QString trashOtherFolders(std::int64_t folders) const override { return fill(locale(), "나머지를 휴지통으로 (%1)", folders); }
  QString foldersTrashed(std::int64_t folders) const override { return fill(locale(), "휴지통으로 이동한 폴더: %1", folders); }
  QString foldersKept(std::int64_t folders) const override { return fill(locale(), "다른 파일이 있어 유지한 폴더: %1", folders); }
};

const AppStrings& appStringsKo() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // for callers. C++ makes the initialisation of a local static run once even if several threads
  // arrive together.
  static const AppStringsKo strings;
  return strings;
}
