// A person kept in the file only: two texts and a byte that the editor
// carries, never shown and never listed by a search.
#pragma once

#include <cstdint>
#include <wx/string.h>

#include "database/PoolAllocator.h"
#include "database/PoolSizes.h"
#include "database/records/people/Person.h"

class RetiredPerson : public Person
{
public:
    GS_POOLED(RetiredPerson)

    static constexpr uint8_t kSubtype = 5;

    RetiredPerson() = default;

    // Sets the byte to 0, then the base's.
    bool InitNew() override;
    uint8_t GetSubtype() const override { return kSubtype; }
    bool IsSearchable() const override { return false; }
    // Two texts, the byte, then the person part.
    bool Serialize(DataArchive& archive) override;

    const wxString& GetFirstText() const { return m_first; }
    const wxString& GetSecondText() const { return m_second; }
    uint8_t GetByte() const { return m_byte; }

private:
    wxString m_first;
    wxString m_second;
    uint8_t m_byte = 0;
};
GS_DECLARE_POOL(RetiredPerson, kRetiredPersonPoolBlocks)
