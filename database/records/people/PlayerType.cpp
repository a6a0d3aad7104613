/*
 * Defines the pools for player types and their texts, and zeroes a new type's value.
 */
#include "database/records/people/PlayerType.h"

GS_DEFINE_POOL(PlayerTypeLang, kPlayerTypeLangPoolBlocks)
GS_DEFINE_POOL(PlayerTypeLanguageArray, kPlayerTypeLanguageArrayPoolBlocks)
GS_DEFINE_POOL(PlayerType, kPlayerTypePoolBlocks)

bool PlayerType::InitNew()
{
    m_value = 0;
    return DatabaseRecord::InitNew();
}
