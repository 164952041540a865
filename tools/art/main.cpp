// kobanza-art DIR: writes the game's artwork and ranking template into a run directory.
#include <cstdio>
#include <string>

#include "tools/art/run_files.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kobanza-art RUN_DIR\n");
    return 2;
  }
  std::string error;
  if (!WriteRunFiles(argv[1], error)) {
    std::fprintf(stderr, "kobanza-art: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
