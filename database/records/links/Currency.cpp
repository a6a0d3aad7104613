/*
 * Holds a currency record: four texts, then three 32-bit figures, with no references to resolve.
 */
#include "database/records/links/Currency.h"

GS_DEFINE_POOL(Currency, kCurrencyPoolBlocks)

bool Currency::InitNew()
{
    if (!DatabaseRecord::InitNew())
        return false;
    // Only the figures are zeroed; the texts are left as they are.
    for (uint32_t& bits : floats)
        bits = 0;
    return true;
}

bool Currency::Serialize(DataArchive& archive)
{
    for (wxString& text : texts)
        if (!archive(text))
            return false;
    // The figures move as raw 32-bit words, with no float conversion.
    for (uint32_t& bits : floats)
        if (!archive(bits))
            return false;
    return DatabaseRecord::Serialize(archive);
}
