// The failure boxes: a small queue, filled where a file operation fails and emptied once the
// frame is on screen, so the box never hides the result it is about.
#include "ranking/failure_notice.h"

namespace {

struct FailureWords {
  const char* caption;
  const char* lead;
};

const FailureWords kWords[FailureCount] = {
    {"ランキング", "ランキングを読み込めなかったため、今回の記録は保存されませんでした。"},
    {"ランキング", "今回の記録を保存できませんでした。"},
    {"初期化", "ランキングを初期化できませんでした。"},
    {"ランキング", "ランキングを作れなかったため、記録は保存されません。"},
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

const char* Reason(plat::DWORD error) {
  switch (error) {
    case plat::ERROR_FILE_NOT_FOUND:
      return "ファイルが見つかりません。";
    case plat::ERROR_PATH_NOT_FOUND:
      return "フォルダが見つかりません。";
    case plat::ERROR_DIRECTORY:
      return "フォルダがあるべき場所にファイルがあります。";
    case plat::ERROR_CANT_RESOLVE_FILENAME:
      return "シンボリックリンクが循環しています。";
    case plat::ERROR_FILENAME_EXCED_RANGE:
      return "パスが長すぎます。";
    case plat::ERROR_FILE_TOO_LARGE:
      return "ファイルが大きすぎます。";
    case plat::ERROR_HANDLE_EOF:
      return "ファイルが空です。";
    case plat::ERROR_ACCESS_DENIED:
      return "アクセスが拒否されました（読み取り専用か、権限がありません）。";
    case plat::ERROR_WRITE_PROTECT:
      return "ディスクが書き込み禁止になっています。";
    case plat::ERROR_SHARING_VIOLATION:
      return "ほかのプログラムが使用中です。";
    case plat::ERROR_HANDLE_DISK_FULL:
    case plat::ERROR_DISK_FULL:
      return "ディスクの空き容量が足りません。";
    case plat::ERROR_BAD_FILE_TYPE:
      return "通常のファイルではありません。";
    case plat::ERROR_TOO_MANY_OPEN_FILES:
      return "開いているファイルが多すぎます。";
  }
  return nullptr;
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
  char code[64];
  const char* reason = Reason(error);
  if (reason == nullptr) {
    plat::wsprintfA(code, "システムが拒否しました（エラー %u）。", error);
    reason = code;
  }
  int end = 0;
  text[0] = '\0';
  Append(text, size, &end, kWords[failure].lead);
  Append(text, size, &end, "\n");
  Append(text, size, &end, path);
  Append(text, size, &end, "\n");
  Append(text, size, &end, reason);
}

const char* FailureCaption(Failure failure) { return kWords[failure].caption; }
