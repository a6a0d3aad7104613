/*
 * Defines the allocation pools of the nation's part types, and how the three stored element types
 * are transferred and resolved. Each Serialize transfers its fields in stored order through a
 * chain of && that stops at the first failed transfer. References travel as ids, and each
 * ResolvePointers turns them into records, so it has to run once the referenced tables are loaded.
 */
#include "database/records/nations/NationParts.h"

#include "database/Database.h"
#include "database/records/clubs/Club.h"
#include "database/records/people/Person.h"
#include "database/records/texts/Language.h"

GS_DEFINE_POOL(NationLang, kNationLangPoolBlocks)
GS_DEFINE_POOL(NationLangArray, kNationLangArrayPoolBlocks)
GS_DEFINE_POOL(NationWorldclassPlayer, kNationWorldclassPlayerPoolBlocks)
GS_ARCHIVED_STREAMABLE(NationWorldclassPlayer)
GS_DEFINE_POOL(NationWorldclassPlayerArray, kNationWorldclassPlayerArrayPoolBlocks)
GS_DEFINE_POOL(FutureRegen, kFutureRegenPoolBlocks)
GS_ARCHIVED_STREAMABLE(FutureRegen)
GS_DEFINE_POOL(FutureRegenArray, kFutureRegenArrayPoolBlocks)
GS_DEFINE_POOL(NationLanguage, kNationLanguagePoolBlocks)
GS_ARCHIVED_STREAMABLE(NationLanguage)
GS_DEFINE_POOL(NationLanguageArray, kNationLanguageArrayPoolBlocks)

bool NationWorldclassPlayer::Serialize(DataArchive& archive)
{
    // The person goes as a reference id before the i64 value, matching the stored layout; a failed
    // reference skips the value.
    return TransferReference(archive, person) && archive(value);
}

void NationWorldclassPlayer::ResolvePointers(Database& database)
{
    database.ResolvePerson(person);
}

bool FutureRegen::Serialize(DataArchive& archive)
{
    // The order is the stored one (three texts, u16, u8, club, u8); moving a field here shifts
    // every later field on reading.
    return archive(text1) && archive(text2) && archive(text3) && archive(word) && archive(byte1) &&
           TransferReference(archive, club, true) && archive(byte2);
}

void FutureRegen::ResolvePointers(Database& database)
{
    // The club was stored by unique id, not database id, so it is looked up by unique id; a plain
    // lookup would find the wrong record or none.
    database.ResolveClubByUniqueId(club);
}

bool NationLanguage::Serialize(DataArchive& archive)
{
    // Language reference first, then the u8, matching the stored layout.
    return TransferReference(archive, language) && archive(value);
}

void NationLanguage::ResolvePointers(Database& database)
{
    // Turns the loaded language id into the record; it needs the language table already loaded.
    database.ResolveLanguage(language);
}
