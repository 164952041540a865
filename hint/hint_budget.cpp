// The credit of solving ahead, in microseconds.
#include "hint/hint_budget.h"

namespace {

struct AheadBudget {
  bool started;
  plat::DWORD filledAt;
  std::int64_t creditUs;
};

AheadBudget budget = {};

}  // namespace

void FillAheadCredit(plat::DWORD now) {
  if (!budget.started) {
    budget = {true, now, kAheadCreditStartUs};
    return;
  }
  // The unsigned difference read as signed stays right when the millisecond clock wraps past zero;
  // a clock reading earlier than filledAt gives a negative, which adds no credit.
  const std::int64_t passedMs = static_cast<std::int32_t>(now - budget.filledAt);
  budget.filledAt = now;
  if (passedMs <= 0) return;
  budget.creditUs += passedMs * kAheadSharePerMille;  // 1 ms at 0.2% is 2 us
  if (budget.creditUs > kAheadCreditMaxUs) budget.creditUs = kAheadCreditMaxUs;
}

bool AheadAllowed() { return budget.creditUs > 0; }

bool AheadSpent(plat::DWORD start, plat::DWORD now) {
  const std::int64_t runMs = static_cast<std::int32_t>(now - start);
  return runMs * 1000 >= budget.creditUs;
}

void ChargeAhead(plat::DWORD spentMs) {
  // A 50 ms search on a full 40000 leaves -10000, and at 2 per ms AheadAllowed stays false for the
  // next 5 seconds.
  budget.creditUs -= static_cast<std::int64_t>(spentMs) * 1000;
}
