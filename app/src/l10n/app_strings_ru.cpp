/*
 * Supplies the Russian wording for the interface of a duplicate file finder: labels, hints,
 * progress lines, results and notices. Fixed texts go straight through utf8, while texts with
 * values are templates in which %1, %2 and %3 stand for the first, second and third value given to
 * fill along with the Russian locale. Where the wording depends on a limit, a similarity percent
 * or the desktop, the method passes the candidate texts to a shared l10n helper and the choice is
 * made there. The methods keep no state between calls, so they can be called in any order, and
 * appStringsRu hands out one shared object.
 */
#include "app/src/l10n/app_strings_ru.h"

#include "app/src/l10n/desktop_terms.h"
#include "app/src/l10n/grammar.h"
#include "app/src/l10n/languages.h"
#include "app/src/l10n/number_format.h"

using namespace l10n;

namespace {

// The first text has its 100% written in and takes no value, while the other four carry %1
// followed by a literal percent sign, so a value of 90 would read "(90%)". The order of the five
// matters because bandLabel receives them as one set. Image and sound labels share this table, so
// a change of wording here shows in both.
constexpr BandTexts kBands = {"Только идентичные (100%)", "Строго (%1%)", "Сбалансированно (%1%)", "Мягко (%1%)",
                              "Очень мягко (%1%)"};

// Returns the noun alone, without the number, so the caller has to place the count in its own
// template. The three words are the forms used after 1, 2 and 5, in that order; Russian grammar
// puts 21 with 1, but 11 with 5.
QString fileNoun(std::int64_t count) { return utf8(byForm(russianPlural(count), "файл", "файла", "файлов")); }

}  // namespace

// Puts the adjective and the noun in the forms that fit the same count, again without the number
// itself. For 2 similar files the result is "похожих файла", for 5 it is "похожих файлов", and for
// 1 exact duplicate "одинаковый файл".
QString AppStringsRu::fileWord(std::int64_t count, bool similar) const {
  const PluralForm form = russianPlural(count);
  // The second and third adjective forms are equal on purpose: after 2, 3 or 4 Russian uses the
  // plural adjective with a singular noun form, so only the noun tells 2 from 5. All three are
  // still passed because byForm expects one text for each form.
  const char* adjective =
      similar ? byForm(form, "похожий", "похожих", "похожих") : byForm(form, "одинаковый", "одинаковых", "одинаковых");
  // fileNoun works out the plural form again from the same count, which keeps the noun in step
  // with the adjective chosen above.
  return utf8(adjective) + QLatin1Char(' ') + fileNoun(count);
}

// The one place that ties this class to Russian number conventions. The methods that show numbers
// pass this locale on to the formatting helpers instead of converting the numbers themselves.
const QLocale& AppStringsRu::locale() const { return qLocaleOf(TovrelLocale::ru); }
QString AppStringsRu::foldersHeader() const { return utf8("Папки для сканирования"); }
QString AppStringsRu::addFolder() const { return utf8("Добавить папку"); }
QString AppStringsRu::remove() const { return utf8("Убрать из списка"); }
QString AppStringsRu::emptyFolders() const { return utf8("Добавьте хотя бы одну папку для сканирования"); }
QString AppStringsRu::folderPathHint() const { return utf8("Введите или вставьте путь"); }
QString AppStringsRu::searchMode() const { return utf8("Режим поиска"); }
QString AppStringsRu::modeExact() const { return utf8("Точные дубликаты"); }
QString AppStringsRu::modeImages() const { return utf8("Похожие изображения"); }
QString AppStringsRu::modeMusic() const { return utf8("Похожая музыка"); }
QString AppStringsRu::modeSound() const { return utf8("Похожий звук"); }
QString AppStringsRu::modeVideos() const { return utf8("Похожие видео"); }
QString AppStringsRu::videoMinSizeLabel() const { return utf8("Игнорировать видео меньше"); }
// The 12 frames and the list of formats are typed into the text, not passed in, so they have to be
// updated by hand when the video reading changes.
QString AppStringsRu::videoHint() const { return utf8("Берёт 12 кадров из каждого видео (FFmpeg, в отдельном изолированном процессе): MP4, MKV, WEBM, AVI, MOV, WMV и другие."); }
QString AppStringsRu::videoDurationLabel(std::optional<int> percent) const {
  // The test asks whether a percent is present, not whether it is nonzero. A value of 10 gives "±
  // 10 %", a value of 0 still gives a tolerance of 0, and only an empty optional says that
  // duration is ignored.
  return percent ? fill(locale(), "± %1 %", *percent) : utf8("Не учитывать длительность");
}
// This text and the next begin in lower case because they are worded as short remarks, not as
// sentences. The number stands after a colon, so no noun has to agree with it.
QString AppStringsRu::videosUnreadable(std::int64_t files) const { return fill(locale(), "не удалось прочитать: %1", files); }
QString AppStringsRu::videosTooUniform(std::int64_t files) const { return fill(locale(), "слишком однородные для сравнения: %1", files); }
QString AppStringsRu::scanButton() const { return utf8("Найти дубликаты"); }
QString AppStringsRu::stopButton() const { return utf8("Остановить сканирование"); }
QString AppStringsRu::exactMinSizeLabel() const { return utf8("Пропускать файлы меньше"); }
QString AppStringsRu::imageMinSizeLabel() const { return utf8("Пропускать изображения меньше"); }
// The wording for "any size" goes along with the bytes, so it is minSizeText that decides between
// that phrase and a written size.
QString AppStringsRu::minSizeLabel(std::int64_t bytes) const { return minSizeText(locale(), bytes, "Любой размер"); }
// The value arrives as finished text and is inserted as it is, so any percent sign or rounding is
// up to the caller.
QString AppStringsRu::similarityLabel(const QString& value) const { return fill(locale(), "Сходство: %1", value); }
// The band is picked by bandLabel from the percent; this method adds only the Russian texts. The
// sound label below works the same way, so equal percents give equal labels for images and sound.
QString AppStringsRu::imageSimilarityLabel(int percent) const { return bandLabel(locale(), percent, kBands); }
QString AppStringsRu::soundThresholdLabel(int percent) const { return bandLabel(locale(), percent, kBands); }
QString AppStringsRu::soundHint() const {
  // byDesktop takes the Windows text first and the text for other desktops second. The order must
  // hold, because the two name different decoders and different formats: WMA and the remark about
  // an OGG codec appear only in the Windows text.
  return utf8(byDesktop(
      "Декодирует начало каждого аудиофайла (Windows Media Foundation): MP3, WAV, WMA, M4A, FLAC, а также OGG при "
      "наличии системного кодека.",
      "Декодирует начало каждого аудиофайла (FFmpeg): MP3, WAV, M4A, FLAC, OGG."));
}
QString AppStringsRu::durationLabel() const { return utf8("Длительность должна совпадать"); }
QString AppStringsRu::soundDurationLabel(const QString& choice) const {
  // Three wordings cover the three kinds of choice: automatic, duration ignored, and a fixed
  // number of seconds that goes into %1. The 5% and 3 seconds of the automatic choice are plain
  // text here, so they must be kept equal to the rule the scan really applies.
  return durationChoiceText(choice, "Авто (5% + 3 с)", "Не учитывать длительность", "± %1 с");
}
QString AppStringsRu::matchBy() const { return utf8("Сравнивать по"); }
QString AppStringsRu::matchTitleOnly() const { return utf8("Только название"); }
QString AppStringsRu::matchTitleArtist() const { return utf8("Название + исполнитель"); }
QString AppStringsRu::fuzzyTitle() const { return utf8("Нечёткое сравнение (похожие названия)"); }
QString AppStringsRu::musicToleranceLabel(std::optional<int> seconds) const {
  // An absent value and a number of seconds need different wordings, so both are passed along with
  // the optional and toleranceText chooses. The phrase for ignoring duration matches the one used
  // for sound and video.
  return toleranceText(locale(), seconds, "Не учитывать длительность", "± %1 с");
}
QString AppStringsRu::progressFilesFound(std::int64_t count) const { return fill(locale(), "Найдено файлов: %1", count); }
QString AppStringsRu::progressHashing(std::int64_t done, std::optional<std::int64_t> total) const {
  // The total may not be known yet, so there are two templates. With 40 files done and no total
  // the line reads "Обработано файлов: 40"; with a total of 100 it reads "Обработано файлов: 40 /
  // 100".
  return hashingText(locale(), done, total, "Обработано файлов: %1", "Обработано файлов: %1 / %2");
}
QString AppStringsRu::progressComparing(std::int64_t done, std::int64_t total) const {
  // These numbers count pairs of files, not files, so the total can be far larger than the number
  // of files found: 100 files compared each with each make 4950 pairs.
  return fill(locale(), "Сравнено пар: %1 / %2", done, total);
}
QString AppStringsRu::statsLine(std::int64_t dirs, std::int64_t files) const {
  return fill(locale(), "Папок: %1 · проверено файлов: %2", dirs, files);
}
QString AppStringsRu::skippedTooLarge(std::int64_t files) const { return fill(locale(), "пропущено как слишком большие: %1", files); }
QString AppStringsRu::idleTitle() const { return utf8("Сканирование ещё не выполнялось"); }
// Quotes the caption of the scan button word for word and says that the folders are on the left.
// If scanButton() or the layout changes, this sentence has to change with it.
QString AppStringsRu::idleSubtitle() const { return utf8("Выберите папки слева и нажмите «Найти дубликаты»."); }
QString AppStringsRu::scanningBadge() const { return utf8("сканирование…"); }
QString AppStringsRu::scanningSubtitle(std::int64_t files, std::int64_t dirs) const {
  // After "в" the noun stands in a case that has just a singular and a plural, so two words are
  // enough here instead of three. One folder gives "в 1 папке", while 3 and 5 folders both give "в
  // 3 папках" and "в 5 папках".
  const char* place = russianPlural(dirs) == PluralForm::one ? "папке" : "папках";
  return fill(locale(), "Найдено файлов: %1 в %2 %3", files, dirs, utf8(place));
}
QString AppStringsRu::streamingFooter() const {
  return utf8("Идёт сканирование… новые группы появляются здесь автоматически");
}
QString AppStringsRu::noDuplicatesTitle() const { return utf8("Дубликаты не найдены"); }
QString AppStringsRu::noDuplicatesSubtitle() const { return utf8("Все проверенные файлы уникальны."); }
QString AppStringsRu::scanCancelledTitle() const { return utf8("Сканирование отменено"); }
QString AppStringsRu::scanFailedTitle() const { return utf8("Ошибка сканирования"); }
// Has the same wording as close() further down, but stays a separate text, so either one can be
// reworded without touching the other.
QString AppStringsRu::dismiss() const { return utf8("Закрыть"); }
QString AppStringsRu::resultsSummary(std::int64_t groups, std::int64_t duplicates, const QString& wasted) const {
  // The label form with colons keeps the line correct for any counts. The wasted space comes in as
  // finished text, while the two counts are still raw numbers.
  return fill(locale(), "Групп: %1 · Дубликатов: %2 · Занято впустую: %3", groups, duplicates, wasted);
}
QString AppStringsRu::originalHint() const {
  // Names the oldest file as the original, so it describes only that one rule. keepRuleHint() is
  // the variant that takes the name of the rule as a value.
  return utf8("Самый старый файл в каждой группе отмечается как оригинал и по умолчанию сохраняется.");
}
QString AppStringsRu::selectCopies() const { return utf8("Выбрать копии"); }
QString AppStringsRu::selectAll() const { return utf8("Выбрать все"); }
QString AppStringsRu::deselect() const { return utf8("Снять выбор"); }
QString AppStringsRu::recycleButton(std::int64_t count) const { return fill(locale(), "В корзину (%1)", count); }
QString AppStringsRu::groupFilesLine(std::int64_t count, bool similar, const QString& size) const {
  // The count is used twice: once as the visible number and once inside fileWord to choose the
  // endings. For 3 exact duplicates of 2 MB the line starts with "3 одинаковых файла", followed by
  // the size of one file.
  return fill(locale(), "%1 %2 · по %3", count, fileWord(count, similar), size);
}
QString AppStringsRu::wastedSuffix(const QString& size) const { return fill(locale(), "%1 впустую", size); }
QString AppStringsRu::moveToRecycleTooltip() const { return utf8("Переместить выбранное в корзину"); }
QString AppStringsRu::deletePermanentlyTooltip() const { return utf8("Удалить выбранное безвозвратно"); }
QString AppStringsRu::originalBadge() const { return utf8("оригинал"); }
QString AppStringsRu::viewImage() const { return utf8("Просмотреть изображение"); }
// The wording offers a comparison of frames, not playback; playing the video in the default player
// is what playVideo() below is worded for.
QString AppStringsRu::viewVideo() const { return utf8("Сравнить кадры"); }
QString AppStringsRu::playVideo() const { return utf8("Воспроизвести в проигрывателе по умолчанию"); }
QString AppStringsRu::framesNotRead() const { return utf8("Не удалось прочитать кадры"); }
QString AppStringsRu::listenTooltip() const { return utf8("Прослушать эту копию"); }
QString AppStringsRu::stopPlaybackTooltip() const { return utf8("Остановить воспроизведение"); }
// Uses the same order as soundHint(): the Windows wording, which names Explorer, comes first, and
// the neutral "file manager" second.
QString AppStringsRu::showInExplorer() const { return utf8(byDesktop("Показать в проводнике", "Показать в файловом менеджере")); }
QString AppStringsRu::deleteTitle() const { return utf8("Удалить безвозвратно?"); }
QString AppStringsRu::deleteBody(std::int64_t count) const {
  // This is a full sentence, not a label, so the noun must agree with the number: 2 gives "2
  // файла" and 5 gives "5 файлов". The plain noun is used without an adjective because the
  // selection may come from exact or similar groups.
  return fill(locale(), "Будет безвозвратно удалено %1 %2. Это действие нельзя отменить.", count, fileNoun(count));
}
QString AppStringsRu::cancelAction() const { return utf8("Отмена"); }
QString AppStringsRu::deleteAction() const { return utf8("Удалить"); }
QString AppStringsRu::movedToRecycle(std::int64_t count) const { return fill(locale(), "Перемещено в корзину: %1", count); }
QString AppStringsRu::deletedPermanently(std::int64_t count) const { return fill(locale(), "Удалено безвозвратно: %1", count); }
QString AppStringsRu::partialDeleteFailed(std::int64_t failed, std::int64_t total) const {
  // The failures come first and the whole number of files second: 2 failures among 5 files read
  // "Не удалось удалить: 2 из 5".
  return fill(locale(), "Не удалось удалить: %1 из %2", failed, total);
}
QString AppStringsRu::operationCancelled() const { return utf8("Операция отменена"); }
QString AppStringsRu::recycleFailed() const { return utf8("Не удалось переместить файлы в корзину"); }
QString AppStringsRu::everyCopyTitle() const { return utf8("Удалить все копии?"); }
// The number counts groups that would be left with no copy at all, not the files to be deleted.
// The label form avoids making the whole clause agree with it.
QString AppStringsRu::everyCopyBody(std::int64_t groups) const { return fill(locale(), "Групп, в которых не останется ни одной копии: %1. Всё равно удалить эти файлы?", groups); }
QString AppStringsRu::everyCopyAction() const { return utf8("Удалить всё"); }
// The two texts with counts sum up a finished operation, and the two without counts that follow
// them give the same reasons for a single file. A reworded reason should be changed in both
// places.
QString AppStringsRu::skippedChangedSinceScan(std::int64_t count) const { return fill(locale(), "Пропущено, изменено после сканирования: %1", count); }
QString AppStringsRu::skippedNoVerifiedCopy(std::int64_t count) const { return fill(locale(), "Пропущено, не осталось проверенной копии: %1", count); }
QString AppStringsRu::keptChangedSinceScan() const { return utf8("Изменён после сканирования"); }
QString AppStringsRu::keptNoVerifiedCopy() const { return utf8("Не осталось проверенной копии"); }
// The reason is inserted with arg directly, without the locale, because there is no number to
// format. A single arg call does not look again at what it inserted, so a "%1" inside the reason
// stays as it is.
QString AppStringsRu::keptFailed(const QString& reason) const { return utf8("Не удалено: %1").arg(reason); }
QString AppStringsRu::settingsDamaged(const QString& keptAs) const {
  return utf8("Файл настроек был повреждён, поэтому используются настройки по умолчанию. Повреждённый файл сохранён как %1").arg(keptAs);
}
QString AppStringsRu::viewerTitle(std::int64_t position, std::int64_t count, bool isOriginal) const {
  // Only the word for the original is language dependent here; how position and count are arranged
  // is left to viewerTitleText. The word is the same one as in originalBadge(), so the title and
  // the badge agree.
  return viewerTitleText(locale(), position, count, isOriginal, "оригинал");
}
QString AppStringsRu::toggleInfo() const { return utf8("Показать или скрыть сведения о файле"); }
QString AppStringsRu::close() const { return utf8("Закрыть"); }
QString AppStringsRu::infoFile() const { return utf8("Файл"); }
QString AppStringsRu::infoSize() const { return utf8("Размер"); }
QString AppStringsRu::infoDimensions() const { return utf8("Разрешение"); }
QString AppStringsRu::infoFormat() const { return utf8("Формат"); }
QString AppStringsRu::infoModified() const { return utf8("Изменён"); }
QString AppStringsRu::infoTaken() const { return utf8("Дата съёмки"); }
QString AppStringsRu::infoCamera() const { return utf8("Камера"); }

// Replacing copies with links
QString AppStringsRu::linkButton() const { return utf8("Заменить ссылками"); }
QString AppStringsRu::linkHard() const { return utf8("Жёсткие ссылки"); }
QString AppStringsRu::linkSymbolic() const { return utf8("Символические ссылки"); }
QString AppStringsRu::linkReflink() const { return utf8("Общее хранилище (reflink)"); }
// Refers to the exact search by nearly the same words as modeExact(), so that the user can
// recognise the mode to switch to.
QString AppStringsRu::linkExactOnly() const { return utf8("Ссылками можно заменить только одинаковые файлы: ищите точные дубликаты"); }
QString AppStringsRu::linkTitle() const { return utf8("Заменить ссылками?"); }
// The three link texts share their opening but differ in the consequence the user must know before
// agreeing. Hard links are several names for one file, so an edit through one path shows under the
// others.
QString AppStringsRu::linkBodyHard(std::int64_t count) const { return fill(locale(), "Файлов к замене: %1. Каждый станет жёсткой ссылкой на оставшуюся копию. Все пути сохранятся; правка через любой из них меняет их все.", count); }
// A symbolic link stores a path, not the contents, so the warning here is about moving or deleting
// the remaining copy, not about editing.
QString AppStringsRu::linkBodySymbolic(std::int64_t count) const { return fill(locale(), "Файлов к замене: %1. Каждый станет символической ссылкой на оставшуюся копию. Все пути сохранятся; если эту копию переместить или удалить, ссылки перестанут работать.", count); }
// With a reflink the files share storage only until one is written to, so editing is harmless to
// the others. In exchange the file system has to support it, which is why the text names suitable
// ones.
QString AppStringsRu::linkBodyReflink(std::int64_t count) const { return fill(locale(), "Файлов к замене: %1. Каждый сохранит свой путь и будет делить хранилище с оставшейся копией; последующая правка одного файла не изменит остальные. Нужна btrfs, XFS или похожая файловая система.", count); }
QString AppStringsRu::linkAction() const { return utf8("Заменить"); }
QString AppStringsRu::linkedNotice(std::int64_t count) const { return fill(locale(), "Заменено ссылками: %1", count); }
QString AppStringsRu::linkFailedNotice(std::int64_t count) const { return fill(locale(), "Не удалось заменить ссылками: %1", count); }
QString AppStringsRu::keptNotLinked(const QString& reason) const { return utf8("Не заменено ссылкой: %1").arg(reason); }
// Keep rules, reference folders and exclusions.
QString AppStringsRu::keepOldest() const { return utf8("Оставить самый старый"); }
QString AppStringsRu::keepNewest() const { return utf8("Оставить самый новый"); }
QString AppStringsRu::keepLargest() const { return utf8("Оставить самый большой файл"); }
QString AppStringsRu::keepResolution() const { return utf8("Оставить наибольшее разрешение (изображения, видео)"); }
// Lossless is named beside the bitrate because the rule is worded to cover both; a translation
// that mentions the bitrate alone would promise less.
QString AppStringsRu::keepBitrate() const { return utf8("Оставить наибольший битрейт или без потерь (музыка, звук, видео)"); }
QString AppStringsRu::keepLongest() const { return utf8("Оставить самый длинный (видео, музыка, звук)"); }
QString AppStringsRu::keepShortestPath() const { return utf8("Оставить самый короткий путь"); }
QString AppStringsRu::keepFirstFolder() const { return utf8("Оставить файл из первой папки списка"); }
QString AppStringsRu::keepRuleMenu() const { return utf8("Какую копию оставить"); }
QString AppStringsRu::invertSelection() const { return utf8("Обратить выделение"); }
QString AppStringsRu::referenceFolder() const { return utf8("Эталонная папка: её файлы сохраняются и никогда не удаляются"); }
QString AppStringsRu::keptInReferenceFolder() const { return utf8("В эталонной папке: никогда не удаляется"); }
// Hard links to one file share a single owner and one set of permissions, so linking files that
// differ in these would lose the difference. The text gives that as the reason why the file was
// left alone.
QString AppStringsRu::keptDifferentOwnerOrPermissions() const { return utf8("Другой владелец или права доступа: не связан"); }
QString AppStringsRu::exclusionsHeader() const { return utf8("Исключить"); }
QString AppStringsRu::exclusionHint() const { return utf8("Шаблон имени/пути, напр. *.tmp"); }
QString AppStringsRu::addExclusion() const { return utf8("Добавить шаблон"); }
QString AppStringsRu::maxSizeLabel() const { return utf8("Наибольший размер файла"); }
// Mirrors minSizeLabel(): the wording for "no limit" is passed along with the bytes, and
// maxSizeText makes the choice.
QString AppStringsRu::maxSizeChoice(std::int64_t bytes) const { return maxSizeText(locale(), bytes, "Без ограничения"); }
// Scan cache
QString AppStringsRu::filesFromCache(std::int64_t files) const { return fill(locale(), "из кэша: %1", files); }
QString AppStringsRu::scanCacheUnavailable() const { return utf8("кэш сканирования недоступен"); }
QString AppStringsRu::scanCacheReplaced() const { return utf8("повреждённый кэш сканирования заменён"); }
QString AppStringsRu::clearScanCache() const { return utf8("Очистить кэш сканирования"); }
// Saved reviews and taking back a move to the trash.
QString AppStringsRu::saveReviewAction() const { return utf8("Сохранить обзор…"); }
QString AppStringsRu::openReviewAction() const { return utf8("Открыть обзор…"); }
QString AppStringsRu::exportCsvAction() const { return utf8("Экспорт в CSV…"); }
// The part in parentheses is the pattern by which a Qt file dialog filters names, so it must stay
// unchanged when the words before it are edited. The CSV filter below follows the same form.
QString AppStringsRu::reviewFileFilter() const { return utf8("Сохранённые обзоры (*.json)"); }
QString AppStringsRu::csvFileFilter() const { return utf8("Файлы CSV (*.csv)"); }
QString AppStringsRu::reviewSaved() const { return utf8("Обзор сохранён"); }
QString AppStringsRu::csvExported() const { return utf8("Список экспортирован"); }
QString AppStringsRu::fileNotSaved(const QString& reason) const { return utf8("Не сохранено: %1").arg(reason); }
QString AppStringsRu::nothingToSave() const { return utf8("Нет результатов для сохранения"); }
QString AppStringsRu::reviewNotOpened(const QString& reason) const { return utf8("Не удалось открыть обзор: %1").arg(reason); }
QString AppStringsRu::reviewMembersChanged(std::int64_t count) const { return fill(locale(), "Изменено после сохранения обзора: %1", count); }
// This text and the two after it keep three outcomes apart for a file of a saved review: gone,
// changed in place, or replaced by a different file.
QString AppStringsRu::keptVanishedSinceReview() const { return utf8("Исчез после сохранения обзора"); }
QString AppStringsRu::keptChangedSinceReview() const { return utf8("Изменён после сохранения обзора"); }
QString AppStringsRu::keptReplacedSinceReview() const { return utf8("Заменён другим файлом после сохранения обзора"); }
// Means taking back something already done, while cancelAction() uses the noun "Отмена" for
// leaving a dialog. The two should not be merged, though they look alike.
QString AppStringsRu::undoAction() const { return utf8("Отменить"); }
QString AppStringsRu::restoredFromTrash(std::int64_t count) const { return fill(locale(), "Возвращено на место: %1", count); }
// A file that cannot go back because its old place is occupied gets its own text, so the user can
// tell this case from the general failure in the next one.
QString AppStringsRu::notRestoredPathTaken(std::int64_t count) const { return fill(locale(), "Не возвращено, место занято: %1", count); }
QString AppStringsRu::notRestored(std::int64_t count) const { return fill(locale(), "Не удалось вернуть: %1", count); }

QString AppStringsRu::originalChosenBy(const QString& rule) const { return utf8("Оригинал, выбран по правилу «%1»").arg(rule); }
QString AppStringsRu::originalInReferenceFolder() const { return utf8("Оригинал: в эталонной папке, сохраняется всегда"); }

QString AppStringsRu::notDuplicates() const { return utf8("Не дубликаты"); }
QString AppStringsRu::notDuplicateFile() const { return utf8("Не дубликат: этот файл"); }
// Quotes the menu entry from hiddenGroupsAction() word for word, so both have to be renamed
// together. Hiding applies to the current results as well, unlike showing again, which
// shownAgainNotice() promises only from the next scan.
QString AppStringsRu::hiddenNotice() const { return utf8("Скрыто в этом и следующих сканированиях; вернуть можно в «Скрытые группы» в меню"); }
QString AppStringsRu::hiddenNotKept() const { return utf8("Не удалось запомнить: файл кеша сканирования недоступен"); }
QString AppStringsRu::hiddenGroupsAction() const { return utf8("Скрытые группы"); }
QString AppStringsRu::hiddenGroupsEmpty() const { return utf8("Ничего не скрыто"); }
QString AppStringsRu::hiddenGroupLine(std::int64_t files, const QString& size) const { return fill(locale(), "Группа · файлов: %1 · %2", files, size); }
QString AppStringsRu::hiddenFileLine(const QString& size) const { return fill(locale(), "Один файл · %1", size); }
QString AppStringsRu::showAgain() const { return utf8("Показывать снова"); }
QString AppStringsRu::shownAgainNotice() const { return utf8("Снова появится со следующего сканирования"); }
QString AppStringsRu::filesView() const { return utf8("Файлы"); }
QString AppStringsRu::foldersView(std::int64_t groups) const { return fill(locale(), "Папки (%1)", groups); }
QString AppStringsRu::identicalFolders(std::int64_t folders, const QString& wasted) const { return fill(locale(), "Одинаковые папки: %1 · лишнее: %2", folders, wasted); }
// Describes a folder whose files are all found in another folder too, which does not make the two
// equal, since the other may hold more. That is why it is worded apart from identicalFolders().
QString AppStringsRu::containedFolder(const QString& wasted) const { return fill(locale(), "Каждый файл есть и в другой папке · лишнее: %1", wasted); }
QString AppStringsRu::folderContents(std::int64_t files, const QString& size) const { return fill(locale(), "Файлов: %1 · %2", files, size); }
QString AppStringsRu::keepThisFolder() const { return utf8("Оставить"); }
// The number stands for the other folders, those that would go to the trash, and does not include
// the one being kept.
QString AppStringsRu::trashOtherFolders(std::int64_t folders) const { return fill(locale(), "Остальные в корзину (%1)", folders); }
QString AppStringsRu::foldersTrashed(std::int64_t folders) const { return fill(locale(), "Папок перемещено в корзину: %1", folders); }
QString AppStringsRu::foldersKept(std::int64_t folders) const { return fill(locale(), "Папок оставлено, так как в них есть другие файлы: %1", folders); }

const AppStrings& appStringsRu() {
  // The object is created on the first call and lives until the program ends, so callers may keep
  // the reference but must not delete it. C++ guarantees that this first creation happens once
  // even when several threads call at the same time.
  static const AppStringsRu strings;
  return strings;
}

// Feedback after acting.
QString AppStringsRu::undoLastTrash() const { return utf8("Отменить последнее перемещение в корзину"); }
QString AppStringsRu::allCopiesDealtWithTitle() const { return utf8("Все копии обработаны"); }
QString AppStringsRu::allCopiesDealtWithSubtitle(std::int64_t files, std::int64_t groups) const { return fill(locale(), "Удалено или заменено ссылками файлов: %1 · Групп: %2", files, groups); }
// The values are used in the reverse of their order in the text: %2, the size, comes first and %1,
// the number of files, last. With 12 files and a limit of "1 МБ" it reads "Не сравнивались файлы
// меньше 1 МБ: 12".
QString AppStringsRu::belowMinSizeNote(std::int64_t files, const QString& size) const { return fill(locale(), "Не сравнивались файлы меньше %2: %1", files, size); }
QString AppStringsRu::includeSmallerFiles() const { return utf8("Включить файлы меньшего размера"); }
// The mode is put in quotation marks in its given form, so a name such as "Похожая музыка" fits
// without being declined.
QString AppStringsRu::otherModeResults(const QString& mode) const { return fill(locale(), "Эти результаты получены в режиме «%1». Запустите поиск заново, чтобы искать в выбранном режиме.", mode); }
QString AppStringsRu::playbackNoOutput() const { return utf8("Воспроизведение невозможно: нет устройства вывода звука"); }
QString AppStringsRu::playbackFailed() const { return utf8("Этот файл нельзя воспроизвести"); }
QString AppStringsRu::scanCacheCleared(const QString& size) const { return fill(locale(), "Кэш сканирования очищен: %1", size); }
// A path that leads nowhere and a path that leads to a file are different mistakes, so this text
// and the next tell the user which one was made.
QString AppStringsRu::folderNotFound() const { return utf8("По этому пути нет папки"); }
QString AppStringsRu::pathNotFolder() const { return utf8("Это файл, а не папка"); }
QString AppStringsRu::chooseFolderTitle() const { return utf8("Выберите папку для поиска"); }
// The rule is quoted as a whole phrase, which lets texts such as keepOldest() fit in without a
// change of ending.
QString AppStringsRu::keepRuleHint(const QString& rule) const { return fill(locale(), "Оригинал каждой группы выбирается по правилу «%1» и по умолчанию сохраняется.", rule); }
