/*
 * Defines the memory pools for club language records and their per-language arrays.
 */
#include "database/records/clubs/ClubLang.h"

GS_DEFINE_POOL(ClubLang, kClubLangPoolBlocks)
GS_DEFINE_POOL(ClubLanguageArray, kClubLanguageArrayPoolBlocks)
