// rank_records RANK.dat: the five records of a ranking file, read with the game's own record
// layout, one a line: the seconds, a space, then the date text up to its terminator. Exits 2
// when the file cannot be read or is not a ranking's size.
#include <cstdio>
#include <cstring>

#include "ranking/ranking_table.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: rank_records RANK.dat\n");
    return 2;
  }
  std::FILE* file = std::fopen(argv[1], "rb");
  if (file == nullptr) {
    std::perror(argv[1]);
    return 2;
  }
  RankRecord records[kRankPlaces];
  static_assert(sizeof records == kRankFileSize);
  const std::size_t got = std::fread(records, 1, sizeof records, file);
  const bool more = std::fgetc(file) != EOF;
  std::fclose(file);
  if (got != sizeof records || more) {
    std::fprintf(stderr, "rank_records: %s is not %d bytes\n", argv[1], kRankFileSize);
    return 2;
  }
  for (const RankRecord& r : records) {
    const char* end = static_cast<const char*>(std::memchr(r.dateText, '\0', sizeof r.dateText));
    const int length = end ? static_cast<int>(end - r.dateText) : kDateTextSize;
    std::printf("%u %.*s\n", static_cast<unsigned>(r.seconds), length, r.dateText);
  }
  return 0;
}
