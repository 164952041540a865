// The driver's own contract: bad scripts fail with exit 2 naming the line, and the end of
// the script or of the game is reported as the design fixes it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "tests/replay/harness.h"
#include "tests/support/case_name.h"

namespace replay_test {
namespace {

using support::PrintTo;

struct ErrorCase {
  const char* name;
  std::vector<std::string> lines;
  int badLine;
  const char* messagePart;
};

const ErrorCase kErrorCases[] = {
    {"UnknownCommand", {"frames 1", "jump 3"}, 2, "unknown command"},
    {"UnknownKey", {"down a q"}, 1, "unknown key"},
    {"EscapeIsNoPolledKey", {"down escape"}, 1, "escape"},
    {"NegativeFrames", {"frames -1"}, 1, "bad N"},
    {"ClockOutOfRange", {"idle 4294967296"}, 1, "out of range"},
    {"StartNotFirst", {"frames 1", "start 5"}, 2, "first line"},
    {"ShowAfterBody", {"frames 1", "show noactivate"}, 2, "first lines"},
    {"LangAfterBody", {"frames 1", "lang en"}, 2, "first lines"},
    {"LangTwice", {"lang en", "lang ja"}, 2, "first lines"},
    {"StartAfterLang", {"lang en", "start 5"}, 2, "first line"},
    {"LangNeedsACode", {"lang"}, 1, "usage: lang"},
    {"LangCodeInLowerCase", {"lang EN"}, 1, "usage: lang"},
    {"LangNoCatalogueSpeaks",
     {"show noactivate", "lang de", "activate"},
     2,
     "no catalogue speaks 'de'"},
    {"FramesWhileInactive", {"show noactivate", "idle 10", "frames 1"}, 3, "inactive"},
    {"BoxWithoutAnswer", {"frames 1", "escape"}, 2, "no answer"},
    {"FramesWhileABoxWaitsForItsAnswer", {"frames 1", "escape", "frames 1"}, 3, "no answer"},
    {"AnswerDoesNotFitButtons", {"answer ok", "frames 1", "escape"}, 1, "does not fit"},
    {"FramesAfterExit", {"close", "frames 1"}, 2, "ended"},
    {"DumpWithoutPath", {"dump"}, 1, "usage"},
    {"ClickNeedsTwoCoordinates", {"click 3"}, 1, "usage: click X Y"},
    {"ClickCoordinateBeyondSixteenBits", {"click 40000 1"}, 1, "out of range"},
    {"ClickOutsideTheClientArea", {"frames 1", "click 678 10"}, 2, "outside the client area"},
    {"ClickLeftOfTheClientArea", {"click -1 10"}, 1, "outside the client area"},
    {"ClickAfterExit", {"close", "click 1 1"}, 2, "ended"},
    {"DateWithoutTime", {"date 2025-01-01"}, 1, "usage: date"},
    {"DateWithSlashes", {"date 2025/01/01 00:00:00"}, 1, "bad date"},
    {"DateWithShortFields", {"date 2025-1-01 00:00:00"}, 1, "bad date"},
    {"DateWithASign", {"date 2025-+1-01 00:00:00"}, 1, "bad date"},
    {"DateMonthThirteen", {"date 2025-13-01 00:00:00"}, 1, "bad date"},
    {"DateDayZero", {"date 2025-01-00 00:00:00"}, 1, "bad date"},
    {"DateApril31", {"date 2025-04-31 00:00:00"}, 1, "bad date"},
    {"DateFebruary29InACommonYear", {"frames 1", "date 2100-02-29 12:00:00"}, 2, "bad date"},
    {"DateHour24", {"date 2025-01-01 24:00:00"}, 1, "bad date"},
    {"DateSecond60", {"date 2025-01-01 23:59:60"}, 1, "bad date"},
    {"DateBeforeTheCalendarsOfSystemTime", {"date 1600-12-31 23:59:59"}, 1, "bad date"},
};

class DriverErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(DriverErrorTest, FailsWithExitTwoNamingTheLine) {
  const ErrorCase& c = GetParam();
  RunDir dir;
  Script script;
  for (const std::string& line : c.lines) script.Add(line);
  RunResult result = dir.Run(script);
  EXPECT_EQ(result.exitCode, 2) << script.Where(c.badLine) << "\nstderr: " << result.err;
  std::string prefix = "script:" + std::to_string(c.badLine) + ": ";
  EXPECT_EQ(result.err.rfind(prefix, 0), 0u) << "stderr: " << result.err;
  EXPECT_NE(result.err.find(c.messagePart), std::string::npos) << "stderr: " << result.err;
}

INSTANTIATE_TEST_SUITE_P(Scripts, DriverErrorTest, ::testing::ValuesIn(kErrorCases),
                         support::CaseName());

// Outputs are opened as the game opens its inputs: a FIFO, with or without a reader, a device
// or a folder fails the line at once, and is left as it was.
TEST(DriverTest, OutputsThatAreNotRegularFilesFailWithoutBlocking) {
  for (const char* command : {"shot", "dump", "drawlog"}) {
    for (const char* kind : {"fifo", "fifo-read", "device", "folder"}) {
      SCOPED_TRACE(std::string(command) + " to a " + kind);
      RunDir dir;
      dir.WriteFixtureSheets();
      std::string path = dir.File("out");
      int reader = -1;
      if (std::string(kind) == "device") {
        path = "/dev/null";
      } else if (std::string(kind) == "folder") {
        std::filesystem::create_directory(path);
      } else {
        ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
        if (std::string(kind) == "fifo-read") reader = open(path.c_str(), O_RDONLY | O_NONBLOCK);
      }
      Script script;
      script.Add("frames 1");
      script.Add(std::string(command) + " " + path);
      RunResult result = dir.Run(script, 20);
      if (reader >= 0) close(reader);
      EXPECT_EQ(result.exitCode, 2) << result.err;
      EXPECT_NE(result.err.find("script:2: cannot write " + path), std::string::npos) << result.err;
      struct stat info;
      ASSERT_EQ(stat(path.c_str(), &info), 0);
      EXPECT_FALSE(S_ISREG(info.st_mode));
    }
  }
}

// A box that opens with no answer is still announced before the run fails.
TEST(DriverTest, BoxWithoutAnswerIsAnnouncedThenFails) {
  RunDir dir;
  Script script;
  script.Add("frames 1");
  script.Add("escape");
  RunResult result = dir.Run(script);
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.out, "box ゲーム終了 | 終了しますか？\n");
}

// An answer may also follow the command that opens the box; what comes between still runs
// while the box is open, activation reaching the window procedure from the box's loop.
TEST(DriverTest, AnswerAfterTheBoxOpensWithActivationMeanwhile) {
  RunDir dir;
  Script script;
  script.Add("frames 1");
  script.Add("escape");
  script.Add("deactivate");
  int inBox = script.Dump("inbox");
  script.Add("answer no 500");
  script.Add("activate");
  script.Add("frames 1");
  int after = script.Dump("after");
  RunResult result = dir.Run(script);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "box ゲーム終了 | 終了しますか？\n");
  ExpectFields(dir.Dump("inbox"), {{"appActive", "0"}, {"clock", "0"}, {"frameCount", "1"}},
               script.Where(inBox));
  ExpectFields(dir.Dump("after"), {{"appActive", "1"}, {"clock", "500"}, {"frameCount", "2"}},
               script.Where(after));
}

TEST(DriverTest, StartSetsTheClockAndCommentsAreSkipped) {
  RunDir dir;
  Script script;
  script.Add("start 4294967000   # near the wrap");
  script.Add("");
  int dump = script.Dump("start");
  script.Add("frames 30  # crosses the wrap of the millisecond clock");
  int after = script.Dump("after");
  RunResult result = dir.Run(script);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "");
  ExpectFields(dir.Dump("start"), {{"clock", "4294967000"}, {"frameCount", "0"}},
               script.Where(dump));
  // 29 gaps of 16 ms after the first frame, modulo 2^32: the gate keeps its period.
  ExpectFields(
      dir.Dump("after"),
      {{"clock", std::to_string((4294967000ull + 29 * 16) % 4294967296ull)}, {"frameCount", "30"}},
      script.Where(after));
}

TEST(DriverTest, LinesAfterTheGameEndedStillWriteFiles) {
  RunDir dir;
  Script script;
  script.Add("frames 2");
  script.Add("close");
  script.Add("idle 5");
  int dump = script.Dump("end");
  RunResult result = dir.Run(script);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "exit 0\n");
  ExpectFields(dir.Dump("end"), {{"frameCount", "2"}, {"clock", "21"}}, script.Where(dump));
}

TEST(DriverTest, ScriptEndingWhileTheGameRunsExitsZeroSilently) {
  RunDir dir;
  Script script;
  script.Add("frames 1");
  RunResult ok = dir.Run(script);
  EXPECT_EQ(ok.exitCode, 0) << ok.err;
  EXPECT_EQ(ok.out, "");
}

}  // namespace
}  // namespace replay_test

namespace replay_test {
namespace {

// A damaged rank.dat: a date field without terminator, with control and quote bytes and a
// double-byte character, read in by a reset whose template has times and no date texts.
TEST(DriverTest, DumpEscapesDateTextsAndStopsAtTheField) {
  RunDir dir;
  std::string record = std::string("\x01\"\\\x82\x60", 5) + std::string(15, 'x');
  record += std::string("\x07\x00\x00\x00", 4);
  dir.WriteBytes("rank.dat", record + std::string(96, '\0'));
  // Places of 9 seconds without a date: the reset loads the damaged table and copies no
  // character of the template's.
  dir.WriteBytes("rankS.dat", RankFileBytes({{"", 9}, {"", 9}, {"", 9}, {"", 9}, {"", 9}}));
  Script script;
  script.Add("answer yes");
  script.Add("answer ok");
  script.Add("down d");
  script.Add("frames 1");
  int dump = script.Dump("damaged");
  RunResult result = dir.Run(script);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  std::string raw = dir.ReadBytes("damaged.json");
  EXPECT_NE(raw.find(R"("dateText":"\u0001\"\\Ａxxxxxxxxxxxxxxx")"), std::string::npos) << raw;
  ExpectFields(dir.Dump("damaged"),
               {{"ranking.0.dateText", "\x01\"\\Ａxxxxxxxxxxxxxxx"}, {"ranking.0.seconds", "9"}},
               script.Where(dump));
}

}  // namespace
}  // namespace replay_test
