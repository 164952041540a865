// Entering a cleared game's time, the reset from the template, the sort and the date stamp.
#include "ranking/ranking.h"

#include "ranking/failure_notice.h"
#include "ranking/rank_folder.h"
#include "texts/texts.h"

std::int32_t RankingUnread = 0;

namespace {

constexpr int kMaxDateLength = kDateTextSize - 1;

// Empty places after every real time, so none of them keeps a result out.
bool RanksAfter(const RankRecord& a, const RankRecord& b) {
  const bool aEmpty = IsEmptyPlace(a), bEmpty = IsEmptyPlace(b);
  if (aEmpty || bEmpty) return aEmpty && !bEmpty;
  return a.seconds > b.seconds;
}

void SwapRecords(RankRecord& a, RankRecord& b) {
  const RankRecord held = a;
  a = b;
  b = held;
}

}  // namespace

int DateTextLength(const char* dateText) {
  int length = 0;
  while (length < kMaxDateLength && dateText[length] != '\0') ++length;
  return length;
}

void FormatDateText(const plat::SYSTEMTIME& time, char* dateText) {
  char buffer[256];
  // A five-digit year would push the terminator out of the field: keep its last four digits.
  plat::wsprintfA(buffer, "%04d/%02d/%02d %02d:%02d:%02d", time.wYear % 10000, time.wMonth,
                  time.wDay, time.wHour, time.wMinute, time.wSecond);
  const int length = DateTextLength(buffer);
  for (int i = 0; i < length; ++i) dateText[i] = buffer[i];
  dateText[length] = '\0';
}

std::uint8_t SortRanking(RankRecord* table) {
  std::uint8_t latest = kLatestRecord;
  for (int i = 0; i < kLatestRecord; ++i) {
    for (int j = i + 1; j <= kLatestRecord; ++j) {
      if (!RanksAfter(table[i], table[j])) continue;
      if (j == latest) latest = static_cast<std::uint8_t>(i);
      SwapRecords(table[i], table[j]);
    }
  }
  return latest;
}

namespace {

enum Work { WorkNone, WorkEntry, WorkReset };

// An entry or a reset that waits for the folder's lock.
struct PendingWork {
  Work work = WorkNone;
  RankRecord result = {};
  plat::HWND owner = nullptr;
  plat::DWORD since = 0;
};

PendingWork pending;

// Under the folder's lock the table is read again right before it is replaced, so a game that
// finished meanwhile in the same folder keeps its result: saves take turns, none is lost.
void StoreEntry(const RankRecord& result, plat::HANDLE lock, plat::DWORD lockError) {
  const bool held = LockIsHeld(lock, lockError);
  if (lock == plat::INVALID_HANDLE_VALUE && !held) TellLockUnusable(lockError);
  // A ranking that could not be read is shown with the result but never overwritten.
  RetryRankingPreparation();
  RankRepair repair = RepairNone;
  const bool readable = ReadStoredPlaces(RankingTable, true, &repair);
  if (!readable) NoteFailure(FailureRankingNotRead, kRankFile, plat::GetLastError());
  RankingUnread = readable ? 0 : 1;
  RankingTable[kLatestRecord] = result;
  // A result that could not be ranked stays outside the places the table happens to hold.
  LatestRankIndex = readable ? SortRanking(RankingTable) : kLatestRecord;
  if (readable && held) {
    ReportLockHeld(lockError);
    NoteFailure(FailureRankingNotSaved, kRankLockFile, lockError);
  } else if (readable && !WriteRankFile(kRankFile, RankingTable)) {
    NoteFailure(FailureRankingNotSaved, kRankFile, plat::GetLastError());
  } else if (readable) {
    TellRankingRemade(repair);
  }
}

// While the entry waits: the stored places as they stand, the result sorted in, nothing written.
void ShowWaitingEntry(const RankRecord& result) {
  RankRepair repair = RepairNone;
  const bool readable = ReadStoredPlaces(RankingTable, false, &repair);
  RankingUnread = readable ? 0 : 1;
  RankingTable[kLatestRecord] = result;
  LatestRankIndex = readable ? SortRanking(RankingTable) : kLatestRecord;
}

void StoreAndTellReset(plat::HWND owner, plat::HANDLE lock, plat::DWORD lockError, bool tell);

// One more try at the lock for the waiting work, as long as a frame may wait: done with it
// (had or not, once the time is up or when last is set), or false to wait on.
bool TryPendingWork(bool last, bool tell) {
  const plat::HANDLE lock = LockRankFolder(last ? 0 : kLockFrameWaitMs);
  const plat::DWORD lockError = plat::GetLastError();
  if (LockIsHeld(lock, lockError) && !last && plat::timeGetTime() - pending.since < kLockWaitMs) {
    return false;
  }
  const PendingWork work = pending;
  pending.work = WorkNone;
  if (work.work == WorkEntry) {
    StoreEntry(work.result, lock, lockError);
    UnlockRankFolder(lock);
  } else {
    StoreAndTellReset(work.owner, lock, lockError, tell);
  }
  return true;
}

}  // namespace

void ContinueRankingWork() {
  if (pending.work != WorkNone) TryPendingWork(false, true);
}

bool RankingWorkPending() { return pending.work != WorkNone; }

void FinishRankingWork() {
  for (int waited = 0; pending.work != WorkNone; waited += kLockFrameWaitMs) {
    if (TryPendingWork(waited >= kLockWaitMs, false)) return;
  }
}

void EnterResult(std::uint32_t seconds) {
  FinishRankingWork();
  RankRecord result = {};
  result.seconds = seconds;
  plat::SYSTEMTIME now;
  plat::GetLocalTime(&now);
  FormatDateText(now, result.dateText);
  const plat::HANDLE lock = LockRankFolder(kLockFrameWaitMs);
  const plat::DWORD lockError = plat::GetLastError();
  if (LockIsHeld(lock, lockError)) {
    ShowWaitingEntry(result);
    pending = PendingWork{WorkEntry, result, nullptr, plat::timeGetTime()};
    return;
  }
  StoreEntry(result, lock, lockError);
  UnlockRankFolder(lock);
}

void ShowUnrankedResult(std::uint32_t seconds) {
  RankRepair repair = RepairNone;
  const bool readable = ReadStoredPlaces(RankingTable, false, &repair);
  if (!readable) NoteFailure(FailureRankingNotRead, kRankFile, plat::GetLastError());
  RankingUnread = readable ? 0 : 1;
  RankingTable[kLatestRecord].seconds = seconds;
  LatestRankIndex = kLatestRecord;
}

namespace {

// Only the template's characters are copied; the stored text's tail stays behind them. An
// empty place of the template empties the place, which would otherwise keep its old date at
// 0 seconds, a time no result could beat.
void ApplyTemplate() {
  for (int k = 0; k < kRankPlaces; ++k) {
    if (IsEmptyPlace(RankingTemplate[k])) {
      RankingTable[k] = RankRecord{};
      continue;
    }
    const int length = DateTextLength(RankingTemplate[k].dateText);
    for (int i = 0; i < length; ++i) RankingTable[k].dateText[i] = RankingTemplate[k].dateText[i];
    RankingTable[k].seconds = RankingTemplate[k].seconds;
  }
}

// The stored table read again and replaced, under the folder's lock.
bool StoreReset(plat::HANDLE lock, plat::DWORD lockError) {
  RetryRankingPreparation();
  RankRepair repair = RepairNone;
  if (!ReadStoredPlaces(RankingTable, true, &repair)) {
    NoteFailure(FailureResetNotDone, kRankFile, plat::GetLastError());
    return false;
  }
  ApplyTemplate();
  if (LockIsHeld(lock, lockError)) {
    ReportLockHeld(lockError);
    NoteFailure(FailureResetNotDone, kRankLockFile, lockError);
    return false;
  }
  if (lock == plat::INVALID_HANDLE_VALUE) TellLockUnusable(lockError);
  if (!WriteRankFile(kRankFile, RankingTable)) {
    NoteFailure(FailureResetNotDone, kRankFile, plat::GetLastError());
    return false;
  }
  return true;
}

}  // namespace

namespace {

void StoreAndTellReset(plat::HWND owner, plat::HANDLE lock, plat::DWORD lockError, bool tell) {
  const bool stored = StoreReset(lock, lockError);
  UnlockRankFolder(lock);
  // The lock is let go first: no other game waits on it while the box is open.
  if (stored && tell) {
    plat::MessageBoxA(owner, GameText(TextResetDone), GameText(TextResetCaption), plat::MB_OK);
  }
}

}  // namespace

void ResetRanking(plat::HWND owner) {
  // Nothing is written unless both files were read, and the notice comes only once the new
  // table is stored, so a reset that did not happen is never reported as done.
  if (!ReadRankTemplate(RankingTemplate)) {
    NoteFailure(FailureResetNotDone, kRankTemplateFile, plat::GetLastError());
    return;
  }
  FinishRankingWork();
  const plat::HANDLE lock = LockRankFolder(kLockFrameWaitMs);
  const plat::DWORD lockError = plat::GetLastError();
  if (LockIsHeld(lock, lockError)) {
    pending = PendingWork{WorkReset, RankRecord{}, owner, plat::timeGetTime()};
    return;
  }
  StoreAndTellReset(owner, lock, lockError, true);
}
