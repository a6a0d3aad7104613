/*
 * Ties the language-text templates to the database's current language and its lower-case text
 * search.
 */
#include "database/LanguageTexts.h"

#include "database/Database.h"
#include "database/FileHelpers.h"

Language* GetCurrentDatabaseLanguage()
{
    return GetDatabase()->currentLanguage.Get();
}

bool TextMatches(const wxString& text, const wxString& pattern)
{
    return ContainsLowerCaseText(text, pattern);
}
