// Any bytes as a replay script, through the same stream reader the driver uses: the check
// refuses or accepts, and a script it accepts reads again command for command.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/script/script_parse.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::FILE* in = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
  if (in == nullptr) return 0;
  try {
    script::CheckScript(in);
  } catch (const script::ScriptError& error) {
    if (error.line < 0) std::abort();
    std::fclose(in);
    return 0;
  }
  std::rewind(in);
  int line = 0, last = 0;
  script::Command command;
  // Checked once, every line parses again, in order, each within the line limit.
  while (script::ReadCommand(in, &line, &command)) {
    if (command.line <= last || command.line != line) std::abort();
    last = command.line;
    if ((command.kind == script::CommandKind::Dump || command.kind == script::CommandKind::Shot ||
         command.kind == script::CommandKind::DrawLog) &&
        (command.path.empty() || command.path.size() > script::kMaxLineLength)) {
      std::abort();
    }
  }
  std::fclose(in);
  return 0;
}
