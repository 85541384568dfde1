/*
 * Builds the what() text once, at construction, while message() and code() keep the raw parts.
 */
#include "app/src/logic/engines/mf_audio.h"

#include <cstdio>

namespace {

std::string describe(const std::string& message, std::int32_t code) {
  char hex[16];
  // A negative code prints as its 32-bit two's complement: -1 gives ffffffff, at most eight
  // digits.
  std::snprintf(hex, sizeof hex, "%x", static_cast<unsigned>(static_cast<std::uint32_t>(code)));
  return "MfAudioException: " + message + " (hr=0x" + hex + ")";
}

}  // namespace

MfAudioException::MfAudioException(const std::string& message, std::int32_t code)
    : std::runtime_error(describe(message, code)), message_(message), code_(code) {}
