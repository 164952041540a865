// CP932 through iconv (one converter, opened once), UTF-8 by hand.
#include "platform/core/text_codec.h"

#include <errno.h>
#include <iconv.h>

#include <cstdint>
#include <cstring>

#include "platform/core/core.h"

namespace core {
namespace {

// Turns CP932 and UTF-8 bytes into code points, and code points back into UTF-8. Both decoders
// take text and length by reference and move them past the bytes they used, so a caller with a
// small buffer can call again until length is 0. Bad input yields U+FFFD in the output, not an
// error return. Cp932ToUtf8 joins the two halves, decoding in chunks and passing each code point
// to AppendUtf8.
constexpr char32_t kReplacement = 0xFFFD;

// The static is set at the first call and kept even when iconv_open fails, so a failure is not
// retried. Naming UTF-32LE fixes the byte order and keeps a byte order mark out of the output,
// which ReadUtf32Le relies on.
iconv_t Cp932Converter() {
  static iconv_t converter = iconv_open("UTF-32LE", "CP932");
  return converter;
}

char32_t ReadUtf32Le(const unsigned char* p) {
  return static_cast<char32_t>(p[0]) | (static_cast<char32_t>(p[1]) << 8) |
         (static_cast<char32_t>(p[2]) << 16) | (static_cast<char32_t>(p[3]) << 24);
}

}  // namespace

std::size_t DecodeCp932(const char*& text, std::size_t& length, char32_t* out,
                        std::size_t capacity) {
  iconv_t converter = Cp932Converter();
  std::size_t produced = 0;
  while (length > 0 && produced < capacity) {
    if (converter == reinterpret_cast<iconv_t>(-1)) {
      // Without a converter only ASCII is known; everything else shows as unknown.
      auto byte = static_cast<unsigned char>(*text);
      out[produced++] = byte < 0x80 ? byte : kReplacement;
      ++text;
      --length;
      continue;
    }
    unsigned char bytes[64 * 4];
    std::size_t room = capacity - produced;
    // bytes holds 64 code points, so a larger capacity is filled over several rounds.
    if (room > 64) room = 64;
    char* in = const_cast<char*>(text);
    char* outPtr = reinterpret_cast<char*>(bytes);
    std::size_t outLeft = room * 4;
    std::size_t result = iconv(converter, &in, &length, &outPtr, &outLeft);
    int error = errno;
    text = in;
    std::size_t got = (room * 4 - outLeft) / 4;
    for (std::size_t i = 0; i < got; ++i) out[produced++] = ReadUtf32Le(bytes + 4 * i);
    if (result != static_cast<std::size_t>(-1)) break;
    if (error == E2BIG) continue;
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    // With out full, the bad byte stays untaken; the next call meets it first and reports it then.
    if (produced == capacity) break;
    out[produced++] = kReplacement;
    // EINVAL: an incomplete character at the end; EILSEQ: skip the bad byte and go on.
    std::size_t skip = error == EINVAL ? length : 1;
    text += skip;
    length -= skip;
  }
  return produced;
}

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
    std::size_t used = 1;
    // Stops at the first byte that is not a continuation, leaving it to start the next character.
    // E3 81 82 takes cp from 3 to 0xC1 to 0x3042.
    while (need < 4 && used <= need && used < length && (p[used] & 0xC0) == 0x80) {
      cp = (cp << 6) | (p[used] & 0x3F);
      ++used;
    }
    // minimum refuses overlong forms: E0 80 80 decodes to 0, below 0x800, and becomes one U+FFFD
    // for all three bytes. A sequence cut short fails on used.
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
  // Surrogates and values past 0x10FFFF have no valid UTF-8 form.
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

std::string Cp932ToUtf8(const char* text, int length) {
  std::string out;
  if (text == nullptr || length <= 0) return out;
  std::size_t left = static_cast<std::size_t>(length);
  char32_t chunk[128];
  while (left > 0) {
    std::size_t got = DecodeCp932(text, left, chunk, 128);
    for (std::size_t i = 0; i < got; ++i) AppendUtf8(out, chunk[i]);
    if (got == 0) break;
  }
  return out;
}

}  // namespace core
