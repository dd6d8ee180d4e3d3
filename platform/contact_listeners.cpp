#include "platform/contact_listeners.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/object.h"

namespace eng {

#if defined(__GXX_ABI_VERSION) && (defined(__x86_64__) || defined(__i386__))
namespace {
// An Itanium pointer to a virtual member holds 1 + the byte offset of its vtable slot.
template <class M>
size_t SlotOf(M member) {
  struct Rep {
    uintptr_t ptr;
    ptrdiff_t adj;
  } rep;
  static_assert(sizeof(M) == sizeof(Rep));
  std::memcpy(&rep, &member, sizeof(rep));
  return (rep.ptr - 1) / sizeof(void*);
}

void* const* VtableOf(const Component& c) {
  void* const* vt;
  std::memcpy(&vt, static_cast<const void*>(&c), sizeof(vt));
  return vt;
}

struct Deaf final : Component {};

struct Slots {
  size_t enter = SlotOf(&Component::OnTriggerEnter2D);
  size_t exit = SlotOf(&Component::OnTriggerExit2D);
  void* baseEnter;
  void* baseExit;
  Slots() {
    static const Deaf* deaf = new Deaf;  // lives for the program: its vtable is the reference
    baseEnter = VtableOf(*deaf)[enter];
    baseExit = VtableOf(*deaf)[exit];
  }
};
}  // namespace

bool ListensToContacts(const Component& c) {
  static const Slots s;
  void* const* vt = VtableOf(c);
  return vt[s.enter] != s.baseEnter || vt[s.exit] != s.baseExit;
}
#else
bool ListensToContacts(const Component&) { return true; }
#endif

}  // namespace eng
