// Expected draw logs of the three scenes.
#include "tests/replay/expected_draw.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace replay_test {
namespace {

// Builds one log line for a copy into the back buffer: destination, size, sheet, source corner,
// raster operation. ExpectDrawLog compares lines as whole strings, so the spacing, the field order
// and the "bitmap\" prefix must match the log exactly.
std::string Blit(int x, int y, int w, int h, const std::string& sheet, int sx, int sy,
                 const char* rop = "SRCCOPY") {
  return "blit back " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(w) +
         " " + std::to_string(h) + " bitmap\\" + sheet + " " + std::to_string(sx) + " " +
         std::to_string(sy) + " " + rop;
}

std::string Text(int x, int y, const std::string& text) {
  return "text back " + std::to_string(x) + " " + std::to_string(y) + " " + text;
}

// Stands last in the title, play and clear frames: one copy of the whole 678 by 416 back buffer to
// the window.
const char* const kPresent = "blit window 0 0 678 416 back 0 0 SRCCOPY";

// A missing key is recorded as a failure and read as 0, so the rest of the expected frame is still
// built. A value that is not a number makes std::stoi throw.
int Field(const Json& dump, const std::string& key) {
  auto found = dump.find(key);
  if (found == dump.end()) {
    ADD_FAILURE() << "dump has no " << key;
    return 0;
  }
  return std::stoi(found->second);
}

// Frame A for phases 1..19 of the 40-frame cycle.
bool PhaseA(const Json& dump) {
  // Phase 0 does not count as frame A: a frameCount of 40 gives 0 and frame B, 41 to 59 give frame
  // A, and 60 gives B again.
  unsigned p = static_cast<unsigned>(std::stoul(dump.at("frameCount"))) % 40;
  return p >= 1 && p <= 19;
}

void Background(std::vector<std::string>& out) {
  out.push_back(Blit(0, 0, 678, 416, "background.bmp", 0, 0));
  out.push_back(Blit(40, 40, 336, 336, "waku.bmp", 0, 0));
}

void Tiles(std::vector<std::string>& out, const Json& dump, bool withGap) {
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      // The board is stored row by row, and the tile number picks an 80-pixel column of the sheet.
      // With board.6 = 9, row 1 and column 2 get a copy to (208, 128) from source x 720.
      int tile = Field(dump, "board." + std::to_string(row * 4 + col));
      // Tile 15 is the gap. The play frame leaves it out, so the background shows there, while the
      // title draws it like the others.
      if (tile == 15 && !withGap) continue;
      out.push_back(Blit(48 + 80 * col, 48 + 80 * row, 80, 80, "number.bmp", 80 * tile, 0));
    }
  }
}

void Digits(std::vector<std::string>& out, int x, int y, const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    int d = text[i] - '0';
    int slot = x + 12 * static_cast<int>(i);
    // Two copies per digit, in this order: SRCAND first cuts the glyph's shape out of the
    // background, then SRCPAINT adds its colours. The text must hold only decimal digits, since
    // each character is turned directly into a sheet column.
    out.push_back(Blit(slot, y, 12, 14, "tip.bmp", 12 * d, 8, "SRCAND"));
    out.push_back(Blit(slot, y, 12, 14, "tip.bmp", 12 * d, 22, "SRCPAINT"));
  }
}

std::string ThreeDigits(int value) {
  std::string text = std::to_string(value);
  return text.size() < 3 ? std::string(3 - text.size(), '0') + text : text;
}

// A time of the panel: at least three digits, the last in the slot where the third of three
// stands, more growing leftwards but never left of leftmost; over five digits shown as 99999.
void Seconds(std::vector<std::string>& out, int y, const std::string& value, int leftmost) {
  // Parsed as long long and capped before the narrowing to int, so a time too large for an int
  // becomes 99999 instead of throwing.
  const std::string text = ThreeDigits(static_cast<int>(std::min(std::stoll(value), 99999LL)));
  // Three digits start at 458 and five at 434, both ending in the slot at 482. With leftmost 440,
  // five digits start at 440 instead, and the last one moves to 488.
  Digits(out, std::max(494 - 12 * static_cast<int>(text.size()), leftmost), y, text);
}

}  // namespace

std::vector<std::string> ExpectedTitleFrame(const Json& dump) {
  std::vector<std::string> out;
  Background(out);
  out.push_back(Blit(440, 24, 160, 40, "bitmap.bmp", 0, 20));
  int frameY = PhaseA(dump) ? 0 : 48;
  out.push_back(Blit(380, 20, 48, 48, "tobbles.bmp", 0, frameY));
  out.push_back(Blit(620, 20, 48, 48, "quends.bmp", 0, frameY));
  Tiles(out, dump, true);
  out.push_back(Text(458, 100, "***遊び方***"));
  out.push_back(Text(428, 130, "矢印キー：移動"));
  out.push_back(Text(428, 150, "Ａボタン　：動かす"));
  out.push_back(Text(428, 170, "　　　　  　 （スタート）"));
  out.push_back(Text(428, 190, "Ｈボタン　：ヒント"));
  out.push_back(Text(428, 210, "Ｚボタン　：一手戻す"));
  out.push_back(Text(428, 230, "ＥＳＣ　　  ：終了　"));
  out.push_back(Text(428, 250, "Ｄボタン　：Ranking初期化"));
  out.push_back(Text(428, 280, "←のように並べ直しなさい"));
  out.push_back(kPresent);
  return out;
}

std::vector<std::string> ExpectedPlayFrame(const Json& dump) {
  std::vector<std::string> out;
  Background(out);
  Tiles(out, dump, false);
  unsigned p = static_cast<unsigned>(std::stoul(dump.at("frameCount"))) % 40;
  int x = Field(dump, "cursor.x");
  int y = Field(dump, "cursor.y");
  // The cursor shows in phases 1 to 29 and is hidden in 30 to 39 and 0, unless a running hint mark
  // keeps it visible throughout.
  if ((p >= 1 && p <= 29) || Field(dump, "hintMark") > 0) {
    out.push_back(Blit(x, y, 80, 80, "mark.bmp", 80, 0, "SRCAND"));
    out.push_back(Blit(x, y, 80, 80, "mark.bmp", 0, 0, "SRCPAINT"));
  }
  int frameOffset = PhaseA(dump) ? 0 : 48;
  int walkerX = Field(dump, "mascot.walkerX");
  // The walker's row and the animation phase add up to the source y: row 2 gives 96 in frame A and
  // 144 in frame B.
  out.push_back(Blit(walkerX, Field(dump, "mascot.walkerY"), 48, 48, "tobbles.bmp", 0,
                     48 * Field(dump, "mascot.walkerRow") + frameOffset));
  out.push_back(Blit(620, 20, 48, 48, "quends.bmp", 0, frameOffset));
  out.push_back(
      Blit(walkerX - 10, 0, 20, 20, "bitmap.bmp", 20 * Field(dump, "mascot.walkerIcon"), 0));
  out.push_back(Blit(610, 0, 20, 20, "bitmap.bmp", 20 * Field(dump, "mascot.watcherIcon"), 0));
  out.push_back(Text(428, 100, "***経過時間***"));
  out.push_back(Text(428, 120, "　　　　" + std::to_string(Field(dump, "elapsedSeconds")) + "秒"));
  out.push_back(Text(428, 140, "　　　　" + std::to_string(Field(dump, "moves")) + "手"));
  out.push_back(Text(428, 170, "Ｓボタン：タイトル"));
  out.push_back(Text(428, 190, "ＥＳＣ    ：終了　"));
  out.push_back(Text(428, 210, "Ｈボタン：ヒント"));
  out.push_back(Text(428, 230, "Ｚボタン：一手戻す"));
  out.push_back(kPresent);
  return out;
}

std::vector<std::string> ExpectedStartFrame(const Json& dump) {
  // The dump is taken after the tick, when the board is already shuffled. Only the board is put
  // back in order in the copy, so both halves share the same frameCount and hence the same
  // animation phase.
  Json before = dump;
  for (int i = 0; i < 16; ++i) before["board." + std::to_string(i)] = std::to_string(i);
  std::vector<std::string> out = ExpectedTitleFrame(before);
  out.pop_back();  // the title's drawing is not presented on its own
  for (const std::string& line : ExpectedPlayFrame(dump)) out.push_back(line);
  return out;
}

std::vector<std::string> ExpectedRankingPanel(const Json& dump) {
  std::vector<std::string> out;
  out.push_back(Blit(408, 70, 36, 13, "tip.bmp", 0, 97));
  out.push_back(Blit(455, 70, 40, 13, "tip.bmp", 0, 110));
  out.push_back(Blit(508, 70, 37, 13, "tip.bmp", 40, 109));
  out.push_back(Blit(428, 300, 200, 80, "clear.bmp", 0, 0));
  for (int r = 0; r < 5; ++r) {
    int y = 100 + 30 * r;
    std::string place = "ranking." + std::to_string(r);
    Digits(out, 418, y, std::to_string(r + 1));
    Seconds(out, y, dump.at(place + ".seconds"), 434);
    out.push_back(Text(508, y, dump.at(place + ".dateText")));
  }
  out.push_back(Blit(418, 250, 18, 15, "tip.bmp", 72, 84));
  int latest = Field(dump, "latestRankIndex");
  // Places 0 to 4 put the marker beside their table row; 5 puts it at y 251, beside the extra line
  // under the table. Only then is the elapsed time drawn separately.
  out.push_back(Blit(383, 101 + 30 * latest, 27, 13, "tip.bmp", 45, 84));
  if (latest == 5) Seconds(out, 250, dump.at("elapsedSeconds"), 440);
  const std::string moves = std::to_string(Field(dump, "moves")) + "手";
  const int par = Field(dump, "par");
  // The shortest solution is added only when par is positive: 80 moves with par 62 give
  // "80手（最短62手）".
  out.push_back(Text(508, 248, par > 0 ? moves + "（最短" + std::to_string(par) + "手）" : moves));
  if (Field(dump, "hintUsed")) out.push_back(Text(575, 280, "ヒント使用"));
  return out;
}

std::vector<std::string> ExpectedClearFrame(const Json& dump) {
  std::vector<std::string> out;
  Background(out);
  out.push_back(Blit(48, 48, 320, 320, "piece.bmp", 0, 0));
  bool a = PhaseA(dump);
  int frameY = a ? 0 : 48;
  out.push_back(Blit(450, 10, 48, 48, "tobbles.bmp", 0, frameY));
  out.push_back(Blit(580, 10, 48, 48, "quends.bmp", 0, frameY));
  // The icon changes sides with the phase: at 430 it touches the left edge of the sprite at 450,
  // at 498 its right edge. The second pair does the same around 580.
  out.push_back(Blit(a ? 430 : 498, 0, 20, 20, "bitmap.bmp", a ? 80 : 100, 0));
  out.push_back(Blit(a ? 560 : 628, 0, 20, 20, "bitmap.bmp", a ? 80 : 100, 0));
  for (const std::string& line : ExpectedRankingPanel(dump)) out.push_back(line);
  out.push_back(Text(418, 280, "Ａボタン：タイトル"));
  out.push_back(kPresent);
  return out;
}

void ExpectDrawLog(const std::vector<std::string>& actual, const std::vector<std::string>& expected,
                   const std::string& where) {
  std::size_t n = std::min(actual.size(), expected.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (actual[i] != expected[i]) {
      ADD_FAILURE() << where << ": draw log line " << i + 1 << " is\n  " << actual[i]
                    << "\nexpected\n  " << expected[i];
      // Stops at the first difference, because one line too many or too few would make the
      // following ones differ as well.
      return;
    }
  }
  // Reached only when the shared part is equal. As n is the shorter length, entry n of the longer
  // log is the first line without a partner.
  if (actual.size() != expected.size()) {
    ADD_FAILURE() << where << ": draw log has " << actual.size() << " lines, expected "
                  << expected.size() << (actual.size() > n ? "; first extra: " + actual[n] : "")
                  << (expected.size() > n ? "; first missing: " + expected[n] : "");
  }
}

}  // namespace replay_test
