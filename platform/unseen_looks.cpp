#include "platform/unseen_looks.h"

#include "platform/resets.h"

namespace eng {
namespace {
bool unseen = false;
}  // namespace

void SetLooksUnseen(bool on) { unseen = on; }
bool LooksUnseen() { return unseen; }

}  // namespace eng

KEL_RESET_AT_TEARDOWN(looks_unseen, [] { eng::SetLooksUnseen(false); });
