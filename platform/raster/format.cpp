// lstrlenA, wsprintfA and wvsprintfA: wsprintf's own conversions (%d %i %u %x %X %s %c %%),
// flags '-' '0' '#', width and precision, at most 1024 bytes with the terminator.
#include <cstdarg>
#include <cstdint>
#include <cstring>

#include "platform/platform.h"

namespace {

// The length of text, reading at most limit bytes (a precision may cut an unterminated text).
int BoundedLength(const char* text, int limit) {
  int length = 0;
  while (length < limit && text[length] != '\0') ++length;
  return length;
}

constexpr int kLimit = 1024;  // wsprintf's buffer limit, terminator included

// Put drops whatever would push length past kLimit - 1, so one byte is left for the terminator
// that Format writes at the end. The struct doesn't know the real size of buffer: the caller must
// provide room for the text, up to 1024 bytes.
struct Output {
  char* buffer;
  int length = 0;
  void Put(char c) {
    if (length < kLimit - 1) buffer[length++] = c;
  }
  void Repeat(char c, int count) {
    for (int i = 0; i < count; ++i) Put(c);
  }
};

// A precision of -1 means none was given, which differs from 0: PutNumber pads with zeros only
// when it is negative, and "%.0s" prints no text.
struct Conversion {
  bool left = false;
  bool zero = false;
  bool alternate = false;
  int width = 0;
  int precision = -1;
};

// Leaves p on the first character that is not a digit. Without digits it returns 0, so "%.s" has
// precision 0. The check before multiplying keeps value at or below 1023 * 10 + 9 = 10239, so a
// long run of digits cannot overflow.
int ReadNumber(const char*& p) {
  int value = 0;
  while (*p >= '0' && *p <= '9') {
    if (value < kLimit) value = value * 10 + (*p - '0');  // anything larger pads past the limit
    ++p;
  }
  return value;
}

// Digits of magnitude in the given base, most significant first; returns their count.
int Digits(std::uint32_t magnitude, unsigned base, bool upper, char (&out)[16]) {
  const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  char reversed[16];
  int n = 0;
  // The body runs once even for 0, which gives the single digit "0". 32 bits need at most 10
  // decimal digits, so 16 places are enough.
  do {
    reversed[n++] = digits[magnitude % base];
    magnitude /= base;
  } while (magnitude != 0);
  for (int i = 0; i < n; ++i) out[i] = reversed[n - 1 - i];
  return n;
}

void PutNumber(Output& out, const Conversion& conv, std::uint32_t magnitude, bool negative,
               unsigned base, bool upper) {
  char digits[16];
  int count = Digits(magnitude, base, upper, digits);
  // A precision of zero prints nothing for zero, as in C.
  if (conv.precision == 0 && magnitude == 0) count = 0;
  // For "%6.3d" with -5, count is 1, zeros 2, body 4 and pad 2, which prints "  -005".
  int zeros = conv.precision > count ? conv.precision - count : 0;
  const char* prefix = negative                                         ? "-"
                       : conv.alternate && base == 16 && magnitude != 0 ? (upper ? "0X" : "0x")
                                                                        : "";
  int prefixLength = static_cast<int>(std::strlen(prefix));
  int body = prefixLength + zeros + count;
  int pad = conv.width > body ? conv.width - body : 0;
  // Zero padding goes after the prefix and space padding before it: "%05d" with -42 prints
  // "-0042". A '-' flag or a precision turns zero padding off.
  bool zeroPad = conv.zero && !conv.left && conv.precision < 0;
  if (!conv.left && !zeroPad) out.Repeat(' ', pad);
  for (int i = 0; i < prefixLength; ++i) out.Put(prefix[i]);
  if (zeroPad) out.Repeat('0', pad);
  out.Repeat('0', zeros);
  for (int i = 0; i < count; ++i) out.Put(digits[i]);
  if (conv.left) out.Repeat(' ', pad);
}

// Pads with spaces only; the '0' flag has no effect on %s and %c.
void PutText(Output& out, const Conversion& conv, const char* text, int length) {
  int pad = conv.width > length ? conv.width - length : 0;
  if (!conv.left) out.Repeat(' ', pad);
  for (int i = 0; i < length; ++i) out.Put(text[i]);
  if (conv.left) out.Repeat(' ', pad);
}

int Format(char* buffer, const char* format, va_list args) {
  Output out{buffer};
  for (const char* p = format; *p != '\0'; ++p) {
    if (*p != '%') {
      out.Put(*p);
      continue;
    }
    ++p;
    Conversion conv;
    // Flags may come in any order and repeat. Leading zeros are taken here, so "%08x" reaches
    // ReadNumber at the 8.
    for (;; ++p) {
      if (*p == '-') {
        conv.left = true;
      } else if (*p == '0') {
        conv.zero = true;
      } else if (*p == '#') {
        conv.alternate = true;
      } else {
        break;
      }
    }
    conv.width = ReadNumber(p);
    if (*p == '.') {
      ++p;
      conv.precision = ReadNumber(p);
    }
    while (*p == 'l' || *p == 'h') ++p;
    switch (*p) {
      case '\0':
        // Stepping back lets the loop's own ++p land on the terminator again; otherwise the scan
        // would run past the end of format.
        --p;  // a lone '%' at the end prints nothing
        break;
      case 'd':
      case 'i': {
        int value = va_arg(args, int);
        // Negating as unsigned keeps the lowest int defined: -2147483648 gives 2147483648.
        std::uint32_t magnitude =
            value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
        PutNumber(out, conv, magnitude, value < 0, 10, false);
        break;
      }
      case 'u':
        PutNumber(out, conv, va_arg(args, unsigned), false, 10, false);
        break;
      case 'x':
      case 'X':
        PutNumber(out, conv, va_arg(args, unsigned), false, 16, *p == 'X');
        break;
      case 's': {
        const char* text = va_arg(args, const char*);
        if (text == nullptr) text = "(null)";
        int length = conv.precision >= 0 ? BoundedLength(text, conv.precision)
                                         : static_cast<int>(std::strlen(text));
        PutText(out, conv, text, length);
        break;
      }
      case 'c': {
        char c = static_cast<char>(va_arg(args, int));
        PutText(out, conv, &c, 1);
        break;
      }
      default:
        // No argument is taken here, so the next conversion reads the one that follows the last
        // used.
        out.Put(*p);  // '%%', and any conversion wsprintf does not know, print the character
        break;
    }
  }
  buffer[out.length] = '\0';
  return out.length;
}

}  // namespace

namespace plat {

int lstrlenA(LPCSTR text) { return text == nullptr ? 0 : static_cast<int>(std::strlen(text)); }

int wvsprintfA(LPSTR buffer, LPCSTR format, va_list args) {
  if (buffer == nullptr) return 0;
  if (format == nullptr) {
    buffer[0] = '\0';
    return 0;
  }
  return Format(buffer, format, args);
}

// Goes through wvsprintfA, so a null buffer or format is handled in one place.
int wsprintfA(LPSTR buffer, LPCSTR format, ...) {
  va_list args;
  va_start(args, format);
  int length = wvsprintfA(buffer, format, args);
  va_end(args);
  return length;
}

}  // namespace plat
