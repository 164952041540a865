// The scratch folder a fuzz target's files live in: made once, entered for each input and left
// for the folder the fuzzer reads its corpus from, emptied after each input, removed at exit.
#pragma once

namespace fuzz {

class ScratchFolder {
 public:
  ScratchFolder();
  const char* Path() const;
  void Enter() const;
  void Leave() const;
  // Removes everything in the folder, never following a link out of it.
  void Clear() const;

 private:
  int home_ = -1;
  int scratch_ = -1;
};

}  // namespace fuzz
