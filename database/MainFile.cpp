// The main file "server_db.dat" and its client variant "client_db.dat".
#include <wx/intl.h>

#include "database/Database.h"
#include "database/RecordTables.h"
#include "database/SourceFile.h"

namespace
{
// First file version whose header holds the job weightings.
constexpr uint16_t kJobWeightingsVersion = 1018;
// First file version whose header ends in two zero words.
constexpr uint16_t kHeaderZerosVersion = 1044;
}

// The order here is the main file's table order, and the same list drives both LoadMainTables and
// SaveTables, so reading and writing stay in step. Its 38 entries are the 38 main-table stages in
// the load's stage count.
std::vector<Database::MainTableEntry> Database::MainTableList() const
{
    return {
        {awardTable, "Loading Awards", "Saving Awards", false, true},
        {cityTable, "Loading Cities", "Saving Cities", false, true},
        {clubTable, "Loading Clubs", "Saving Clubs", false, true},
        {competitionTable, "Loading Competitions", "Saving Competitions", false, true},
        {continentTable, "Loading Continents", "Saving Continents", false, true},
        {currencyTable, "Loading Currencies", "Saving Currencies", false, true},
        {injuryTable, "Loading Injuries", "Saving Injuries", false, true},
        {mediaSourceTable, "Loading Media", "Saving Media", false, true},
        {languageTable, "Loading Languages", "Saving Languages", false, true},
        {nationTable, "Loading Nations", "Saving Nations", false, true},
        {firstNameTable, "Loading First Names", "Saving First Names", false, true},
        {secondNameTable, "Loading Second Names", "Saving Second Names", false, true},
        {commonNameTable, "Loading Common Names", "Saving Common Names", false, true},
        {regionTable, "Loading Regions", "Saving Regions", true, true},
        {stadiumTable, "Loading Stadiums", "Saving Stadiums", false, true},
        {stadiumChangeTable, "Loading Stadium Changes", "Saving Stadium Changes", false, true},
        {stageNameTable, "Loading Stage Names", "Saving Stage Names", false, true},
        {teamTable, "Loading Teams", "Saving Teams", false, false},
        {weatherTable, "Loading Weather", "Saving Weather", false, true},
        {playerTypeTable, "Loading Player Types", "Saving Player Types", false, true},
        {awardHistoryTable, "Loading Award Histories", "Saving Award Histories", false, false},
        {competitionHistoryTable, "Loading Competition Histories", "Saving Competition Histories", false, false},
        {loanTable, "Loading Loans", "Saving Loans", false, false},
        {startingInjuryTable, "Loading Starting Injuries", "Saving Starting Injuries", false, false},
        {confidenceTable, "Loading Confidence", "Saving Confidence", false, false},
        {futureTransferTable, "Loading Future Transfers", "Saving Future Transfers", false, false},
        {clubDebtTable, "Loading Club Debts", "Saving Club Debt", false, false},
        {managerHOFTable, "Loading Hall Of Fame", "Saving Hall Of Fame", false, false},
        {clubHistoryTable, "Loading Club Histories", "Saving Club Histories", false, false},
        {banTable, "Loading Bans", "Saving Bans", false, false},
        {averagePointsTable, "Loading Average Points", "Saving Average Points", false, false},
        {internationalFriendlyTable, "Loading International Friendlies", "Saving International Friendlies", false,
         false},
        {retirementTable, "Loading Retirements", "Saving Retirements", true, false},
        {monthlyInstallmentsTable, "Loading Monthly Installments", "Saving Monthly Installments", false, false},
        {clubRecordTable, "Loading Club Records", "Saving Club Records", true, false},
        {personLanguageTable, "Loading Person Languages", "Saving Person Languages", false, false},
        {commonNameLinkTable, "Loading Common Name Links", "Saving Common Name Links", false, false},
        {clubLinkTable, "Loading Club Links", "Saving Club Links", false, false},
    };
}

bool Database::LoadMainFile(const std::function<void()>& teamsRead)
{
    SourceDataFile file;
    // Open rejects a file whose version lies outside kOldestFileVersion to kCurrentFileVersion;
    // its failure description becomes the load's reason.
    if (!file.Open(sourceHeld.GetFolder(), DataFileNames::kMainFile, kOldestFileVersion, kCurrentFileVersion))
        return Fail(file.DescribeFailure());
    GSDataInputFile& in = file.Input();
    // Kept before parsing; the header reader itself goes by the stream's version, not by this
    // field.
    fileVersion = in.GetVersion();
    // The file must close with a zero word after its last table. A failed header or table read, a
    // failed final read, or a non-zero word all fail the same way, through the file's description.
    uint32_t end = 1;
    if (!ReadMainHeader(in) || !LoadMainTables(in, teamsRead) || !in.ReadUInt32(end) || end != 0)
        return Fail(file.DescribeFailure());
    return true;
}

bool Database::ReadMainHeader(BufferedDataInputStream& in)
{
    int32_t language = -1;
    if (!in.ReadInt32(language))
        return false;
    // Only the raw id is kept here; the load sequence resolves it to a language before any other
    // table is resolved.
    currentLanguage.SetRawId(language);
    // Layout: two dates, a zero byte, then two more dates.
    if (!headerDates[0].Read(in) || !headerDates[1].Read(in) || !in.ExpectUInt8(0, true) || !headerDates[2].Read(in) ||
        !headerDates[3].Read(in))
        return false;
    if (!positionWeightings->Read(in))
        return false;
    // Version gates, e.g. a 1017 file has neither the job weightings nor the zero words, a 1030
    // file has the weightings only, and 1044 onward has both.
    if (in.GetVersion() >= kJobWeightingsVersion && !jobWeightings->Read(in))
        return false;
    if (in.GetVersion() >= kHeaderZerosVersion && (!in.ExpectUInt32(0, true) || !in.ExpectUInt32(0, true)))
        return false;
    return true;
}

bool Database::WriteMainHeader(BufferedDataOutputStream& out)
{
    // An unresolved reference writes back the raw id exactly as it was read, so a language id with
    // no matching record survives a save.
    const bool languageOk = currentLanguage.IsResolved() ? WriteRecordReference(out, currentLanguage.Get())
                                                         : out.WriteInt32(currentLanguage.GetRawId());
    if (!languageOk)
        return false;
    // The client variant's header is the language alone.
    if (out.IsClientVariant())
        return true;
    // Written with no version checks: the job weightings and both zero words always follow,
    // whatever version was loaded, matching fileVersion being set to the current version before
    // this runs.
    return headerDates[0].Write(out) && headerDates[1].Write(out) && out.WriteUInt8(0) && headerDates[2].Write(out) &&
           headerDates[3].Write(out) && positionWeightings->Write(out) && jobWeightings->Write(out) &&
           out.WriteUInt32(0) && out.WriteUInt32(0);
}

bool Database::LoadMainTables(BufferedDataInputStream& in, const std::function<void()>& teamsRead)
{
    for (const MainTableEntry& entry : MainTableList())
    {
        // The first table that fails to read stops the loop; later tables and the callback are
        // never reached.
        if (!LoadTableStep(in, *entry.table, wxGetTranslation(entry.loadingText)))
            return false;
        // Fires as soon as the teams are read, which lets the history files start loading on their
        // own threads while the remaining tables load; the callback may be empty.
        if (entry.table == teamTable && teamsRead)
            teamsRead();
        // Some tables are followed by a zero separator word that must be present on reading and is
        // written back on saving.
        if (entry.separatorAfter && !in.ExpectUInt32(0, true))
            return false;
    }
    return true;
}

bool Database::SaveTables(BufferedDataOutputStream& out)
{
    const bool client = out.IsClientVariant();
    for (const MainTableEntry& entry : MainTableList())
    {
        // In a client save the teams table is skipped, and the first other table not in the client
        // file ends the table section successfully, so no later table is written even if it is
        // marked for the client.
        if (client && !entry.inClientFile)
        {
            if (entry.table == teamTable)
                continue;
            return true;
        }
        if (!SaveTableStep(out, *entry.table, wxGetTranslation(entry.savingText)))
            return false;
        if (entry.separatorAfter && !out.WriteUInt32(0))
            return false;
    }
    return true;
}

bool Database::SaveMainFile(bool client)
{
    const wxString& name = client ? DataFileNames::kClientMainFile : DataFileNames::kMainFile;
    // Header, tables, then the closing zero word: the layout LoadMainFile checks.
    return WriteDataFile(name, [this, client](GSDataOutputFile& out) {
        out.SetClientVariant(client);
        // Set inside the writer, so it changes only when writing actually runs.
        fileVersion = kCurrentFileVersion;
        return WriteMainHeader(out) && SaveTables(out) && out.WriteUInt32(0);
    });
}

bool Database::LoadTableStep(BufferedDataInputStream& in, StoredContainer& table, const wxString& text)
{
    // Progress is optional; StageDone follows only a successful read, so a failed table leaves its
    // stage unfinished.
    if (progress)
        progress->SetMessage(text);
    if (!table.ReadWithProgress(in, progress))
        return false;
    if (progress)
        progress->StageDone();
    return true;
}

bool Database::SaveTableStep(BufferedDataOutputStream& out, StoredContainer& table, const wxString& text)
{
    if (progress)
        progress->SetMessage(text);
    if (!table.WriteWithProgress(out, progress))
        return false;
    if (progress)
        progress->StageDone();
    return true;
}
