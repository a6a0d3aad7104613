/*
 * Implements the player role: its fixed-layout archive transfer, pointer resolution after loading,
 * the linked ratings record, lazily made sub-parts, preferred-move bits and property lookup by
 * tag. Serialize runs one sequence for both reading and writing and checks every constant and zero
 * pad, so any mismatch fails the whole transfer. ResolvePointers must run after loading to turn
 * stored ids into records. Ratings live in the linked PlayingData, so reads give 0 and writes do
 * nothing while no record is linked.
 */
#include "database/records/people/Player.h"

#include <iterator>
#include <wx/intl.h>

#include "database/Database.h"
#include "database/records/clubs/Club.h"
#include "database/records/people/LinkedRecord.h"
#include "database/records/people/PersonDataRecords.h"
#include "database/records/people/PlayerSubRecords.h"

GS_DEFINE_RELEASABLE_POOL(Player, kPlayerPoolBlocks)

namespace
{
using u8 = uint8_t;
using u16 = uint16_t;
using u32 = uint32_t;

// Tags of the five ability values, passed to AbilityProperty in GetProperty.
const uint32_t kPlayerAbilityTags[5] = {PropertyTag("phmr"), PropertyTag("pcrr"), PropertyTag("pwrr"),
                                        PropertyTag("pcra"), PropertyTag("ppta")};

// The 36-byte block that older games used: zeros and four empty dates.
bool ObsoletePlayerBlock(DataArchive& archive)
{
    // Fails on the first non-zero byte or word, so a file with data in this block fails the
    // transfer.
    if (!(archive.ZeroBytes(11) && archive.Constant(u32(0)) && archive.Constant(u32(0)) && archive.ZeroBytes(1)))
        return false;
    for (int i = 0; i < 4; ++i)
        if (!TransferEmptyDate(archive))
            return false;
    return true;
}

// Indexed by preferred-move bit and sized by kPreferredMoveCount. wxTRANSLATE only marks the
// strings for extraction; GetPreferredMoveName translates them at lookup, so entries must stay in
// bit order.
const char* const kPreferredMoveNames[Player::kPreferredMoveCount] = {
    wxTRANSLATE("Runs With Ball Down Left"),
    wxTRANSLATE("Runs With Ball Down Right"),
    wxTRANSLATE("Runs With Ball Through The Center"),
    wxTRANSLATE("Gets Into Opposition Area"),
    wxTRANSLATE("Moves Into Channels"),
    wxTRANSLATE("Gets Forward Whenever Possible"),
    wxTRANSLATE("Plays Short Simple Passes"),
    wxTRANSLATE("Tries Killer Balls Often"),
    wxTRANSLATE("Shoots Long"),
    wxTRANSLATE("Shoots With Power"),
    wxTRANSLATE("Places Shots"),
    wxTRANSLATE("Curls Ball"),
    wxTRANSLATE("Likes To Round Keeper"),
    wxTRANSLATE("Likes To Try To Break Offside Trap"),
    wxTRANSLATE("Uses Outside Of Foot"),
    wxTRANSLATE("Marks Opponent Tightly"),
    wxTRANSLATE("Winds Up Opponents"),
    wxTRANSLATE("Argues With Officials"),
    wxTRANSLATE("Plays With Back To Goal"),
    wxTRANSLATE("Comes Deep To Get Ball"),
    wxTRANSLATE("Plays One Twos"),
    wxTRANSLATE("Likes To Lob Keeper"),
    wxTRANSLATE("Dictates Tempo"),
    wxTRANSLATE("Attempts Overhead Kicks"),
    wxTRANSLATE("Looks For Pass Not Shot"),
    wxTRANSLATE("Plays No Through Balls"),
    wxTRANSLATE("Stops Play"),
    wxTRANSLATE("Knocks Ball Past Opponent"),
    wxTRANSLATE("Moves Ball To Right Foot Before Dribble Attempt"),
    wxTRANSLATE("Moves Ball To Left Foot Before Dribble Attempt"),
    wxTRANSLATE("Dwells On Ball"),
    wxTRANSLATE("Arrives Late In Opposition Area"),
    wxTRANSLATE("Tries To Play Way Out Of Trouble"),
    wxTRANSLATE("Stays Back At All Times"),
    wxTRANSLATE("Avoids Using Weaker Foot"),
    wxTRANSLATE("Tries Tricks"),
    wxTRANSLATE("Tries Long Range Freekicks"),
    wxTRANSLATE("Dives Into Tackles"),
    wxTRANSLATE("Does Not Dive Into Tackles"),
    wxTRANSLATE("Cuts Inside"),
    wxTRANSLATE("Hugs Line"),
    wxTRANSLATE("Gets Crowd Going"),
    wxTRANSLATE("Tries First Time Shots"),
    wxTRANSLATE("Tries Long Range Passes"),
    wxTRANSLATE("Likes Ball Played Into Feet"),
    wxTRANSLATE("Hits Freekicks With Power"),
    wxTRANSLATE("Likes To Beat Man Repeatedly"),
    wxTRANSLATE("Likes To Switch Ball To Other Flank"),
};
}

Player::Player() = default;

Player::~Player() = default;

PlayerCareerStats& Player::MakeCareerStats()
{
    // Made only on first need; later calls return the same object.
    if (!m_careerStats)
        m_careerStats.reset(new PlayerCareerStats());
    return *m_careerStats;
}

ExtraPlayingData& Player::MakeExtraPlayingData()
{
    if (!m_extraPlayingData)
        m_extraPlayingData.reset(new ExtraPlayingData());
    return *m_extraPlayingData;
}

GS_ARCHIVED_STREAMABLE(Player)

bool Player::Serialize(DataArchive& archive)
{
    // The field order here is the file layout, shared by reading and writing; each && chain stops
    // at the first failed transfer.
    if (!SerializeAbilities(archive))
        return false;
    // The u16 pad exists only from version 1051; older files go straight on to the ratings
    // reference.
    if (archive.Since(kPlayerAbilityPadVersion) && !archive.Ignored16(0))
        return false;
    if (!(TransferReference(archive, m_playingData) && archive.Constant(u32(0)) && archive.ZeroBytes(2) &&
          archive.Constant(u16(10000)) && archive.Constant(u16(0)) && archive.Constant(u16(10000)) &&
          archive.ZeroBytes(1) && archive.Constant(u16(0)) && archive.Constant(u16(0)) && archive.ZeroBytes(1)))
        return false;
    if (!(archive(m_declaredForNation) && archive(m_weight) && archive(m_height) && archive.ZeroBytes(1) &&
          archive.Constant(u16(0)) && archive.Constant(u16(0)) && archive.Constant(u32(0))))
        return false;
    // The club goes by unique id, matching ResolveClubByUniqueId in ResolvePointers.
    if (!(ObsoletePlayerBlock(archive) && archive.ZeroBytes(1) && TransferReference(archive, m_club, true) &&
          archive(m_preferredMoves) && archive(m_storedValue)))
        return false;
    // From version 1054 an empty date follows the stored value.
    if (archive.Since(kPlayerExtraDateVersion) && !TransferEmptyDate(archive))
        return false;
    // The three optional parts follow in this fixed order, then two zero bytes, an empty date and
    // a -1 constant.
    return TransferOptionalPart(archive, m_careerStats) && TransferOptionalPart(archive, m_extraPlayingData) &&
           TransferOptionalPart(archive, m_mlsData) && archive.ZeroBytes(2) && TransferEmptyDate(archive) &&
           archive.Constant(int32_t(-1));
}

void Player::ResolvePointers(Database& database)
{
    // Ratings resolve by database id and the club by unique id; sub-parts are resolved only when
    // present.
    database.ResolvePlayingData(m_playingData);
    database.ResolveClubByUniqueId(m_club);
    if (m_mlsData)
        m_mlsData->ResolvePointers(database);
    if (m_extraPlayingData)
        m_extraPlayingData->ResolvePointers(database);
}

bool Player::CreatePlayingData(Database& database)
{
    return CreateLinkedRecord(m_playingData, *database.playingDataTable);
}

void Player::DeletePlayingData(Database& database)
{
    DeleteLinkedRecord(m_playingData, *database.playingDataTable);
}

void Player::ForgetClub(const Club* club)
{
    // Only a resolved reference is compared, so a still-unresolved stored id is left in place.
    if (m_club.IsResolved() && m_club.Get() == club)
        m_club.Clear();
    if (m_mlsData)
        m_mlsData->ForgetClub(club);
}

bool Player::HasPreferredMove(unsigned index) const
{
    // The bound keeps the shift below 64, where a 64-bit shift is defined; for example, index 3
    // tests bit value 8.
    return index < 64 && (m_preferredMoves >> index) & 1u;
}

bool Player::SetPreferredMove(unsigned index, bool on)
{
    if (index >= 64)
        return false;
    const uint64_t bit = uint64_t(1) << index;
    // Example: mask 0b1010 with index 1 turned off becomes 0b1000, and with index 0 turned on
    // becomes 0b1011.
    m_preferredMoves = on ? m_preferredMoves | bit : m_preferredMoves & ~bit;
    return true;
}

bool Player::GetProperty(uint32_t tag, PropertyValue& value) const
{
    // Ability tags are tried first, then height and weight, then a rating tag mapped to its
    // position in the ratings block.
    if (AbilityProperty(kPlayerAbilityTags, tag, value))
        return true;
    if (tag == PropertyTag("heig") || tag == PropertyTag("weig"))
    {
        value.SetInt(tag == PropertyTag("heig") ? m_height : m_weight);
        return true;
    }
    int position = 0;
    if (!BasePlayingData::FindRatingPosition(tag, position))
        return false;
    // The byte is read as signed, so a stored 200 reports -56.
    value.SetInt(static_cast<int8_t>(LinkedRating(position)));
    return true;
}

uint8_t Player::LinkedRating(int position) const
{
    const PlayingData* data = m_playingData.Get();
    // 0 whenever the reference yields no record.
    return data ? data->GetRatingAt(position) : 0;
}

void Player::SetLinkedRating(int position, uint8_t value)
{
    if (PlayingData* data = m_playingData.Get())
        data->SetRatingAt(position, value);
}

bool GetPreferredMoveName(int index, wxString& text)
{
    // The bound is kPreferredMoveCount (48), not the 64 mask bits, so bits 48 to 63 have no name.
    if (index < 0 || index >= Player::kPreferredMoveCount)
        return false;
    text = wxGetTranslation(wxString(kPreferredMoveNames[index]));
    return true;
}
