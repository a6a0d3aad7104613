// The per-language entry form shared by cities, injuries and media sources:
// two texts, each followed by a byte that is stored and kept.
#pragma once

#include <cstdint>
#include <wx/string.h>

#include "database/DatabaseRecord.h"

class TwoTextLang : public LangDBRecord
{
public:
    explicit TwoTextLang(Language* language) : LangDBRecord(language) {}

    // string, u8, string, u8.
    bool Serialize(DataArchive& archive) override
    {
        return archive(m_text1) && archive(m_byte1) && archive(m_text2) && archive(m_byte2);
    }

    const wxString& GetName() const { return m_text1; }
    void SetName(const wxString& name) { m_text1 = name; }

protected:
    wxString m_text1;
    uint8_t m_byte1 = 0;
    wxString m_text2;
    uint8_t m_byte2 = 0;
};
