// A currency: four texts and three figures. It refers to nothing.
#pragma once

#include <cstdint>
#include <wx/string.h>

#include "database/PoolAllocator.h"
#include "database/PoolSizes.h"
#include "database/records/links/LinkRecord.h"

class Currency : public DatabaseRecord
{
public:
    GS_POOLED(Currency)

    Currency() = default;

    bool InitNew() override;
    bool Serialize(DataArchive& archive) override;

    wxString texts[4];
    // The f32 figures as their raw bits.
    uint32_t floats[3] = {};
};
GS_DECLARE_POOL(Currency, kCurrencyPoolBlocks)

class CurrencyTable : public LinkTable<Currency>
{
public:
    explicit CurrencyTable(int32_t kind = 0) : LinkTable<Currency>(kind) {}
};
