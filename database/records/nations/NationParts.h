// The owned parts of a nation: its names per language, world-class players,
// future regens and spoken languages.
#pragma once

#include <cstdint>
#include <wx/string.h>

#include "database/LanguageTexts.h"
#include "database/PoolAllocator.h"
#include "database/PoolSizes.h"
#include "database/RecordArrays.h"
#include "database/RecordRef.h"
#include "database/records/texts/TwoTextLang.h"

class Club;
class Database;
class Language;
class Person;

// Name, a byte, short name, a byte, three-letter name, nationality name,
// then a text list.
class NationLang : public TwoTextLang
{
public:
    // Instances of this type are made through the pool that GS_DECLARE_POOL below declares and
    // NationParts.cpp defines.
    GS_POOLED(NationLang)

    explicit NationLang(Language* language) : TwoTextLang(language) {}
    static NationLang* Create(Language* language) { return new NationLang(language); }

    // The base transfers name, a byte, short name and a byte; the three-letter and nationality
    // names and the text list follow. The order is the stored one and must not change.
    bool Serialize(DataArchive& archive) override
    {
        return TwoTextLang::Serialize(archive) && archive(m_threeLetterName) && archive(m_nationalityName) &&
               archive(m_texts);
    }

    // Name and short name are the base's two texts, so they go through the base's Serialize.
    const wxString& GetName() const { return m_text1; }
    void SetName(const wxString& name) { m_text1 = name; }
    const wxString& GetShortName() const { return m_text2; }
    void SetShortName(const wxString& name) { m_text2 = name; }
    const wxString& GetThreeLetterName() const { return m_threeLetterName; }
    void SetThreeLetterName(const wxString& name) { m_threeLetterName = name; }
    const wxString& GetNationalityName() const { return m_nationalityName; }
    void SetNationalityName(const wxString& name) { m_nationalityName = name; }

private:
    // Stored after the base's texts; changing the order of these three members' transfer breaks
    // reading.
    wxString m_threeLetterName;
    wxString m_nationalityName;
    // Transferred last; no accessor reads or writes it.
    StringArray m_texts;
};
GS_DECLARE_POOL(NationLang, kNationLangPoolBlocks)

GS_LANGUAGE_ARRAY(NationLangArray, NationLang)

// Stored: person database id, i64 value.
class NationWorldclassPlayer : public Streamable
{
    GS_POOLED(NationWorldclassPlayer)

public:
    // Read and Write are the Streamable stream forms; Serialize is the archive form with the same
    // field order.
    bool Read(BufferedDataInputStream& in) override;
    bool Write(BufferedDataOutputStream& out) override;
    bool Serialize(DataArchive& archive);
    // Turns the loaded person id into the record; call it after the person table is loaded.
    void ResolvePointers(Database& database);

    // Holds the stored id after loading until ResolvePointers resolves it.
    RecordRef<Person> person;
    int64_t value = 0;
};
GS_DECLARE_POOL(NationWorldclassPlayer, kNationWorldclassPlayerPoolBlocks)

GS_OBJECT_ARRAY(NationWorldclassPlayerArray, NationWorldclassPlayer, U16)

// Stored: three texts, u16, u8, club unique id, u8.
class FutureRegen : public Streamable
{
    GS_POOLED(FutureRegen)

public:
    bool Read(BufferedDataInputStream& in) override;
    bool Write(BufferedDataOutputStream& out) override;
    bool Serialize(DataArchive& archive);
    // Resolves the club by unique id, the form the club is stored in.
    void ResolvePointers(Database& database);

    wxString text1;
    wxString text2;
    wxString text3;
    uint16_t word = 0;
    uint8_t byte1 = 0;
    // Stored as the club's unique id, not its database id.
    RecordRef<Club> club;
    uint8_t byte2 = 0;
};
GS_DECLARE_POOL(FutureRegen, kFutureRegenPoolBlocks)

GS_OBJECT_ARRAY(FutureRegenArray, FutureRegen, U16)

// Stored: language database id, u8.
class NationLanguage : public Streamable
{
    GS_POOLED(NationLanguage)

public:
    bool Read(BufferedDataInputStream& in) override;
    bool Write(BufferedDataOutputStream& out) override;
    bool Serialize(DataArchive& archive);
    // Turns the stored language id into the record; the language table must be loaded first.
    void ResolvePointers(Database& database);

    // Holds the stored id after loading until ResolvePointers resolves it.
    RecordRef<Language> language;
    uint8_t value = 0;
};
GS_DECLARE_POOL(NationLanguage, kNationLanguagePoolBlocks)

GS_OBJECT_ARRAY(NationLanguageArray, NationLanguage, U8)
