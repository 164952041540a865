// Runs kobanza-replay on a script in a fresh run directory and reads back what it wrote.
#pragma once

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <sys/types.h>

namespace replay_test {

// A script under construction; remembers its lines so failures can quote them.
class Script {
 public:
  // Appends one line and returns its 1-based number.
  int Add(const std::string& line);
  // Appends "dump NAME.json" and returns its line number.
  int Dump(const std::string& name);
  int DrawLog(const std::string& name);
  std::string Text() const;
  // "script line N: TEXT", for failure messages.
  std::string Where(int line) const;

 private:
  std::vector<std::string> lines_;
};

struct RunResult {
  int exitCode;  // 128 + the signal for a killed driver
  std::string out;
  std::string err;
  long peakKb;  // the driver's peak resident memory
  std::vector<std::string> OutLines() const;
};

// A dump, flattened: "scene", "board.3", "cursor.x", "ranking.0.dateText".
using Json = std::map<std::string, std::string>;
Json ParseFlatJson(const std::string& text);

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, top row first
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};
// Reads an uncompressed 24-bit BMP; false for anything else.
bool ReadBmp24(const std::string& path, Picture& out);

// One temporary run directory, removed at the end.
class RunDir {
 public:
  RunDir();
  ~RunDir();
  RunDir(const RunDir&) = delete;
  RunDir& operator=(const RunDir&) = delete;

  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  // Ten small sheets of plain colours (see harness.cpp), so blits name their sheet files.
  void WriteFixtureSheets();
  // Copies the generated artwork; false when the build has not made it.
  bool CopyArtwork();
  void WriteBytes(const std::string& name, const std::string& bytes);
  std::string ReadBytes(const std::string& name) const;
  bool Exists(const std::string& name) const;

  // Runs the driver on the script in this directory and waits for it; one that runs past
  // the timeout is killed and fails the test.
  RunResult Run(const Script& script, int timeoutSeconds = 120);
  // With extra NAME=VALUE entries in the driver's environment.
  RunResult Run(const Script& script, const std::vector<std::string>& environment,
                int timeoutSeconds = 120);
  // The same in two steps, for drivers run side by side or killed on purpose: tag names the
  // script and output files; wrapper comes before the driver's command line (e.g. setpriv).
  pid_t Start(const Script& script, const std::string& tag = "",
              const std::vector<std::string>& wrapper = {},
              const std::vector<std::string>& environment = {});
  RunResult Finish(pid_t pid, const std::string& tag = "", int timeoutSeconds = 120);
  // From now on the driver runs installed: this folder is the installed data and player (an
  // absolute path) the player's folder, where the ranking lives.
  void UseInstalledFileRule(const std::string& player) { player_ = player; }
  Json Dump(const std::string& name) const;
  std::vector<std::string> Lines(const std::string& name) const;

 private:
  std::string root_;
  std::string path_;
  std::string player_;
};

// Colours of the fixture sheets, for the pixel checks.
inline constexpr std::uint32_t kFixtureBackground = 0x102030;
inline constexpr std::uint32_t kFixtureFrame = 0x405060;
inline constexpr std::uint32_t kFixturePicture = 0x00C000;
inline constexpr std::uint32_t kFixtureCursorEdge = 0xFF0000;
std::uint32_t FixtureTileColour(int tile);

// A 120-byte ranking file from five (date text, seconds) places.
struct Place {
  std::string dateText;
  std::uint32_t seconds;
};
std::string RankFileBytes(const std::vector<Place>& places);

// The texts of a draw log's "text DST X Y TEXT" lines, spaces in TEXT kept.
struct DrawnText {
  int x;
  int y;
  std::string text;
};
std::vector<DrawnText> DrawnTexts(const std::vector<std::string>& log);
// The message boxes of a run's output, from its "box CAPTION | TEXT" lines.
struct BoxShown {
  std::string caption;
  std::string text;
};
std::vector<BoxShown> BoxesShown(const RunResult& result);

// Checks each expected field of a dump, naming the script line of the dump on failure.
void ExpectFields(const Json& dump, const std::map<std::string, std::string>& expected,
                  const std::string& where);

}  // namespace replay_test
