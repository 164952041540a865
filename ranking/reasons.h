// Why a file operation failed, in words: one table from the system's error codes to the
// catalogues' texts, read by the failure boxes and the stderr lines.
#pragma once

#include "platform/platform.h"
#include "texts/texts.h"

// Room for any reason, an unknown error's code included.
inline constexpr int kReasonSize = 256;

// The reason for error in language, into out (kReasonSize bytes).
void FormatReason(Language language, plat::DWORD error, char* out);
