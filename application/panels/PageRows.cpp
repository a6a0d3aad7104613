/*
 * False with no database, before it has loaded, or unless loadAllLanguages is set.
 */
#include "application/panels/PageRows.h"

#include "database/Database.h"

bool AllLanguagesLoaded()
{
    const Database* database = GetDatabase();
    return database && database->loaded && database->loadAllLanguages;
}
