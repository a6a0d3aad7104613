// The position text of a block of player ratings.
#include "database/records/people/Player.h"

#include <wx/intl.h>

namespace
{
// Names of one position group in the three modes.
struct PositionGroup
{
    // full, shortName and letter serve kPositionsFull, kPositionsShort and kPositionsSortLetters;
    // letters are never translated, so they compare the same in any language.
    const char* full;
    const char* shortName;
    const char* letter;
};

const PositionGroup kGoalkeeper = {wxTRANSLATE("Goalkeeper"), wxTRANSLATE("GK"), "A"};
const PositionGroup kSweeper = {wxTRANSLATE("Sweeper"), wxTRANSLATE("SW"), "B"};
const PositionGroup kDefender = {wxTRANSLATE("Defender"), wxTRANSLATE("D"), "C"};
const PositionGroup kWingBack = {wxTRANSLATE("Wing Back"), wxTRANSLATE("WB"), "D"};
const PositionGroup kDefensiveMidfielder = {wxTRANSLATE("Defensive Midfielder"), wxTRANSLATE("DM"), "E"};
const PositionGroup kMidfielder = {wxTRANSLATE("Midfielder"), wxTRANSLATE("M"), "F"};
const PositionGroup kAttackingMidfielder = {wxTRANSLATE("Attacking Midfielder"), wxTRANSLATE("AM"), "G"};
const PositionGroup kForward = {wxTRANSLATE("Forward"), wxTRANSLATE("F"), "H"};
const PositionGroup kStriker = {wxTRANSLATE("Striker"), wxTRANSLATE("ST"), "I"};

class PositionWriter
{
public:
    PositionWriter(int mode, wxString& text) : m_mode(mode), m_text(text) {}

    // Sort mode appends only the letter, with no separator. The other modes put nothing before the
    // first group, a slash before a joined group (e.g. "D/WB") and a comma before any other.
    void Group(const PositionGroup& group, bool joined)
    {
        if (m_mode == kPositionsSortLetters)
        {
            m_text += group.letter;
            return;
        }
        if (!m_text.empty())
            m_text += joined ? "/" : ", ";
        m_text += wxGetTranslation(m_mode == kPositionsFull ? group.full : group.shortName);
    }

    // Sides always come out right, left, centre. Full mode wraps them in parentheses and short
    // mode puts a space before them, e.g. " (Right, Left)" or " RL".
    void Sides(bool centre, bool right, bool left)
    {
        wxString sides;
        Side(sides, right, wxTRANSLATE("Right"), wxTRANSLATE("R"), "A");
        Side(sides, left, wxTRANSLATE("Left"), wxTRANSLATE("L"), "B");
        Side(sides, centre, wxTRANSLATE("Centre"), wxTRANSLATE("C"), "C");
        if (sides.empty())
            return;
        m_text += m_mode == kPositionsFull ? " (" + sides + ")" : " " + sides;
    }

private:
    void Side(wxString& sides, bool on, const char* full, const char* shortName, const char* letter) const
    {
        if (!on)
            return;
        // Only the first side letter is kept, so right and left together give just A.
        if (m_mode == kPositionsSortLetters)
        {
            if (sides.empty())
                sides += letter;
            return;
        }
        if (m_mode == kPositionsFull && !sides.empty())
            sides += ", ";
        sides += wxGetTranslation(m_mode == kPositionsFull ? full : shortName);
    }

    int m_mode;
    wxString& m_text;
};
}

void DescribePositions(const BasePlayingData& ratings, int mode, wxString& text)
{
    // A rating qualifies at 15 or more as a signed byte, so stored values of 128 and up count as
    // negative and never qualify.
    const auto q = [](uint8_t rating) { return static_cast<int8_t>(rating) >= 15; };
    const bool gk = q(ratings.GetGoalkeeper()), sw = q(ratings.GetSweeper()), fr = q(ratings.GetFreeRole());
    const bool dl = q(ratings.GetDefenderLeftSide()), dc = q(ratings.GetDefenderCentral()),
               dr = q(ratings.GetDefenderRightSide());
    const bool dm = q(ratings.GetDefensiveMidfielderCentral());
    const bool ml = q(ratings.GetMidfielderLeftSide()), mc = q(ratings.GetMidfielderCentral()),
               mr = q(ratings.GetMidfielderRightSide());
    const bool aml = q(ratings.GetAttackingMidfielderLeftSide()), amc = q(ratings.GetAttackingMidfielderCentral()),
               amr = q(ratings.GetAttackingMidfielderRightSide());
    const bool st = q(ratings.GetAttackerCentral());
    const bool wbl = q(ratings.GetWingBackLeftSide()), wbr = q(ratings.GetWingBackRightSide());

    PositionWriter writer(mode, text);
    // A goalkeeper rating hides every other position.
    if (gk)
    {
        writer.Group(kGoalkeeper, false);
        return;
    }
    // Tells the next group to attach with a slash instead of a comma, and the current group to
    // leave its sides to that next group.
    bool joined = false;
    if (sw)
        writer.Group(kSweeper, joined);
    const bool midfield = mr || ml || mc;
    if (dr || dl || dc)
    {
        writer.Group(kDefender, joined);
        // Defender and wing back merge when they cover the same sides with no central defender:
        // left defender plus left wing back gives "D/WB L".
        joined = (wbl || wbr) && dl == wbl && dr == wbr && !dc;
        // When the midfield sides match the defence exactly and there is no DM, the sides move to
        // the midfield group, e.g. "D/M L".
        if (midfield && !dm && dl == ml && dr == mr && dc == mc)
            joined = true;
        else if (!joined)
            writer.Sides(dc, dr, dl);
    }
    if (wbl || wbr)
    {
        writer.Group(kWingBack, joined);
        joined = false;
        // Wing back hands its sides on to the midfield group when they match and central midfield
        // is off.
        if (midfield && !dm && wbl == ml && wbr == mr && !mc)
            joined = true;
        else
            writer.Sides(false, wbr, wbl);
    }
    bool centralMidfieldAbsorbed = false;
    if (dm)
    {
        writer.Group(kDefensiveMidfielder, false);
        // DM with central midfield alone leaves out the Midfielder group below; the AM branch is
        // unaffected.
        centralMidfieldAbsorbed = mc && !ml && !mr;
    }
    if (amr || aml || amc)
    {
        writer.Group(kAttackingMidfielder, joined);
        joined = false;
        // AM joins the following Forward when no wide rating is set and central midfield-or-AM
        // matches the striker flag; otherwise midfield and AM sides are merged.
        if (!ml && !aml && !mr && !amr && (mc || amc) == st)
            joined = true;
        else
            writer.Sides(mc || amc, mr || amr, ml || aml);
    }
    else if (midfield && !centralMidfieldAbsorbed)
    {
        writer.Group(kMidfielder, joined);
        writer.Sides(mc, mr, ml);
    }
    if (st)
    {
        // Without an AM-central or free-role rating the striker is its own group; otherwise it
        // becomes Forward with a centre side, e.g. "AM/F C".
        if (!amc && !fr)
            writer.Group(kStriker, false);
        else
        {
            writer.Group(kForward, joined);
            writer.Sides(true, false, false);
        }
    }
}
