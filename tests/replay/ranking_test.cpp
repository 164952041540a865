// The ranking through whole games: where a result lands, what rank.dat holds afterwards,
// how the panel draws it, and the reset from rankS.dat.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "tests/replay/game_script.h"
#include "tests/replay/harness.h"
#include "tests/support/case_name.h"

namespace replay_test {
namespace {

using support::PrintTo;

// The seed goes to the driver's start line and to RecomputeShuffle, so the scripted walk undoes
// the same shuffle the game makes. The expected clock values add it as well, because the virtual
// clock starts at this number of milliseconds.
constexpr unsigned kSeed = 4242;
constexpr int kNew = -1;  // the new result, in an expected order

struct PlacementCase {
  const char* name;
  // When false, no rank.dat is written. The table then holds five places of 0 seconds, which 15
  // seconds cannot beat.
  bool rankFile;
  std::vector<Place> stored;      // rank.dat before the game
  // Read from place one down; the stored place that falls off the end is left out. In the
  // equal-times case {0, kNew, 2, 1, 3} means a 10, the result 15, second 20, first 20, c 30: the
  // two equal places change order and d 40 is dropped.
  std::vector<int> expectedFile;  // indexes into stored, kNew for the result
  // 0 to 4 is a place kept in rank.dat; 5 is the sixth row, which the table holds and the file
  // does not.
  int expectedIndex;
};

// The times are picked around the solve's 15 seconds.
const PlacementCase kPlacements[] = {
    {"FastestTakesPlaceOne",
     true,
     {{"2001/01/01 01:01:01", 100}, {"b", 200}, {"c", 300}, {"d", 400}, {"e", 500}},
     {kNew, 0, 1, 2, 3},
     0},
    {"EqualTimesStayAheadAndSwapBehind",
     true,
     {{"a", 10}, {"first", 20}, {"second", 20}, {"c", 30}, {"d", 40}},
     {0, kNew, 2, 1, 3},
     1},
    {"FourDigitPlacesBelow",
     true,
     {{"a", 1}, {"b", 2}, {"c", 1000}, {"d", 2000}, {"e", 4294967295u}},
     {0, 1, kNew, 2, 3},
     2},
    {"EqualToPlaceFiveIsNotStored",
     true,
     {{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}, {"e", 15}},
     {0, 1, 2, 3, 4},
     5},
    {"TooSlowGoesToTheSixthRow",
     true,
     {{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}, {"e", 5}},
     {0, 1, 2, 3, 4},
     5},
    // No ranking and no template: the places start empty, and empty places rank after any time.
    {"WithoutRankFileTheResultTakesPlaceOne", false, {}, {kNew}, 0},
};

class PlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(PlacementTest, ResultEnteredStoredAndDrawn) {
  const PlacementCase& c = GetParam();
  RunDir dir;
  dir.WriteFixtureSheets();
  if (c.rankFile) dir.WriteBytes("rank.dat", RankFileBytes(c.stored));
  Script script;
  script.Add("start " + std::to_string(kSeed));
  AppendStartGame(script);
  const int frames = AppendUndoWalk(script, RecomputeShuffle(kSeed));
  ASSERT_EQ(SecondsAfterFrames(frames), 15) << "the cases assume a 15-second game";
  script.Add("frames 1");  // the clear scene's first frame enters the result
  int dump = script.Dump("clear");
  int log = script.DrawLog("clear");
  RunResult result = dir.Run(script);
  ASSERT_EQ(result.exitCode, 0) << result.err;

  Json state = dir.Dump("clear");
  ExpectFields(state,
               {{"scene", "2"},
                {"resultRecorded", "1"},
                {"latestRankIndex", std::to_string(c.expectedIndex)},
                {"elapsedSeconds", "15"},
                {"ranking." + std::to_string(c.expectedIndex) + ".seconds", "15"}},
               script.Where(dump));
  // The default calendar starts at 2025-01-01 00:00:00 with the clock, 16 s before the entry.
  ASSERT_EQ(state["clock"], std::to_string(kSeed + 16016)) << script.Where(dump);
  const std::string date = "2025/01/01 00:00:16";
  EXPECT_EQ(state["ranking." + std::to_string(c.expectedIndex) + ".dateText"], date)
      << script.Where(dump);

  std::vector<Place> expected;
  for (int index : c.expectedFile) {
    expected.push_back(index == kNew ? Place{date, 15} : c.stored[index]);
  }
  std::string file = dir.ReadBytes("rank.dat");
  EXPECT_EQ(file, RankFileBytes(expected)) << "rank.dat after " << script.Where(dump);
  // The panel's mark points at the result's row; only a result outside the five has its time
  // drawn in the sixth row. The rest of the panel's drawing is pinned by the golden replays.
  const std::vector<std::string> clear = dir.Lines("clear.log");
  const std::string mark = "blit back 383 " + std::to_string(101 + 30 * c.expectedIndex) +
                           " 27 13 bitmap\\tip.bmp 45 84 SRCCOPY";
  EXPECT_EQ(std::count(clear.begin(), clear.end(), mark), 1) << script.Where(log);
  const auto sixthRow = std::count_if(clear.begin(), clear.end(), [](const std::string& line) {
    return line.find(" 250 12 14 bitmap\\tip.bmp ") != std::string::npos;  // a digit glyph
  });
  EXPECT_EQ(sixthRow, c.expectedIndex == 5 ? 6 : 0) << script.Where(log);
}

INSTANTIATE_TEST_SUITE_P(Ranking, PlacementTest, ::testing::ValuesIn(kPlacements),
                         support::CaseName());

// The calendar a result is stamped with: set by date lines, running on with the virtual clock
// (the same 16-second game from start to entry, the result in place 1 without rank.dat).
struct CalendarCase {
  const char* name;
  // Script lines placed before the first frame, so the whole game runs on the calendar they set.
  std::vector<std::string> afterStart;
  // Script lines placed between the last move and the frame that enters the result, so hardly any
  // time passes before the stamp.
  std::vector<std::string> beforeEntry;
  // Date lines do not move this clock: cases that set a date still expect 16016. Only idle time
  // adds to it.
  std::uint32_t clockAtEntry;  // ms after start
  const char* expected;
};

// The game adds 16 seconds to a date set at the start, so 23:59:50 becomes 00:00:06 on the next
// day. The idle case adds 43200000 ms, which is 12 hours: noon on June 30 becomes midnight on July
// 1, plus the 16 seconds. A date set just before the entry is stamped unchanged.
const CalendarCase kCalendarCases[] = {
    {"LeapDayFollowsFebruary28", {"date 2024-02-28 23:59:50"}, {}, 16016, "2024/02/29 00:00:06"},
    {"MarchFollowsFebruary28InACommonYear",
     {"date 2023-02-28 23:59:50"},
     {},
     16016,
     "2023/03/01 00:00:06"},
    {"NewYearFollowsDecember31", {"date 2024-12-31 23:59:59"}, {}, 16016, "2025/01/01 00:00:15"},
    {"IdleTimeRunsTheCalendarToo",
     {"date 2030-06-30 12:00:00", "idle 43200000"},
     {},
     43200000 + 16016,
     "2030/07/01 00:00:16"},
    {"EveryFourHundredYearsIsALeapYear",
     {},
     {"date 2000-02-29 00:00:00"},
     16016,
     "2000/02/29 00:00:00"},
    {"ALaterDateStartsAgainFromItself",
     {"date 2024-02-28 23:59:50"},
     {"date 1999-12-31 23:59:59"},
     16016,
     "1999/12/31 23:59:59"},
};

class CalendarTest : public ::testing::TestWithParam<CalendarCase> {};

TEST_P(CalendarTest, ResultIsStampedWithTheVirtualDate) {
  const CalendarCase& c = GetParam();
  RunDir dir;
  dir.WriteFixtureSheets();
  Script script;
  script.Add("start " + std::to_string(kSeed));
  for (const std::string& line : c.afterStart) script.Add(line);
  AppendStartGame(script);
  AppendUndoWalk(script, RecomputeShuffle(kSeed));
  for (const std::string& line : c.beforeEntry) script.Add(line);
  script.Add("frames 1");
  int dump = script.Dump("clear");
  RunResult result = dir.Run(script);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  Json state = dir.Dump("clear");
  ASSERT_EQ(state["clock"], std::to_string(kSeed + c.clockAtEntry)) << script.Where(dump);
  ExpectFields(state, {{"resultRecorded", "1"}, {"ranking.0.dateText", c.expected}},
               script.Where(dump));
}

INSTANTIATE_TEST_SUITE_P(Ranking, CalendarTest, ::testing::ValuesIn(kCalendarCases),
                         support::CaseName());

// rank.dat before each reset, and the template.
const std::vector<Place> kStored = {{"2020/01/01 10:00:00", 50},
                                    {"2020/01/02 10:00:00", 60},
                                    {"2020/01/03 10:00:00", 70},
                                    {"2020/01/04 10:00:00", 80},
                                    {"2020/01/05 10:00:00", 90}};
const std::vector<Place> kTemplate = {
    {"AB", 300}, {"", 200}, {"2000/12/31 23:59:59", 100}, {"X", 400}, {"", 0}};
// A template text overwrites only its own length; the order is the template's, unsorted; an
// empty place of the template empties the place, which would otherwise keep its date at 0 s.
const std::vector<Place> kAfterReset = {{"AB20/01/01 10:00:00", 300},
                                        {"2020/01/02 10:00:00", 200},
                                        {"2000/12/31 23:59:59", 100},
                                        {"X020/01/04 10:00:00", 400},
                                        {"", 0}};
const char* const kQuestion = "box Ranking初期化 | 初期化しますか？\n";
const char* const kNotice = "box 初期化 | 初期化しました\n";

// The doubled backslash matches a line break inside a box, which the driver prints as the two
// characters \n to keep each box on one line. Each refusing case appends the file name, the reason
// and the real line end.
const char* const kRefused = "box 初期化 | ランキングを初期化できませんでした。\\n";

// Removes write permission for everyone but leaves the file readable, so the test can still
// compare its bytes afterwards. It needs rank.dat to exist already.
void ReadOnlyRanking(RunDir& dir) { chmod(dir.File("rank.dat").c_str(), 0444); }
void EmptyTemplate(RunDir& dir) { dir.WriteBytes("rankS.dat", ""); }
// The file has to go first, because a folder cannot be created under a name that a file still
// holds.
void TemplateIsAFolder(RunDir& dir) {
  std::filesystem::remove(dir.File("rankS.dat"));
  std::filesystem::create_directory(dir.File("rankS.dat"));
}

struct ResetCase {
  const char* name;
  bool withTemplate;
  void (*spoil)(RunDir&);  // what stands in the reset's way, if anything
  // Answers come before the key press, since they must be waiting when the frame opens its boxes:
  // the first is for the question, the second for the notice or the refusal.
  std::vector<std::string> lines;
  std::string out;
  const std::vector<Place>* expected;
  int scene;
};

// HeldDAsksOnce supplies one answer for 30 frames and expects one question, so a held key must not
// ask again. With A and D pressed together both take effect: the scene ends as 1 and the ranking
// is reset.
const ResetCase kResets[] = {
    {"YesRestoresFromTheTemplate",
     true,
     nullptr,
     {"answer yes", "answer ok", "down d", "frames 1"},
     std::string(kQuestion) + kNotice,
     &kAfterReset,
     0},
    {"NoKeepsTheRanking",
     true,
     nullptr,
     {"answer no", "down d", "frames 1"},
     kQuestion,
     &kStored,
     0},
    {"HeldDAsksOnce", true, nullptr, {"answer no", "down d", "frames 30"}, kQuestion, &kStored, 0},
    // No template, or an empty one, would give five 0-second places: refused, nothing made.
    {"MissingTemplateIsRefused",
     false,
     nullptr,
     {"answer yes", "answer ok", "down d", "frames 1"},
     std::string(kQuestion) + kRefused + "rankS.dat\\nファイルが見つかりません。\n",
     &kStored,
     0},
    {"EmptyTemplateIsRefused",
     true,
     EmptyTemplate,
     {"answer yes", "answer ok", "down d", "frames 1"},
     std::string(kQuestion) + kRefused + "rankS.dat\\nファイルが空です。\n",
     &kStored,
     0},
    {"AAndDTogetherStartThenAsk",
     true,
     nullptr,
     {"answer yes", "answer ok", "down a d", "frames 1"},
     std::string(kQuestion) + kNotice,
     &kAfterReset,
     1},
    // A reset that cannot be stored is refused in a box, and never reported as done.
    {"ReadOnlyRankingIsRefused",
     true,
     ReadOnlyRanking,
     {"answer yes", "answer ok", "down d", "frames 1"},
     std::string(kQuestion) + kRefused +
         "rank.dat\\nアクセスが拒否されました（読み取り専用か、権限がありません）。\n",
     &kStored,
     0},
    {"UnreadableTemplateIsRefused",
     true,
     TemplateIsAFolder,
     {"answer yes", "answer ok", "down d", "frames 1"},
     std::string(kQuestion) + kRefused + "rankS.dat\\n通常のファイルではありません。\n",
     &kStored,
     0},
};

class ResetTest : public ::testing::TestWithParam<ResetCase> {};

TEST_P(ResetTest, RankFileAndTableAfterTheQuestion) {
  const ResetCase& c = GetParam();
  RunDir dir;
  dir.WriteBytes("rank.dat", RankFileBytes(kStored));
  if (c.withTemplate) dir.WriteBytes("rankS.dat", RankFileBytes(kTemplate));
  // Runs after both files are written, because the spoilers change or replace what is already
  // there.
  if (c.spoil != nullptr) c.spoil(dir);
  Script script;
  for (const std::string& line : c.lines) script.Add(line);
  int dump = script.Dump("reset");
  RunResult result = dir.Run(script);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, c.out);
  EXPECT_EQ(dir.ReadBytes("rank.dat"), RankFileBytes(*c.expected)) << script.Where(dump);
  // The template is compared only where the case left it intact. The read-only case counts among
  // those, since it touches rank.dat alone.
  if (!c.withTemplate) {
    EXPECT_FALSE(dir.Exists("rankS.dat")) << "a missing template is not made";
  } else if (c.spoil == nullptr || c.spoil == ReadOnlyRanking) {
    EXPECT_EQ(dir.ReadBytes("rankS.dat"), RankFileBytes(kTemplate)) << "the template is only read";
  }
  // The request flag must be back at 0 whatever the outcome, after No and after a refusal too;
  // otherwise the question could come up again.
  std::map<std::string, std::string> fields = {{"scene", std::to_string(c.scene)},
                                               {"rankingResetRequested", "0"}};
  // The table shows the file's places only once a reset has read it.
  if (c.out.find("初期化しました") != std::string::npos) {
    for (int k = 0; k < 5; ++k) {
      std::string place = "ranking." + std::to_string(k);
      fields[place + ".dateText"] = (*c.expected)[k].dateText;
      fields[place + ".seconds"] = std::to_string((*c.expected)[k].seconds);
    }
  }
  ExpectFields(dir.Dump("reset"), fields, script.Where(dump));
}

INSTANTIATE_TEST_SUITE_P(Ranking, ResetTest, ::testing::ValuesIn(kResets), support::CaseName());

// After a reset the template's places take part in the next entry.
TEST(RankingTest, ResetThenGameSortsTheResultIn) {
  RunDir dir;
  // No rank.dat is written here, so the places the result is sorted into can only come from the
  // template.
  dir.WriteBytes("rankS.dat",
                 RankFileBytes({{"t1", 5}, {"t2", 10}, {"t3", 20}, {"t4", 30}, {"t5", 40}}));
  Script script;
  script.Add("start " + std::to_string(kSeed));
  AppendReset(script);
  AppendStartGame(script);
  ASSERT_EQ(SecondsAfterFrames(AppendUndoWalk(script, RecomputeShuffle(kSeed))), 15);
  script.Add("frames 1");
  int dump = script.Dump("clear");
  RunResult result = dir.Run(script);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  Json state = dir.Dump("clear");
  // 15 seconds falls between t2 with 10 and t3 with 20, so the result gets index 2 and the places
  // below move down one. t5 ends in the sixth row of the table.
  ExpectFields(state,
               {{"latestRankIndex", "2"},
                {"ranking.1.dateText", "t2"},
                {"ranking.2.seconds", "15"},
                {"ranking.3.dateText", "t3"},
                {"ranking.5.dateText", "t5"},
                {"ranking.5.seconds", "40"}},
               script.Where(dump));
  // t5 is gone from the file, which keeps five places. The date comes from the dump, so this
  // checks that file and table agree, not which date it is.
  EXPECT_EQ(
      dir.ReadBytes("rank.dat"),
      RankFileBytes(
          {{"t1", 5}, {"t2", 10}, {state["ranking.2.dateText"], 15}, {"t3", 20}, {"t4", 30}}));
}

}  // namespace
}  // namespace replay_test
