// Failures the player is told of in a box: what could not be done, the file, and why.
#pragma once

#include "platform/platform.h"

enum Failure {
  FailureRankingNotRead,
  FailureRankingNotSaved,
  FailureResetNotDone,
  FailureRankingNotMade,
  FailureRankingRemade,
  FailureRankingRemadeEmpty,
  FailureLockUnusable,
  FailureHintOff,  // the solver's tables missing or damaged: no hint and no par
  FailureCount
};

// Called where a file operation failed, with the name as the game opened it and the failing
// call's GetLastError. The box waits for the frame that shows what became of the result; a
// failure already waiting for the same file is not told twice.
void NoteFailure(Failure failure, const char* fileName, plat::DWORD error);

// Once a frame's picture is in the window: one box for each failure noted
// since, owned by owner, and the queue emptied.
void ShowNotedFailures(plat::HWND owner);

// The box's text: what failed, the file where it lives, and the reason in the player's words.
// Writes at most size bytes, terminator included.
void FormatFailureText(Failure failure, const char* fileName, plat::DWORD error, char* text,
                       int size);
const char* FailureCaption(Failure failure);
