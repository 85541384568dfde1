#pragma once
// Integers as the bytes a file format stores them in, for tests that build
// hostile or minimal files by hand.
#include <QtEndian>

#include <string>

inline std::string be16(quint16 value) {
  std::string out(2, '\0');
  qToBigEndian<quint16>(value, out.data());
  return out;
}

inline std::string be32(quint32 value) {
  std::string out(4, '\0');
  qToBigEndian<quint32>(value, out.data());
  return out;
}

inline std::string le32(quint32 value) {
  std::string out(4, '\0');
  qToLittleEndian<quint32>(value, out.data());
  return out;
}
