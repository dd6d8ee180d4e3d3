/*
 * Registers two components whose behaviour comes entirely from their base classes.
 */
#include "services/language_manager.h"

#include "platform/templates.h"

KEL_REGISTER_COMPONENT(LanguageManager);
KEL_REGISTER_COMPONENT(TranslatedText);
