#pragma once
// Whole numbers stored as text in the settings. Pure function; any thread.
#include <QString>

#include <cstdint>
#include <optional>

// An optional sign followed by ASCII digits, within 64 bits; anything else
// (spaces, fractions, exponents, empty text) gives nothing.
std::optional<std::int64_t> parseDecimal(const QString& text);
