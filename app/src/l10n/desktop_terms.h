#pragma once
// The desktop whose words the texts use for the place deleted files go to and
// for the program that shows folders: Windows has a "Recycle Bin" and
// "Explorer", freedesktop systems (Linux) a "Trash" and a "file manager". The
// choice is made here, once for the build; every language picks its words
// through byDesktop.
namespace l10n {

enum class Desktop { windows, freedesktop };

#ifdef _WIN32
inline constexpr Desktop kDesktop = Desktop::windows;
#else
inline constexpr Desktop kDesktop = Desktop::freedesktop;
#endif

// The Windows words on Windows, the freedesktop words everywhere else;
// literals or built texts alike.
template <typename Text>
constexpr Text byDesktop(Text windows, Text freedesktop) {
  return kDesktop == Desktop::windows ? windows : freedesktop;
}

}  // namespace l10n
