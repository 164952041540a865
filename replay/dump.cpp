// The dump: every field of the game's records under the names the game uses for them.
#include "replay/dump.h"

#include <cstdio>
#include <cstring>

#include "hint/hint.h"
#include "input/input.h"
#include "platform/posix/posix.h"
#include "platform/script/script.h"
#include "platform/script/script_output.h"
#include "puzzle/board.h"
#include "ranking/ranking_table.h"
#include "scenes/game_state.h"
#include "scenes/mascots.h"

namespace replay {
namespace {

// A JSON string literal; control characters and DEL are escaped, UTF-8 passes as it is.
std::string JsonString(const std::string& utf8) {
  std::string out = "\"";
  // Unsigned, so that UTF-8 bytes from 0x80 up do not turn negative and pass the test for control
  // characters.
  for (unsigned char c : utf8) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7F) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", c);
      out += escape;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

// The date text runs to its terminator, or over the whole field when it has none.
std::string DateText(const RankRecord& record) {
  const void* end = std::memchr(record.dateText, '\0', kDateTextSize);
  int length = end == nullptr ? kDateTextSize
                              : static_cast<int>(static_cast<const char*>(end) - record.dateText);
  // Converted before it is escaped: the second byte of a CP932 character can be 0x5C, which
  // JsonString would take for a backslash.
  return JsonString(posix::Cp932ToUtf8(record.dateText, length));
}

// Gathers an object's members as text, without the braces, which Object adds. A comma goes before
// each member but the first, so none trails.
struct Writer {
  std::string text;
  bool first = true;

  // The name is written unescaped, so it must hold no quote, backslash or control character.
  void Key(const char* name) {
    if (!first) text += ",";
    first = false;
    text += "\"";
    text += name;
    text += "\":";
  }
  void Field(const char* name, long long value) {
    Key(name);
    text += std::to_string(value);
  }
  // The json must already be a complete value, since it goes in unquoted and unchecked.
  void Raw(const char* name, const std::string& json) {
    Key(name);
    text += json;
  }
};

// Each call has its own Writer, so a nested object starts its commas afresh and leaves its
// parent's alone.
std::string Object(void (*fill)(Writer&)) {
  Writer writer;
  fill(writer);
  return "{" + writer.text + "}";
}

void FillCursor(Writer& w) {
  w.Field("x", cursor.x);
  w.Field("y", cursor.y);
}

void FillButtons(Writer& w) {
#define KOBANZA_BUTTON_NAME(name, vk, scriptName, sdl) scriptName,
  // One list supplies the names, and the loop pairs them with the states by index, so the list's
  // order must match that of inputState.buttons.
  static const char* const kNames[kButtonCount] = {KOBANZA_POLLED_KEYS(KOBANZA_BUTTON_NAME)};
#undef KOBANZA_BUTTON_NAME
  for (int i = 0; i < kButtonCount; ++i) w.Field(kNames[i], inputState.buttons[i]);
}

void FillMascot(Writer& w) {
  w.Field("walkerX", mascotState.walkerX);
  w.Field("walkerY", mascotState.walkerY);
  w.Field("walkerDx", mascotState.walkerDx);
  w.Field("bounceCount", mascotState.bounceCount);
  w.Field("walkerRow", mascotState.walkerRow);
  w.Field("rowStep", mascotState.rowStep);
  w.Field("walkerIcon", mascotState.walkerIcon);
  w.Field("watcherIcon", mascotState.watcherIcon);
  w.Field("restMark", mascotState.restMark);
  w.Field("resting", mascotState.resting);
}

// One flat array in row order: the cell at row r and column c is element r * kBoardSide + c.
std::string BoardArray() {
  std::string out = "[";
  for (int i = 0; i < kBoardSide * kBoardSide; ++i) {
    if (i > 0) out += ",";
    out += std::to_string(board.cells[i]);
  }
  return out + "]";
}

std::string RankingArray() {
  std::string out = "[";
  // Runs to kRankPlaces inclusive: five places, then the latest result at index 5.
  for (int i = 0; i <= kRankPlaces; ++i) {
    if (i > 0) out += ",";
    out += "{\"dateText\":" + DateText(RankingTable[i]) +
           ",\"seconds\":" + std::to_string(RankingTable[i].seconds) + "}";
  }
  return out + "]";
}

void FillDump(Writer& w) {
  w.Field("scene", gameState.scene);
  w.Field("selectedCol", gameState.selectedCol);
  w.Field("selectedRow", gameState.selectedRow);
  w.Field("shuffled", gameState.shuffled);
  w.Field("elapsedSeconds", gameState.elapsedSeconds);
  w.Field("resultRecorded", gameState.resultRecorded);
  w.Field("timerStarted", gameState.timerStarted);
  w.Field("mascotsInitialized", gameState.mascotsInitialized);
  w.Field("rankingResetRequested", gameState.rankingResetRequested);
  w.Field("frameCount", gameState.frameCount);
  w.Field("appActive", gameState.appActive);
  w.Field("moves", gameState.moves);
  w.Field("par", gameState.par);
  w.Field("hintUsed", gameState.hintUsed);
  w.Field("hintMark", hintShown.markFrames);
  w.Raw("board", BoardArray());
  w.Raw("cursor", Object(FillCursor));
  w.Raw("buttons", Object(FillButtons));
  w.Raw("mascot", Object(FillMascot));
  w.Raw("ranking", RankingArray());
  w.Field("latestRankIndex", LatestRankIndex);
  w.Field("clock", script::Clock());
}

}  // namespace

std::string DumpJson() { return Object(FillDump) + "\n"; }

bool WriteDump(const std::string& path) {
  // The text is complete before the file is opened, so the write is a single call.
  std::string json = DumpJson();
  std::FILE* file = script::OpenOutput(path);
  if (file == nullptr) return false;
  bool ok = std::fwrite(json.data(), 1, json.size(), file) == json.size();
  // fclose comes first in the condition so that the file is closed even after a short write. Its
  // result counts too, because buffered bytes may fail to reach the file only then.
  return std::fclose(file) == 0 && ok;
}

}  // namespace replay
