// A club's five names in one language, from the language file.
#pragma once

#include <cstdint>
#include <wx/string.h>

#include "database/DatabaseRecord.h"
#include "database/DataStream.h"
#include "database/LanguageTexts.h"
#include "database/PoolAllocator.h"
#include "database/PoolSizes.h"

// Stored as: name, u8, short name, u8, six-letter name, u8, nickname, u8,
// second nickname. The bytes are carried as read.
class ClubLang : public LangDBRecord
{
public:
    GS_POOLED(ClubLang)

    explicit ClubLang(Language* language) : LangDBRecord(language) {}
    // Static factory that allocates a record bound to the given language.
    static ClubLang* Create(Language* language) { return new ClubLang(language); }

    bool Serialize(DataArchive& archive) override
    {
        // Fields go through the archive in stored order, each string but the last followed by its
        // byte; the && chain stops at the first failed transfer, so later fields are not touched
        // and false is returned.
        return archive(name) && archive(nameByte) && archive(shortName) && archive(shortNameByte) &&
               archive(sixLetterName) && archive(sixLetterNameByte) && archive(nickname) && archive(nicknameByte) &&
               archive(nickname2);
    }

    // The getters return references to the members themselves, valid only while the record lives.
    const wxString& GetName() const { return name; }
    void SetName(const wxString& text) { name = text; }
    const wxString& GetShortName() const { return shortName; }
    void SetShortName(const wxString& text) { shortName = text; }
    const wxString& GetSixLetterName() const { return sixLetterName; }
    void SetSixLetterName(const wxString& text) { sixLetterName = text; }
    const wxString& GetNickname() const { return nickname; }
    void SetNickname(const wxString& text) { nickname = text; }
    const wxString& GetNickname2() const { return nickname2; }
    void SetNickname2(const wxString& text) { nickname2 = text; }

    // The fields are public, so callers may set them directly as well as through the setters.
    wxString name;
    // Each byte starts at 0 for a record that is created rather than read, and nothing here
    // changes it after reading.
    uint8_t nameByte = 0;
    wxString shortName;
    uint8_t shortNameByte = 0;
    wxString sixLetterName;
    uint8_t sixLetterNameByte = 0;
    wxString nickname;
    uint8_t nicknameByte = 0;
    // The second nickname has no byte after it, matching the stored layout.
    wxString nickname2;
};
// The pool size comes from kClubLangPoolBlocks, the same constant the .cpp file passes when it
// defines the pool.
GS_DECLARE_POOL(ClubLang, kClubLangPoolBlocks)
GS_LANGUAGE_ARRAY(ClubLanguageArray, ClubLang)
