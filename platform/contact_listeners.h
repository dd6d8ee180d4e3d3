#pragma once
// Whether a component hears trigger contacts: whether its type overrides OnTriggerEnter2D or
// OnTriggerExit2D. A contact between two objects neither of which has such a component is
// told to nobody, so the contact sweep need not look for it (a crowd on a road overlaps
// itself many times a frame). The type says so where it is known (Component::hearsContacts).
namespace eng {

class Component;

bool ListensToContacts(const Component& c);

}  // namespace eng
