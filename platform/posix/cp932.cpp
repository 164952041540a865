// CP932 through iconv (one converter, opened once).
#include <errno.h>
#include <iconv.h>

#include <cstdint>
#include <cstring>

#include "platform/posix/posix.h"
#include "platform/posix/text_system.h"
#include "platform/raster/text_codec.h"

namespace posix {
namespace {

// Decodes CP932 bytes to code points through one shared iconv converter, and builds UTF-8 strings
// from them with raster::AppendUtf8. DecodeCp932 advances the caller's text and length, which lets
// Cp932ToUtf8 work through input of any length with a fixed chunk of 128.
constexpr char32_t kReplacement = 0xFFFD;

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
    if (room > 64) room = 64;
    char* in = const_cast<char*>(text);
    char* outPtr = reinterpret_cast<char*>(bytes);
    std::size_t outLeft = room * 4;
    std::size_t result = iconv(converter, &in, &length, &outPtr, &outLeft);
    // errno is saved at once, before the later reset call to iconv can change it.
    int error = errno;
    text = in;
    std::size_t got = (room * 4 - outLeft) / 4;
    for (std::size_t i = 0; i < got; ++i) out[produced++] = ReadUtf32Le(bytes + 4 * i);
    if (result != static_cast<std::size_t>(-1)) break;
    // E2BIG only means bytes is full: a capacity of 128 takes two rounds of up to 64 code points.
    if (error == E2BIG) continue;
    // Puts the converter back in its initial state, so the failed input does not affect the next
    // conversion.
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    if (produced == capacity) break;
    out[produced++] = kReplacement;
    // EINVAL: an incomplete character at the end; EILSEQ: skip the bad byte and go on.
    std::size_t skip = error == EINVAL ? length : 1;
    text += skip;
    length -= skip;
  }
  return produced;
}

std::string Cp932ToUtf8(const char* text, int length) {
  std::string out;
  // A null text or a length of 0 or less gives an empty string; the check also keeps a negative
  // length from becoming a huge size_t.
  if (text == nullptr || length <= 0) return out;
  std::size_t left = static_cast<std::size_t>(length);
  char32_t chunk[128];
  while (left > 0) {
    std::size_t got = DecodeCp932(text, left, chunk, 128);
    for (std::size_t i = 0; i < got; ++i) raster::AppendUtf8(out, chunk[i]);
    if (got == 0) break;
  }
  return out;
}

}  // namespace posix
