/*
 * Builds the whole table in one string, a header line and then a row per member. Only the path
 * goes through field(), as the other columns cannot hold a comma or a quote.
 */
#include "app/src/logic/review/review_csv.h"

#include "core/src/platform/native_path.h"

namespace {

std::string field(const std::string& text) {
  // A leading =, +, - or @ starts a formula in spreadsheets: an apostrophe
  // keeps the cell text.
  std::string value = !text.empty() && std::string("=+-@").find(text.front()) != std::string::npos ? "'" + text : text;
  // Tested after the apostrophe is added, so =a,b becomes "'=a,b" with the apostrophe inside the
  // quotes.
  if (value.find_first_of(",\"\r\n") == std::string::npos) return value;
  std::string quoted = "\"";
  for (const char c : value) {
    // A quote within the text is doubled: a"b becomes "a""b".
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace

std::string reviewCsv(const QList<DuplicateGroup>& groups, const QSet<QString>& ticked) {
  std::string csv = "group,path,size,modified,original,ticked\r\n";
  for (qsizetype g = 0; g < groups.size(); ++g) {
    for (const DuplicateFile& file : groups[g].files) {
      csv += std::to_string(g + 1) + ',' + field(displayPath(file.path).toStdString()) + ',' +
             std::to_string(file.size) + ',' + file.modified.toUTC().toString(Qt::ISODate).toStdString() + ',' +
             (file.isOriginal ? "yes" : "no") + ',' + (ticked.contains(file.path) ? "yes" : "no") + "\r\n";
    }
  }
  return csv;
}
