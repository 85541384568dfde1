#pragma once
// Which files the audio modes look at. Pure; any thread.
#include <QString>

// True for the song extensions both audio modes scan (".mp3", ".flac", ".ogg",
// ".oga", ".m4a", ".mp4", ".wav", ".wma", ".ape"), by extensionOf(path), so
// letter case does not matter and the dot is searched in the whole path.
bool isAudioFile(const QString& path);
