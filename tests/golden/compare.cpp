// Byte, text and picture comparisons of golden outputs.
#include "tests/golden/compare.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "platform/raster/bmp_decode.h"
#include "platform/script/script_output.h"

namespace golden {
namespace fs = std::filesystem;

namespace {

// Counts differing lines, not lines looked at, so a late difference in a long text is still
// reported.
constexpr std::size_t kShownLines = 5;
constexpr std::size_t kShownColumns = 100;
// Differing pixels stand out in magenta over the expected picture at a quarter of its light.
constexpr std::uint32_t kDiffColour = 0xFF00FF;

// Binary mode keeps the line ends as they are on disk. An empty file is a success with an empty
// string; false means the file could not be opened.
bool ReadWhole(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// getline drops the newline, so "a" and "a\n" both give the one line "a". TextReport relies on
// this to recognise texts that differ only at the end.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

// When one string is the start of the other, the result is the shorter one's length, so it can be
// one past the last character. Callers must not index with it unchecked.
std::size_t FirstDifference(const std::string& a, const std::string& b) {
  std::size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  return at;
}

// A long line (a dump is one) is shown from a little before the column where it differs.
std::string Clip(const std::string& line, std::size_t column) {
  // Column 180 gives a start of 130, so columns 130 to 229 are shown with the difference in the
  // middle; up to column 50 the line is shown from its start. The column never exceeds the line's
  // length here, which keeps substr from throwing.
  std::size_t from = column > kShownColumns / 2 ? column - kShownColumns / 2 : 0;
  std::string shown = line.substr(from, kShownColumns);
  if (from > 0) shown = "..." + shown;
  if (from + kShownColumns < line.size()) shown += "...";
  return shown;
}

std::string TextReport(const std::string& expected, const std::string& actual) {
  const std::vector<std::string> want = Lines(expected);
  const std::vector<std::string> got = Lines(actual);
  std::ostringstream out;
  if (want.size() != got.size())
    out << "  " << want.size() << " lines expected, " << got.size() << " written\n";
  std::size_t shown = 0;
  for (std::size_t i = 0; i < std::max(want.size(), got.size()) && shown < kShownLines; ++i) {
    const std::string w = i < want.size() ? want[i] : "";
    const std::string g = i < got.size() ? got[i] : "";
    // A missing line is held as an empty string, so the index checks are needed: without them an
    // extra blank line at the end would pass as equal.
    if (w == g && i < want.size() && i < got.size()) continue;
    const std::size_t column = FirstDifference(w, g);
    out << "  line " << i + 1 << ", column " << column + 1 << ":\n";
    out << "    expected " << (i < want.size() ? Clip(w, column) : "(no line)") << "\n";
    out << "    actual   " << (i < got.size() ? Clip(g, column) : "(no line)") << "\n";
    ++shown;
  }
  // Reached with differing bytes but equal lines, as when just one of the files ends in a newline.
  if (shown == 0) out << "  the lines agree; the line ends differ\n";
  return out.str();
}

std::string Hex(const std::string& bytes, std::size_t from) {
  std::ostringstream out;
  // Room for a space, two hex digits and the terminating zero. The cast to unsigned char below
  // keeps a byte such as 0xff from being widened to a negative int and printed as ffffffff.
  char byte[4];
  for (std::size_t i = from; i < bytes.size() && i < from + 16; ++i) {
    std::snprintf(byte, sizeof byte, " %02x", static_cast<unsigned char>(bytes[i]));
    out << byte;
  }
  return out.str();
}

std::string BinaryReport(const std::string& expected, const std::string& actual) {
  const std::size_t at = FirstDifference(expected, actual);
  std::ostringstream out;
  out << "  " << expected.size() << " bytes expected, " << actual.size()
      << " written; the first difference at byte " << at << "\n";
  // Rounds down to a multiple of 16, so a difference at byte 37 shows the row from 32 on both
  // sides. A row past the end of the shorter file prints as empty.
  const std::size_t row = at & ~std::size_t{15};
  out << "    expected @" << row << ":" << Hex(expected, row) << "\n";
  out << "    actual   @" << row << ":" << Hex(actual, row) << "\n";
  return out.str();
}

bool Decode(const std::string& bytes, raster::DecodedImage& out) {
  return raster::DecodeBmp(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), &out);
}

std::string PictureReport(const std::string& expected, const std::string& actual,
                          const std::string& diffPath) {
  raster::DecodedImage want;
  raster::DecodedImage got;
  // A picture that cannot be decoded, on either side, is still reported by its bytes.
  if (!Decode(expected, want) || !Decode(actual, got)) return BinaryReport(expected, actual);
  std::ostringstream out;
  // Pixels are compared by one shared index, which only means the same place when both sizes
  // agree.
  if (want.width != got.width || want.height != got.height) {
    out << "  the picture is " << got.width << "x" << got.height << ", expected " << want.width
        << "x" << want.height << "\n";
    return out.str();
  }
  std::vector<std::uint32_t> diff(want.pixels.size());
  long count = 0;
  // The box starts inside out, so the first differing pixel sets all four edges.
  int left = want.width, top = want.height, right = -1, bottom = -1;
  for (int y = 0; y < want.height; ++y) {
    for (int x = 0; x < want.width; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * want.width + x;
      // The shift runs over the whole word, so low bits of one channel slip into the next; the
      // mask removes them. White, 0xFFFFFF, becomes 0x3FFFFF and then 0x3F3F3F.
      diff[i] = ((want.pixels[i] >> 2) & 0x3F3F3F);
      if (want.pixels[i] == got.pixels[i]) continue;
      diff[i] = kDiffColour;
      ++count;
      left = std::min(left, x);
      top = std::min(top, y);
      right = std::max(right, x);
      bottom = std::max(bottom, y);
    }
  }
  // Headers or row padding can differ while the decoded pixels match. No difference image is
  // written then.
  if (count == 0) {
    out << "  the pixels agree, the file's bytes do not:\n" << BinaryReport(expected, actual);
    return out.str();
  }
  out << "  " << count << " pixels differ, within x " << left << ".." << right << ", y " << top
      << ".." << bottom << " (" << right - left + 1 << "x" << bottom - top + 1 << ")\n";
  if (script::WriteBmp24(diffPath, want.width, want.height, diff.data()))
    out << "  difference: " << diffPath << "\n";
  return out.str();
}

// One zero byte is enough to have a file reported as binary.
bool IsText(const std::string& bytes) { return bytes.find('\0') == std::string::npos; }

}  // namespace

std::string Tagged(const std::string& file, const std::string& tag) {
  const std::size_t dot = file.rfind('.');
  // A name without a dot, or with only a leading one, has no extension to keep, so the tag goes at
  // the end.
  if (dot == std::string::npos || dot == 0) return file + tag;
  return file.substr(0, dot) + tag + file.substr(dot);
}

Comparison CompareFiles(const std::string& expected, const std::string& actual,
                        const std::string& keepDir, const std::string& label) {
  std::string want;
  std::string got;
  if (!ReadWhole(expected, want)) return {false, "  no expected file " + expected + "\n"};
  if (!ReadWhole(actual, got)) return {false, "  the run wrote no " + label + "\n"};
  if (want == got) return {true, ""};

  const std::string kept = keepDir + "/" + Tagged(label, ".actual");
  std::error_code ignored;
  // A failed copy is let pass, so the comparison still returns its report.
  fs::copy_file(actual, kept, fs::copy_options::overwrite_existing, ignored);
  std::string report = "  expected: " + expected + "\n  actual:   " + kept + "\n";
  // The label decides, since the actual path need not carry the extension.
  if (fs::path(label).extension() == ".bmp")
    report += PictureReport(want, got, keepDir + "/" + Tagged(label, ".diff"));
  else if (IsText(want) && IsText(got))
    report += TextReport(want, got);
  else
    report += BinaryReport(want, got);
  return {false, report};
}

}  // namespace golden
