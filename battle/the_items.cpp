/*
 * Exposes the item kind to reflection and registers the component.
 */
#include "battle/the_items.h"

#include "platform/reflect.h"
#include "platform/templates.h"

void TheItems::Reflect(eng::Fields& f) { f.Field("m_items", m_items); }

KEL_REGISTER_COMPONENT(TheItems);
