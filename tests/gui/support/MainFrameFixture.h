// The editor's main frame as the program starts it, in a working folder
// that holds the layouts and one installed sample database, with commands
// sent as the menu sends them and the database dialogs answered.
#pragma once

#include <optional>

#include <wx/string.h>

#include "gui/support/CatalogueFolders.h"
#include "gui/support/RealInput.h"
#include "gui/support/WindowTest.h"

class ActualPerson;
class DBRecordPanel;
class Database;
class DatabaseRecord;
class DBRecordListBox;
class MainFrame;
class SectionPanel;
class SectionsTreeCtrl;

// Selects the catalogue row of that name in the selection dialog as a click
// does; false (a test failure) when there is none.
bool SelectDatabase(wxDialog& dialog, const wxString& name);
// Chooses the catalogue row of that name in the selection dialog, then OK.
DialogAnswers::Answer ChooseDatabase(const wxString& name);
// Names a new database in the save dialog, then OK.
DialogAnswers::Answer NameDatabase(const wxString& name);
// A real click on the item of the section in the frame's sections tree, and
// the section shown; false (a test failure) when the tree has no such item
// or the section does not show.
bool ClickSection(MainFrame& frame, int sectionId);

// While it lives, the editor loads every part of a database (all
// languages, both histories); then the options are as they were.
class LoadingEverything
{
public:
    LoadingEverything();
    ~LoadingEverything();
    LoadingEverything(const LoadingEverything&) = delete;
    LoadingEverything& operator=(const LoadingEverything&) = delete;

private:
    bool m_old[3] = {};
};

class MainFrameFixture : public WindowTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    wxString Sample() const { return m_folders.Work() + "data/db/Sample/"; }

    // The menu command, then whatever it set off.
    void Command(const char* menuItem);
    bool IsMenuEnabled(const char* menuItem);
    // Loads the catalogue's database of that name through the menu.
    void Load(const wxString& name);
    // Saves the loaded installed database through the menu as a new one of
    // that name, and reads the saved folder into db with every part; false
    // (a test failure) when it does not load.
    bool SaveAsNewAndRead(const wxString& name, Database& db);
    // Opens the record as a list activation from inside the frame does.
    void Open(DatabaseRecord* record);

    SectionsTreeCtrl* Tree();
    DBRecordListBox* Recent();
    SectionPanel* Pages();

    CatalogueFolders m_folders;
    MainFrame* frame = nullptr;

private:
    std::optional<LoadingEverything> m_loading;
};

// The frame at the top left of the screen with the sample database loaded,
// for real input; the pointer then goes back where it was.
class SampleOnScreenFixture : public MainFrameFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The first person of the sample; null (a test failure) without one.
    static ActualPerson* FirstPerson();
    // The person's picker on the details page, its Select button pressed
    // by Space with the answer for the search dialog, which then ran; null
    // (a test failure) when any is missing.
    DBRecordPanel* PressPicker(ActualPerson& person, const char* name, DialogAnswers::Answer answer, const bool& done);

private:
    std::optional<KeepPointer> m_pointer;
};
