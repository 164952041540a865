// The failure boxes: a small queue, filled where a file operation fails and emptied once the
// frame is on screen, so the box never hides the result it is about.
#include "ranking/failure_notice.h"

#include "ranking/reasons.h"
#include "texts/texts.h"

namespace {

struct FailureWords {
  TextId caption;
  TextId lead;
};

const FailureWords kWords[FailureCount] = {
    {TextRankingCaption, TextFailureNotRead},      {TextRankingCaption, TextFailureNotSaved},
    {TextResetCaption, TextFailureResetNotDone},   {TextRankingCaption, TextFailureNotMade},
    {TextRankingCaption, TextFailureRemade},       {TextRankingCaption, TextFailureRemadeEmpty},
    {TextRankingCaption, TextFailureLockUnusable}, {TextHintCaption, TextFailureHintOff},
};

// Room for the file name as the game gave it; the full path is looked up when the box opens,
// so it names the file as it stands then.
constexpr int kNameSize = 64;
constexpr int kMaxNoted = 8;

struct NotedFailure {
  Failure failure;
  char fileName[kNameSize];
  plat::DWORD error;
};

NotedFailure noted[kMaxNoted];
int notedCount = 0;

bool SameName(const char* a, const char* b) {
  int i = 0;
  while (a[i] != '\0' && a[i] == b[i]) ++i;
  return a[i] == b[i];
}

void CopyName(const char* from, char* to, int size) {
  int i = 0;
  for (; i + 1 < size && from[i] != '\0'; ++i) to[i] = from[i];
  to[i] = '\0';
}

// Appends text at *end, never past size - 1 bytes; a double-byte character is kept whole.
void Append(char* out, int size, int* end, const char* text) {
  for (int i = 0; text[i] != '\0'; ++i) {
    const unsigned char byte = static_cast<unsigned char>(text[i]);
    const bool lead = (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    const int width = lead && text[i + 1] != '\0' ? 2 : 1;
    if (*end + width >= size) break;
    for (int k = 0; k < width; ++k) out[(*end)++] = text[i + k];
    i += width - 1;
  }
  out[*end] = '\0';
}

}  // namespace

void NoteFailure(Failure failure, const char* fileName, plat::DWORD error) {
  for (int i = 0; i < notedCount; ++i) {
    if (noted[i].failure == failure && SameName(noted[i].fileName, fileName)) return;
  }
  if (notedCount == kMaxNoted) return;
  NotedFailure& entry = noted[notedCount++];
  entry.failure = failure;
  CopyName(fileName, entry.fileName, kNameSize);
  entry.error = error;
}

void ShowNotedFailures(plat::HWND owner) {
  // Boxes run their own loop, in which a frame may note more: those wait for the next call.
  const int count = notedCount;
  NotedFailure shown[kMaxNoted];
  for (int i = 0; i < count; ++i) shown[i] = noted[i];
  notedCount = 0;
  for (int i = 0; i < count; ++i) {
    char text[1024];
    FormatFailureText(shown[i].failure, shown[i].fileName, shown[i].error, text, sizeof text);
    plat::MessageBoxA(owner, text, FailureCaption(shown[i].failure),
                      plat::MB_OK | plat::MB_ICONWARNING);
  }
}

void FormatFailureText(Failure failure, const char* fileName, plat::DWORD error, char* text,
                       int size) {
  char path[512];
  const plat::DWORD length = plat::GetFullPathNameA(fileName, sizeof path, path, nullptr);
  if (length == 0 || length >= sizeof path) CopyName(fileName, path, sizeof path);
  char words[kReasonSize];
  FormatReason(TextLanguage(), error, words);
  char reason[kReasonSize + 64];
  FormatGameText(reason, TextLanguage(), TextFailureReason, words);
  int end = 0;
  text[0] = '\0';
  Append(text, size, &end, GameText(kWords[failure].lead));
  Append(text, size, &end, "\n");
  Append(text, size, &end, path);
  Append(text, size, &end, "\n");
  Append(text, size, &end, reason);
}

const char* FailureCaption(Failure failure) { return GameText(kWords[failure].caption); }
