/*
 * Edits the player part of a person: rating rows bound to the Player object, the retirement date
 * on the person, list sections for starting injuries and bans, and a grid of preferred-move check
 * boxes. Every part is reached through AsPlayer or PlayerOf, which give null unless IsPlayer(true)
 * holds and a Player part exists. UpdateControls refreshes the rows and lists first, then the move
 * boxes. The boxes are created once, laid out in columns by SpreadPreferredMoves on each resize,
 * and each tick is written straight to the player by OnPreferredMove.
 */
#include "application/panels/people/PlayerDataPanel.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/wupdlock.h>

#include "application/controls/CodeList.h"
#include "database/Database.h"
#include "database/RecordTables.h"
#include "database/records/people/Player.h"
#include "database/records/people/Injury.h"

namespace
{

// The person while it is a player; the page edits nobody else.
ActualPerson* AsPlayer(ActualPerson& person)
{
    // Both checks must pass: a person for whom IsPlayer(true) holds but GetPlayer() is null counts
    // as no player.
    return person.IsPlayer(true) && person.GetPlayer() ? &person : nullptr;
}
Player* PlayerOf(ActualPerson& person)
{
    return AsPlayer(person) ? person.GetPlayer() : nullptr;
}
// Without a playing-data block, the rating rows are gated off by When.
bool HasRatings(Player& player)
{
    return player.GetPlayingData() != nullptr;
}

// A rating of the player's ratings record.
struct RatingField
{
    // Name of the spin control, stringized from the macro's field name; it is also compared
    // against kRatedElsewhere.
    const char* name;
    uint8_t (Player::*get)() const;
    void (Player::*set)(uint8_t);
};
// Each named rating in GS_PLAYING_RATINGS becomes one entry, with accessors Get<name> and
// Set<name>. The macro is undefined straight after, so it is used nowhere else.
#define GS_RATING_FIELD(position, name, tag) {#name, &Player::Get##name, &Player::Set##name},
const RatingField kRatings[] = {GS_PLAYING_RATINGS(GS_RATING_FIELD, GS_RATING_UNNAMED)};
#undef GS_RATING_FIELD
// Rated in the record, edited on the person data page.
const char* const kRatedElsewhere = "Determination";

// Ban type codes run from 0 to 5 with their labels, used for the ban list's type column.
const CodeLabel kBanTypes[] = {
    {0, "Global Ban"},   {1, "League Ban"},      {2, "Cup Ban"},
    {3, "Domestic Ban"}, {4, "Continental Ban"}, {5, "International Ban"},
};

} // namespace

PlayerDataPanel::PlayerDataPanel(wxWindow* parent)
{
    LoadLayout(this, parent, "PlayerDataPanel");
    // Every row in this group reaches the Player through PlayerOf, so these rows apply only while
    // the person is a player with a Player part.
    auto player = Rows().Part(PlayerOf);
    player.Spin("PlayingCurrentReputation", ShownSigned(&Player::GetCurrentReputation), &Player::SetCurrentReputation)
        .Spin("PlayingHomeReputation", ShownSigned(&Player::GetHomeReputation), &Player::SetHomeReputation)
        .Spin("PlayingWorldReputation", ShownSigned(&Player::GetWorldReputation), &Player::SetWorldReputation)
        .Spin("PlayingCurrentAbility", ShownSigned(&Player::GetCurrentAbility), &Player::SetCurrentAbility)
        .Spin("PlayingPotentialAbility", ShownSigned(&Player::GetPotentialAbility), &Player::SetPotentialAbility);
    // A subgroup of the player rows, additionally gated by HasRatings.
    auto ratings = player.When(HasRatings);
    // Determination is skipped by name, so no spin control is bound to it on this page.
    for (const RatingField& rating : kRatings)
        if (std::strcmp(rating.name, kRatedElsewhere) != 0)
            ratings.Spin(rating.name, ShownSigned(rating.get), rating.set);
    player.Spin("Height", ShownSigned(&Player::GetHeight), &Player::SetHeight)
        .Spin("Weight", ShownSigned(&Player::GetWeight), &Player::SetWeight);
    // The retirement date is stored on the person, not on the Player, so this group uses AsPlayer,
    // which returns the person itself.
    Rows().Part(AsPlayer).Date("RetirementDate", &ActualPerson::GetRetirementDate, &ActualPerson::SetRetirementDate);

    using P = ActualPerson;
    using I = StartingInjury;
    // Gated by AsPlayer. Entries come from the person's starting-injury list, and each column
    // edits one field of a StartingInjury. The severity is stored as a byte, so a negative value
    // keeps its two's-complement form.
    Section(m_injuries, {"InjuriesScrolledWindow", "InjurySelected%i", "AddInjury", "DeleteInjury"}, AsPlayer)
        .Entries(
            &P::GetStartingInjuryCount, &P::GetStartingInjury, [](P& p) { return p.AddStartingInjury(); },
            &P::RemoveStartingInjury)
        .Picker(
            "Injury", _("Injury"), &Database::injuryTable, 120, [](I& i) { return i.injury.Get(); },
            [](I& i, Injury* injury) { i.injury = injury; })
        .Date(
            "InjuryStartDate", _("Start Date"), 95, [](I& i) { return i.startDate; },
            [](I& i, const ShortDate& date) { i.startDate.Set(date); })
        .Date(
            "InjuryEndDate", _("End Date"), 95, [](I& i) { return i.endDate; },
            [](I& i, const ShortDate& date) { i.endDate.Set(date); })
        .Check(
            "InjuryFuture", _("Future"), [](I& i) { return i.future; }, [](I& i, bool on) { i.future = on; })
        .Check(
            "InjuryPermanent", _("Permanent"), [](I& i) { return i.permanent; },
            [](I& i, bool on) { i.permanent = on; })
        .Spin("InjurySeverity", _("Severity"), -30, 30, 50, ShownSigned(&I::severity),
              [](I& i, int severity) { i.severity = static_cast<uint8_t>(severity); });

    using B = Ban;
    // Bans follow the same pattern. The match count is cast to a byte, so -1 is stored as 255.
    Section(m_bans, {"BansScrolledWindow", "BanSelected%i", "AddBan", "DeleteBan"}, AsPlayer)
        .Entries(
            &P::GetBanCount, &P::GetBan, [](P& p) { return p.AddBan(); }, &P::RemoveBan)
        .Codes(
            "BanType", _("Ban Type"), 120, false, [](wxItemContainer& list) { FillCodeList(list, kBanTypes); },
            [](B& b) { return b.banType; }, [](B& b, int type) { b.banType = static_cast<uint8_t>(type); })
        .Date(
            "BanEndDate", _("End Date"), 120, [](B& b) { return b.endDate; },
            [](B& b, const ShortDate& date) { b.endDate.Set(date); })
        .OptionalSpin("BanNumberMatches", _("Number Matches"), -1, 127, -1, 110, ShownSigned(&B::numberOfMatches),
                      [](B& b, int matches) { b.numberOfMatches = static_cast<uint8_t>(matches); });

    // The move grid is optional in the layout; without it no move handling is bound.
    m_moves = FindLayoutControl<wxScrolledWindow>(this, "PreferredMovesScroll");
    if (m_moves)
    {
        // One handler on the scrolled window catches the check events of every move box, since all
        // the boxes share the PreferredMove id.
        m_moves->Bind(wxEVT_CHECKBOX, &PlayerDataPanel::OnPreferredMove, this, XRCID("PreferredMove"));
        // Skip lets the default size handling run before the columns are worked out again for the
        // new width.
        m_moves->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
            event.Skip();
            SpreadPreferredMoves();
        });
    }
}

void PlayerDataPanel::UpdateControls()
{
    // The rows and list sections refresh first, then the move boxes, which are not rows.
    ListSectionPage::UpdateControls();
    RebuildPreferredMoves();
}

void PlayerDataPanel::RebuildPreferredMoves()
{
    if (!m_moves)
        return;
    // Null when there is no record or the person is no player; the boxes are then unticked and
    // disabled below.
    Player* player = m_record ? PlayerOf(*m_record) : nullptr;
    wxWindowUpdateLocker frozen(m_moves);
    // The boxes are built only once, and only while a player is shown; each later person only
    // re-ticks them.
    if (player && !m_movesBuilt)
    {
        // One column to start with and no gaps; SpreadPreferredMoves sets the real column count.
        auto* sizer = new wxFlexGridSizer(1, 0, 0);
        for (int move = 0; move < Player::kPreferredMoveCount; ++move)
        {
            wxString name;
            // A move index with no name gets no box, so there can be fewer boxes than
            // kPreferredMoveCount.
            if (!GetPreferredMoveName(move, name))
                continue;
            auto* box = new wxCheckBox(m_moves, XRCID("PreferredMove"), name, wxDefaultPosition, wxDefaultSize, 0,
                                       wxDefaultValidator, "check");
            // The move index rides on the box as client data; the handlers use it to map a box
            // back to its move.
            box->SetClientObject(new TemplateClientData<unsigned char>(static_cast<unsigned char>(move)));
            sizer->Add(box, 0, wxALL | wxEXPAND, 2);
        }
        // true deletes any sizer the window held before.
        m_moves->SetSizer(sizer, true);
        m_moves->SetScrollRate(5, 5);
        m_movesBuilt = true;
        SpreadPreferredMoves();
    }
    // Boxes are recognised by their client data, and other children are passed over; with no
    // player, every box is unticked.
    for (wxWindow* child : m_moves->GetChildren())
    {
        auto* box = dynamic_cast<wxCheckBox*>(child);
        auto* move = box ? dynamic_cast<TemplateClientData<unsigned char>*>(box->GetClientObject()) : nullptr;
        if (move)
            box->SetValue(player && player->HasPreferredMove(move->GetData()));
    }
    m_moves->Enable(player != nullptr);
}

void PlayerDataPanel::SpreadPreferredMoves()
{
    // Nothing to do until the move grid has been built and holds boxes.
    auto* grid = m_moves ? dynamic_cast<wxFlexGridSizer*>(m_moves->GetSizer()) : nullptr;
    if (!grid || grid->GetItemCount() == 0)
        return;
    // Room beside a vertical scroll bar, shown or not, so that the bar
    // coming or going changes no column. The moves run along the rows, in
    // the order Tab takes them.
    int widest = 0;
    for (wxSizerItem* item : grid->GetChildren())
        widest = std::max(widest, item->GetMinSizeWithBorder().x);
    // For example, width 400 and scroll bar 17 give room 383; with the widest box at 90, that
    // makes 4 columns, clamped between 1 and the number of boxes.
    const int room = m_moves->GetSize().x - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, m_moves);
    const int columns = std::clamp(widest > 0 ? room / widest : 1, 1, int(grid->GetItemCount()));
    if (columns != grid->GetCols())
        grid->SetCols(columns);
    // FitInside updates the virtual size so that scrolling covers every row after the column count
    // changes.
    m_moves->FitInside();
    m_moves->Layout();
}

void PlayerDataPanel::OnPreferredMove(wxCommandEvent& event)
{
    // A tick with no player shown is dropped; the grid is disabled in that case anyway.
    Player* player = m_record ? PlayerOf(*m_record) : nullptr;
    auto* box = dynamic_cast<wxCheckBox*>(event.GetEventObject());
    auto* move = box ? dynamic_cast<TemplateClientData<unsigned char>*>(box->GetClientObject()) : nullptr;
    if (player && move)
        player->SetPreferredMove(move->GetData(), event.GetInt() != 0);
}
