/*
 * Reads and writes club links, resolves their two club ends and keeps each club's list of links in
 * step with them. Serialize moves the two club references, type, flags and dates, then
 * version-dependent constants. Resolve, SetAffiliatedClub and RemoveLink call AddClubLink or
 * RemoveClubLink so a link is listed by the clubs it names; SetIsMainClub swaps ends without
 * touching those lists. GetProperty answers tags relative to the club in the property context.
 * ForgetClub walks the table backwards, removing every link that names a given club.
 */
#include "database/records/clubs/ClubLink.h"

#include "database/Database.h"
#include "database/records/clubs/Club.h"

GS_DEFINE_POOL(ClubLink, kClubLinkPoolBlocks)
GS_DEFINE_POOL(ClubLinkArray, kClubLinkArrayPoolBlocks)
GS_ARCHIVED_STREAMABLE(ClubLink)

bool ClubLink::Serialize(DataArchive& archive)
{
    // Each Since test short-circuits: in a file older than 1017, !Since is true and the int32 0 is
    // not transferred; from 1030 the two u8 50s follow, and from 1068 an empty date. Any failed
    // transfer ends the chain with false.
    return TransferReference(archive, m_mainClub) && archive(m_linkType) && archive(m_linkFlags) &&
           TransferReference(archive, m_secondClub) && archive(m_startDate) && archive(m_secondDate) &&
           archive.Constant(uint32_t(1)) && (!archive.Since(kClubLinkZeroVersion) || archive.Constant(int32_t(0))) &&
           (!archive.Since(kClubLinkFiftiesVersion) ||
            (archive.Constant(uint8_t(50)) && archive.Constant(uint8_t(50)))) &&
           (!archive.Since(kClubLinkDateVersion) || TransferEmptyDate(archive));
}

void ClubLink::Resolve(Database& database)
{
    database.ResolveClub(m_mainClub);
    database.ResolveClub(m_secondClub);
    // Registration happens only after both ends are resolved; a null end is skipped, and a link
    // whose two ends are the same club calls AddClubLink on it twice.
    for (Club* club : {GetMainClub(), GetSecondClub()})
        if (club)
            club->AddClubLink(this);
}

bool ClubLink::GetProperty(uint32_t tag, PropertyValue& value)
{
    // Null when there is no context record or it is not a Club; mncl is then true only if the main
    // club is also null.
    Club* context = dynamic_cast<Club*>(GetPropertyContextRecord());
    switch (tag)
    {
    case PropertyTag("mncb"):
        value.SetRecord(GetMainClub());
        return true;
    case PropertyTag("lkcb"):
        value.SetRecord(GetSecondClub());
        return true;
    case PropertyTag("mncl"):
        value.SetBool(GetMainClub() == context);
        return true;
    case PropertyTag("afcl"):
        // Gives the end opposite the context: for a link with main A and second B, context B gives
        // A, while context A or any club not on the link gives B.
        value.SetRecord(context && GetSecondClub() == context ? GetMainClub() : GetSecondClub());
        return true;
    case PropertyTag("plmf"):
        value.SetBool(GetMoveFreely());
        return true;
    case PropertyTag("pgol"):
        value.SetBool(GetGoOnLoan());
        return true;
    case PropertyTag("fotb"):
        value.SetBool(GetFirstOption());
        return true;
    case PropertyTag("plfr"):
        value.SetBool(GetPlayFriendlies());
        return true;
    case PropertyTag("smbd"):
        value.SetBool(GetSameBoard());
        return true;
    case PropertyTag("fnhp"):
        value.SetBool(GetFinancialHelp());
        return true;
    default:
        return false;
    }
}

Club* ClubLink::GetAffiliatedClub(const Club* club) const
{
    // Any club other than the second, including one not on the link, gets the second club; passing
    // the second club gets the main one.
    return club == GetSecondClub() ? GetMainClub() : GetSecondClub();
}

void ClubLink::SetAffiliatedClub(const Club* club, Club* newClub)
{
    // Picks the end opposite the given club: for main A and second B, passing A replaces B, and
    // passing anything else replaces the main end.
    RecordRef<Club>& end = club != GetMainClub() ? m_mainClub : m_secondClub;
    // The old club drops the link before the end changes, so the link stays listed only by clubs
    // it names.
    if (Club* replaced = end.Get())
        replaced->RemoveClubLink(this);
    end = newClub;
    // A null new club leaves that end empty and registers the link nowhere.
    if (newClub)
        newClub->AddClubLink(this);
}

void ClubLink::SetIsMainClub(Club* club, bool isMain)
{
    // The other end is read before either field changes; no club list is updated here, so the
    // result is consistent only when the club is already one of the ends.
    Club* other = GetAffiliatedClub(club);
    m_mainClub = isMain ? club : other;
    m_secondClub = isMain ? other : club;
}

void ClubLinkTable::RemoveLink(ClubLink* link)
{
    // A null link or one not in this table is ignored, so a second call on the same link does
    // nothing.
    if (!link || IndexOf(link) < 0)
        return;
    for (Club* club : {link->GetMainClub(), link->GetSecondClub()})
        if (club)
            club->RemoveClubLink(link);
    // Deletion comes last, after both clubs have let go of the pointer.
    Delete(link);
}

void ClubLinkTable::ForgetClub(const Club* club)
{
    if (!club)
        return;
    // Counting down means removing entry i does not shift the entries still to visit; i-- > 0 also
    // ends at once on an empty table.
    for (size_t i = GetCount(); i-- > 0;)
    {
        ClubLink* link = GetAt(i);
        if (link && link->Names(club))
            RemoveLink(link);
    }
}
