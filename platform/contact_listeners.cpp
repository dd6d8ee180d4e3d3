/*
 * Forwards the question to the component itself, which answers through its virtual-free caller's
 * view of hearsContacts.
 */
#include "platform/contact_listeners.h"

#include "platform/object.h"

namespace eng {

bool ListensToContacts(const Component& c) { return c.hearsContacts(); }

}  // namespace eng
