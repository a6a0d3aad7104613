#include "BenchPersons.h"

#include <cstdint>
#include <vector>
#include <wx/string.h>

#include "database/Database.h"
#include "database/DatabaseTable.h"
#include "database/RecordTables.h"
#include "database/records/people/ActualPerson.h"

namespace
{
// A name of two or three syllables, some of them accented, from a simple
// generator (the sample's persons have no names).
wxString MakeName(uint32_t& state)
{
    static const char* const kSyllables[] = {
        "an", "bel", "car", "dro", "el", "fi", "gu", "h\xC3\xA9", "ja", "ko", "lu",        "mi", "n\xC3\xB6",
        "or", "pa",  "qui", "ro",  "sa", "ta", "ul", "vi",        "wo", "xa", "y\xC3\xA9", "za", "\xC3\xA7o"};
    constexpr uint32_t kCount = sizeof(kSyllables) / sizeof(kSyllables[0]);
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    wxString name;
    const uint32_t syllables = 2 + next() % 2;
    for (uint32_t i = 0; i < syllables; ++i)
        name += wxString::FromUTF8(kSyllables[next() % kCount]);
    // Only a-z become capitals: a name that begins with the c-cedilla
    // syllable keeps its small letter.
    if (name[0] >= 'a' && name[0] <= 'z')
        name[0] = wxUniChar(name[0].GetValue() - 'a' + 'A');
    return name;
}

} // namespace

bool NamePersons(BaseDatabaseTable& persons)
{
    uint32_t state = 1;
    std::vector<wxString> firsts(1000), seconds(2000);
    for (wxString& name : firsts)
        name = MakeName(state);
    for (wxString& name : seconds)
        name = MakeName(state);
    for (int32_t i = 0; i < persons.GetCount(); ++i)
    {
        auto* person = dynamic_cast<Person*>(persons.GetRecord(i));
        ActualPerson* actual = person ? person->GetActualPerson() : nullptr;
        // Persons of a rich sample keep their own names.
        if (!actual || actual->GetFirstNameEntry())
            continue;
        state = state * 1664525u + 1013904223u;
        if (!actual->SetFirstName(firsts[(state >> 8) % firsts.size()]) ||
            !actual->SetSecondName(seconds[(state >> 12) % seconds.size()]))
            return false;
        if (i % 20 == 0 && !actual->SetCommonName(MakeName(state)))
            return false;
    }
    return true;
}
