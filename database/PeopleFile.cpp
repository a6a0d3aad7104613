// The people file "people_db.dat": the persons, each stored with its
// position, and the three tables of their role data.
#include <wx/intl.h>

#include "database/Database.h"
#include "database/RecordTables.h"
#include "database/SourceFile.h"

bool Database::LoadPeopleFile()
{
    SourceDataFile file;
    if (!file.Open(sourceHeld.GetFolder(), DataFileNames::kPeopleFile, kOldestFileVersion, kCurrentFileVersion))
        return Fail(file.DescribeFailure());
    GSDataInputFile& in = file.Input();
    // The people belong to the main file read before them.
    if (in.GetVersion() != fileVersion)
        return Fail(wxString::Format("%s: version %u differs from version %u of %s", DataFileNames::kPeopleFile,
                                     unsigned(in.GetVersion()), unsigned(fileVersion), DataFileNames::kMainFile));
    if (!LoadPeople(in) || !in.ExpectUInt32(0, true))
        return Fail(file.DescribeFailure());
    return true;
}

bool Database::LoadPeople(BufferedDataInputStream& in)
{
    // The three data counts are for information: each table stores its own.
    int32_t people = 0;
    int32_t unused = 0;
    if (!in.ReadInt32(people) || !in.ReadInt32(unused) || !in.ReadInt32(unused) || !in.ReadInt32(unused))
        return false;
    if (progress)
        progress->SetMessage(wxGetTranslation("Loading People"));
    if (!personTable->ReadTableRecords(in, people, progress, true))
        return false;
    if (progress)
        progress->StageDone();
    return LoadTableStep(in, *personDataTable, wxGetTranslation("Loading Person Data")) &&
           LoadTableStep(in, *playingDataTable, wxGetTranslation("Loading Playing Data")) &&
           LoadTableStep(in, *nonPlayingDataTable, wxGetTranslation("Loading Non Playing Data")) &&
           in.ExpectUInt32(0, true) && in.ExpectUInt32(0, true);
}

bool Database::SavePeopleFile()
{
    return WriteDataFile(DataFileNames::kPeopleFile,
                         [this](GSDataOutputFile& out) { return SavePeople(out) && out.WriteUInt32(0); });
}

bool Database::SavePeople(BufferedDataOutputStream& out)
{
    const int32_t people = personTable->GetCount();
    if (!out.WriteInt32(people) || !out.WriteInt32(personDataTable->GetCount()) ||
        !out.WriteInt32(playingDataTable->GetCount()) || !out.WriteInt32(nonPlayingDataTable->GetCount()))
        return false;
    if (progress)
        progress->SetMessage(wxGetTranslation("Saving People"));
    // The persons, the largest records by far, a block at a time on two
    // threads.
    if (!personTable->WriteTableRecords(out, people, progress, true, threadTunings.peopleWriteBlock))
        return false;
    if (progress)
        progress->StageDone();
    return SaveTableStep(out, *personDataTable, wxGetTranslation("Saving Person Data")) &&
           SaveTableStep(out, *playingDataTable, wxGetTranslation("Saving Playing Data")) &&
           SaveTableStep(out, *nonPlayingDataTable, wxGetTranslation("Saving Non Playing Data")) &&
           out.WriteUInt32(0) && out.WriteUInt32(0);
}
