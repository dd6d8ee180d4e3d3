#pragma once
// Whether a component hears trigger contacts: whether its type overrides OnTriggerEnter2D or
// OnTriggerExit2D. A contact between two objects neither of which has such a component is
// told to nobody, so the contact sweep need not look for it (a crowd on a road overlaps
// itself many times a frame). On the Itanium ABI the answer is read from the vtable; on
// anything else every component counts as a listener, which is merely slower.
namespace eng {

class Component;

bool ListensToContacts(const Component& c);

}  // namespace eng
