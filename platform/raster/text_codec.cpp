// UTF-8 by hand.
#include "platform/raster/text_codec.h"

#include <cstdint>
#include <cstring>

namespace raster {
namespace {

// Decoding turns each well-formed sequence into one code point and each malformed piece into one
// U+FFFD, and encoding makes the same substitution for surrogates and values above 0x10FFFF. No
// state survives a call, so a sequence cut short by the end of the input becomes U+FFFD at once.
constexpr char32_t kReplacement = 0xFFFD;

}  // namespace

std::size_t DecodeUtf8(const char*& text, std::size_t& length, char32_t* out,
                       std::size_t capacity) {
  std::size_t produced = 0;
  auto p = reinterpret_cast<const unsigned char*>(text);
  while (length > 0 && produced < capacity) {
    unsigned char lead = p[0];
    std::size_t need = 0;
    char32_t cp = lead;
    char32_t minimum = 0;
    if (lead >= 0xC2 && lead < 0xE0) {
      need = 1, cp = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead < 0xF0) {
      need = 2, cp = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead < 0xF5) {
      need = 3, cp = lead & 0x07, minimum = 0x10000;
    } else if (lead >= 0x80) {
      need = 4;  // a stray continuation or an invalid lead byte
    }
    // The lead byte is consumed even when it is invalid, so every pass shortens the input and the
    // loop ends.
    std::size_t used = 1;
    // Stops before a byte that is no continuation, leaving it to start the next sequence: E3 81 41
    // gives U+FFFD for two bytes, then 'A'.
    while (need < 4 && used <= need && used < length && (p[used] & 0xC0) == 0x80) {
      cp = (cp << 6) | (p[used] & 0x3F);
      ++used;
    }
    // The minimum rejects overlong forms: E0 80 80 decodes to 0, below 0x800.
    bool ok = need < 4 && used == need + 1 && cp >= minimum && cp <= 0x10FFFF &&
              !(cp >= 0xD800 && cp < 0xE000);
    out[produced++] = ok ? cp : kReplacement;
    p += used;
    length -= used;
  }
  text = reinterpret_cast<const char*>(p);
  return produced;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) cp = kReplacement;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace raster
