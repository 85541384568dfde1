#pragma once
// A folder path that a person typed or pasted, as lossless path text
// (native_path.h). Besides plain text it takes what people paste: a file://
// URI (percent-encoded bytes), a leading "~" for the home folder, and the
// escapes that sorvinde-scan prints for names that are not valid UTF-8
// ("\xff", "\n", "\t", "\\"), so any name on disk can be entered exactly.
// Thread-safe: a pure function.
#include <QString>

#include <optional>

// The cleaned absolute path ("." and "//" and a trailing "/" removed), or
// nothing when the text is empty, relative, or a URI of another host or
// scheme. `home` is the lossless home folder. Surrounding white space is
// dropped; a name that truly starts or ends with a space can be typed with
// "\x20".
std::optional<QString> pathFromTypedText(const QString& text, const QString& home);
