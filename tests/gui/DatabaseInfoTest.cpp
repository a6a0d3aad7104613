/*
 * Tests the catalogue of databases: reading and writing each folder's information XML, scanning
 * the installed, user and shared roots into a DatabaseInfoList, checking and creating names for
 * new databases, taking a folder state back, and deleting databases. Each test builds folders
 * through CatalogueFolders and calls Rescan before it checks the list, because the list holds what
 * the last scan found. Refusals are proved by taking contents or tree snapshots before the call
 * and comparing them after. Links, pipes, bind mounts and hooks that swap a folder in the middle
 * of a call check that scans, creation and deletion never follow a link out of a folder, never
 * wait on a pipe, and stop once a folder is no longer the one listed.
 */
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include "catalogue/DatabaseInfo.h"
#include "catalogue/EditorOptions.h"
#include "database/Database.h"
#include "gui/support/CatalogueFolders.h"
#include "gui/support/WindowTest.h"
#include "sample/SampleDatabase.h"
#include "support/AllocationProbe.h"
#include "support/BindMount.h"
#include "support/PipeWatchdog.h"
#include "support/PlantedEntries.h"
#include "support/ScopedHook.h"
#include "support/TreeSnapshot.h"

namespace fs = std::filesystem;

namespace
{

// Each test gets its own CatalogueFolders tree (root, work, user, user and shared "db" folders)
// and starts with Work() as the working folder, since the scans look for installed databases from
// the working folder upward.
class DatabaseInfoTest : public WindowTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, before the working folder changes.
        WindowTest::SetUp();
        ChangeDirectory(m_folders.Work());
    }

    CatalogueFolders m_folders;
};

const std::string kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// One information-file text and what LoadDatabaseInfo should give for it. The four strings are
// UTF-8 and are checked only when loads is true.
struct ReadCase
{
    const char* label;
    std::string text;
    bool loads;
    const char* name;
    const char* author;
    const char* description;
    const char* version;
};

TEST_F(DatabaseInfoTest, ReadsInformationFiles)
{
    // Traces: "  [beta] Season  " is trimmed to "[beta] Season", then the bracketed part goes and
    // the blank after it stays, giving " Season". In "a]b[c" the unmatched '[' drops everything
    // after it, giving "a]b". "[x]A[y]B" gives "AB". A blank name falls back to the folder's name.
    // Description text loses its indentation, and each <return/> adds a newline. A value attribute
    // beats the element's text. Only <string> elements with an id count, and the last one with a
    // given id wins. A wrong root, broken XML, plain text and an empty file do not load.
    const ReadCase cases[] = {
        {"all four as attributes",
         kHead +
             "<properties version=\"1.0\"><string id=\"name\" value=\"Season\"/><string id=\"author\" value=\"Me\"/>"
             "<string id=\"description\" value=\"Text\"/><string id=\"version\" value=\"2\"/>"
             "<string id=\"required_version\" value=\"9.9\"/></properties>",
         true, "Season", "Me", "Text", "2"},
        {"indented description with a return",
         kHead + "<properties>\n  <string id=\"description\">\n    First line\n    <return/>\n    Second line\n"
                 "  </string>\n</properties>\n",
         true, "Update", "", "First line\nSecond line", ""},
        {"bracketed word at the front keeps the blank after it",
         kHead + "<properties><string id=\"name\" value=\"  [beta] Season  \"/></properties>", true, " Season", "", "",
         ""},
        {"closing bracket first drops the rest from the opening one",
         kHead + "<properties><string id=\"name\" value=\"a]b[c\"/></properties>", true, "a]b", "", "", ""},
        {"two bracketed parts", kHead + "<properties><string id=\"name\" value=\"[x]A[y]B\"/></properties>", true, "AB",
         "", "", ""},
        {"attribute wins over text",
         kHead + "<properties><string id=\"author\" value=\"Attr\">Text<return/>More</string></properties>", true,
         "Update", "Attr", "", ""},
        {"later element of an id overwrites, others skipped",
         kHead + "<properties><string id=\"name\" value=\"One\"/><other id=\"name\" value=\"X\"/>"
                 "<string value=\"NoId\"/><string id=\"name\" value=\"Two\"/></properties>",
         true, "Two", "", "", ""},
        {"empty name becomes the folder's name", kHead + "<properties><string id=\"name\" value=\"  \"/></properties>",
         true, "Update", "", "", ""},
        {"other children of a description contribute nothing",
         kHead + "<properties><string id=\"description\">A<b>x</b><return/><return/>B<!-- c --></string></properties>",
         true, "Update", "", "A\n\nB", ""},
        {"other root", kHead + "<database><string id=\"name\" value=\"X\"/></database>", false, "", "", "", ""},
        {"malformed", kHead + "<properties><string id=\"name\" value=\"X\">", false, "", "", "", ""},
        {"not XML", "just some text", false, "", "", "", ""},
        {"empty file", "", false, "", "", "", ""},
    };
    // The folder is "Update/", so the file is "Update.xml", and "Update" is the fallback name
    // expected above.
    const wxString folder = m_folders.UserDb() + "Update/";
    for (const ReadCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        // Every case overwrites the same file.
        ASSERT_TRUE(CatalogueFolders::WriteText(folder + "Update.xml", c.text));
        // A fresh DatabaseInfo per case, so no value from an earlier case can pass the checks.
        DatabaseInfo info;
        info.SetPath(folder);
        EXPECT_EQ(LoadDatabaseInfo(&info), c.loads);
        if (!c.loads)
            continue;
        EXPECT_EQ(info.GetName(), wxString::FromUTF8(c.name));
        EXPECT_EQ(info.GetAuthor(), wxString::FromUTF8(c.author));
        EXPECT_EQ(info.GetDescription(), wxString::FromUTF8(c.description));
        EXPECT_EQ(info.GetVersion(), wxString::FromUTF8(c.version));
    }
}

TEST_F(DatabaseInfoTest, MissingFileDoesNotLoad)
{
    DatabaseInfo info;
    info.SetPath(m_folders.UserDb() + "Nothing/");
    EXPECT_FALSE(LoadDatabaseInfo(&info));
    // A null pointer gives false rather than a crash.
    EXPECT_FALSE(LoadDatabaseInfo(nullptr));
}

TEST_F(DatabaseInfoTest, FilePathIsTheFolderNameWithXml)
{
    DatabaseInfo info;
    info.SetPath("/games/db/Season Update/");
    // The file name is the path's last folder plus ".xml"; the path is given with its trailing
    // '/'.
    EXPECT_EQ(GetDatabaseInfoFilePath(&info), "/games/db/Season Update/Season Update.xml");
    info.SetPath("/games/data/db/");
    // The same rule applies to an installed root such as ".../data/db/", giving "db.xml".
    EXPECT_EQ(GetDatabaseInfoFilePath(&info), "/games/data/db/db.xml");
}

// The pieces of the written description: text, or "<return>".
std::vector<wxString> DescriptionPieces(const wxXmlNode* element)
{
    // Text pieces and return elements in document order, so the count of returns between words can
    // be compared.
    std::vector<wxString> pieces;
    for (const wxXmlNode* child = element->GetChildren(); child; child = child->GetNext())
    {
        // Every element child must be an empty <return>; each one stands for one line break.
        if (child->GetType() == wxXML_ELEMENT_NODE)
        {
            EXPECT_EQ(child->GetName(), "return");
            EXPECT_EQ(child->GetChildren(), nullptr);
            pieces.push_back("<return>");
        }
        else if (!child->GetContent().Strip(wxString::both).empty())
            pieces.push_back(child->GetContent().Strip(wxString::both)); // the writer's indentation
    }
    return pieces;
}

TEST_F(DatabaseInfoTest, WritesTheDocumentLayout)
{
    const wxString folder = m_folders.UserDb() + "Written/";
    ASSERT_TRUE(CatalogueFolders::MakeFolder(folder));
    DatabaseInfo info;
    info.SetPath(folder);
    // '&' and '<' must be escaped when written and come back unchanged.
    info.SetName("N\xe4me & <x>");
    info.SetAuthor("Author \"A\"");
    // Each '\r' and each '\n' becomes its own <return>, so "c\r\n" ends in two, as the expected
    // pieces below show.
    info.SetDescription("a\rb\n\nc\r\n");
    info.SetVersion("1.2");
    ASSERT_TRUE(SaveDatabaseInfo(&info));

    const std::string text = CatalogueFolders::ReadText(folder + "Written.xml");
    // rfind(..., 0) == 0 checks that the file begins with the declaration.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u) << text;
    wxStringInputStream in(wxString::FromUTF8(text.c_str()));
    wxXmlDocument document;
    ASSERT_TRUE(document.Load(in));
    const wxXmlNode* root = document.GetRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetName(), "properties");
    EXPECT_EQ(root->GetAttribute("version"), "1.0");
    // The root has exactly one attribute, version="1.0".
    ASSERT_NE(root->GetAttributes(), nullptr);
    EXPECT_EQ(root->GetAttributes()->GetNext(), nullptr);

    // The five elements must appear in this order.
    const char* ids[] = {"name", "author", "description", "version", "required_version"};
    // The description (index 2) has no value attribute, so its value stays empty. required_version
    // is written as "7.0.1" although the test never sets it.
    const wxString values[] = {"N\xe4me & <x>", "Author \"A\"", "", "1.2", "7.0.1"};
    const wxXmlNode* element = root->GetChildren();
    // element moves forward with i, so after five steps it must be null (checked after the loop):
    // there is no sixth element.
    for (int i = 0; i < 5; ++i, element = element->GetNext())
    {
        SCOPED_TRACE(ids[i]);
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->GetName(), "string");
        ASSERT_NE(element->GetAttributes(), nullptr);
        EXPECT_EQ(element->GetAttributes()->GetName(), "id");
        EXPECT_EQ(element->GetAttributes()->GetValue(), ids[i]);
        wxString value;
        EXPECT_EQ(element->GetAttribute("value", &value), i != 2);
        EXPECT_EQ(value, values[i]);
    }
    EXPECT_EQ(element, nullptr);

    // The third child, "description", whose text and returns are checked piece by piece.
    const wxXmlNode* description = root->GetChildren()->GetNext()->GetNext();
    const std::vector<wxString> expected = {"a", "<return>", "b", "<return>", "<return>", "c", "<return>", "<return>"};
    EXPECT_EQ(DescriptionPieces(description), expected);
}

TEST_F(DatabaseInfoTest, EmptyDescriptionIsAnElementWithoutChildren)
{
    const wxString folder = m_folders.UserDb() + "Plain/";
    ASSERT_TRUE(CatalogueFolders::MakeFolder(folder));
    DatabaseInfo info;
    info.SetPath(folder);
    ASSERT_TRUE(SaveDatabaseInfo(&info));
    wxXmlDocument document;
    ASSERT_TRUE(document.Load(folder + "Plain.xml"));
    // The third child again; an empty description is written without text or returns.
    const wxXmlNode* description = document.GetRoot()->GetChildren()->GetNext()->GetNext();
    EXPECT_EQ(description->GetAttribute("id"), "description");
    EXPECT_EQ(description->GetChildren(), nullptr);
}

TEST_F(DatabaseInfoTest, RoundTrips)
{
    struct Case
    {
        const char* label;
        wxString written;
        wxString read;
    };
    // '\r' alone reads back as '\n', and "\r\n" reads back as two newlines, since each character
    // was written as one <return>.
    const Case cases[] = {
        {"one line", "Line", "Line"},
        {"line feeds", "One\nTwo\nThree", "One\nTwo\nThree"},
        {"empty lines between", "One\n\n\nTwo", "One\n\n\nTwo"},
        {"carriage return alone", "One\rTwo", "One\nTwo"},
        {"carriage return and line feed", "One\r\nTwo", "One\n\nTwo"},
        {"unicode",
         wxString::FromUTF8("Gr\xc3\xbc\xc3\x9f"
                            "e \xe2\x82\xac"),
         wxString::FromUTF8("Gr\xc3\xbc\xc3\x9f"
                            "e \xe2\x82\xac")},
        {"empty", "", ""},
    };
    // One folder for all cases; each save overwrites the last one.
    const wxString folder = m_folders.UserDb() + "Trip/";
    ASSERT_TRUE(CatalogueFolders::MakeFolder(folder));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        DatabaseInfo info;
        info.SetPath(folder);
        info.SetName("Trip name");
        info.SetAuthor("Someone");
        info.SetDescription(c.written);
        info.SetVersion("3.0");
        ASSERT_TRUE(SaveDatabaseInfo(&info));
        DatabaseInfo read;
        read.SetPath(folder);
        ASSERT_TRUE(LoadDatabaseInfo(&read));
        EXPECT_EQ(read.GetName(), "Trip name");
        EXPECT_EQ(read.GetAuthor(), "Someone");
        EXPECT_EQ(read.GetDescription(), c.read);
        EXPECT_EQ(read.GetVersion(), "3.0");
    }
}

TEST_F(DatabaseInfoTest, SaveIntoMissingFolderFails)
{
    DatabaseInfo info;
    info.SetPath(m_folders.UserDb() + "Missing/");
    // The save does not make a missing folder.
    EXPECT_FALSE(SaveDatabaseInfo(&info));
}

// A plain copy of one listed entry, taken so that whole lists can be compared.
struct Listed
{
    wxString path;
    wxString name;
    bool installed;
};

std::vector<Listed> Catalogue()
{
    std::vector<Listed> listed;
    DatabaseInfoList& list = GetDatabaseInfoList();
    // Indices run from 0 to GetCount() - 1.
    for (uint32_t i = 0; i < list.GetCount(); ++i)
        listed.push_back({list.GetAt(i)->GetPath(), list.GetAt(i)->GetName(), list.GetAt(i)->IsInstalled()});
    // One past the end gives null instead of an entry.
    EXPECT_EQ(list.GetAt(list.GetCount()), nullptr);
    return listed;
}

// Compared by index, so the order of the scan is checked as well as its contents.
void ExpectCatalogue(const std::vector<Listed>& expected)
{
    const std::vector<Listed> listed = Catalogue();
    ASSERT_EQ(listed.size(), expected.size());
    for (size_t i = 0; i < listed.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(listed[i].path, expected[i].path);
        EXPECT_EQ(listed[i].name, expected[i].name);
        EXPECT_EQ(listed[i].installed, expected[i].installed);
    }
}

TEST_F(DatabaseInfoTest, ScansInstalledUpwardThenUserThenShared)
{
    // Working folder work/a/b; the installed databases in work/database/data/db.
    const wxString cwd = m_folders.Work() + "a/b/";
    // The installed tree is found from two levels below work.
    ASSERT_TRUE(CatalogueFolders::MakeFolder(cwd));
    ChangeDirectory(cwd);
    const wxString installed = m_folders.Work() + "database/data/db/";
    // The "db" folder itself is listed when it holds its own "db.xml".
    ASSERT_TRUE(CatalogueFolders::MakeDatabase(installed, "Installed Root"));
    ASSERT_TRUE(CatalogueFolders::MakeDatabase(installed + "Season/", "Season 2007"));
    // Folders without a loadable information file are not listed: none at all, a broken one, one
    // with another root, and a dot-folder. A plain file in "db" is not listed either.
    ASSERT_TRUE(CatalogueFolders::MakeFolder(installed + "NoInfo/"));
    ASSERT_TRUE(CatalogueFolders::WriteText(installed + "Broken/Broken.xml", kHead + "<properties><string"));
    ASSERT_TRUE(CatalogueFolders::WriteText(installed + "Foreign/Foreign.xml", kHead + "<resource/>"));
    ASSERT_TRUE(CatalogueFolders::MakeDatabase(installed + ".hidden/", "Hidden"));
    ASSERT_TRUE(CatalogueFolders::WriteText(installed + "File.xml", "not a folder"));
    // A further installed tree above is not reached: the nearer one stops the search.
    ASSERT_TRUE(CatalogueFolders::MakeDatabase(m_folders.Root() + "database/data/db/Far/", "Far"));

    // In the user root "Another" is listed before "Mine", so entries within a root come in name
    // order.
    ASSERT_TRUE(CatalogueFolders::MakeDatabase(m_folders.UserDb() + "Mine/", "My Database"));
    ASSERT_TRUE(CatalogueFolders::MakeDatabase(m_folders.UserDb() + "Another/", "Another One"));
    ASSERT_TRUE(CatalogueFolders::WriteText(m_folders.UserDb() + "Wrong/Wrong.xml", "<properties>"));
    ASSERT_TRUE(CatalogueFolders::MakeDatabase(m_folders.SharedDb() + "Shared/", "Shared One"));

    GetDatabaseInfoList().Rescan();
    // Installed entries come first, then user, then shared; only installed ones have the installed
    // flag.
    ExpectCatalogue({
        {installed, "Installed Root", true},
        {installed + "Season/", "Season 2007", true},
        {m_folders.UserDb() + "Another/", "Another One", false},
        {m_folders.UserDb() + "Mine/", "My Database", false},
        {m_folders.SharedDb() + "Shared/", "Shared One", false},
    });
    // FindByPath matches the path as listed, with its trailing '/', and nothing else.
    EXPECT_EQ(GetDatabaseInfoList().FindByPath(m_folders.UserDb() + "Mine/")->GetName(), "My Database");
    EXPECT_EQ(GetDatabaseInfoList().FindByPath(m_folders.UserDb() + "Mine"), nullptr);
    // An entry found by the scan is not a created one.
    EXPECT_FALSE(GetDatabaseInfoList().GetAt(0)->IsCreated());
}

TEST_F(DatabaseInfoTest, InstalledUnderTheWorkingFolderStopsTheUpwardSearch)
{
    // Both trees sit below the working folder, yet only work/data/db is listed: it is found first
    // and ends the search.
    ASSERT_TRUE(CatalogueFolders::MakeDatabase(m_folders.Work() + "data/db/Here/", "Here"));
    ASSERT_TRUE(CatalogueFolders::MakeDatabase(m_folders.Work() + "database/data/db/Below/", "Below"));
    ASSERT_TRUE(CatalogueFolders::MakeDatabase(m_folders.Root() + "database/data/db/Above/", "Above"));

    GetDatabaseInfoList().Rescan();
    // The "db" folder itself has no information file: only its subfolder.
    ExpectCatalogue({{m_folders.Work() + "data/db/Here/", "Here", true}});
}

TEST_F(DatabaseInfoTest, UpwardSearchReachesAnAncestor)
{
    const wxString cwd = m_folders.Work() + "a/b/c/";
    ASSERT_TRUE(CatalogueFolders::MakeFolder(cwd));
    ChangeDirectory(cwd);
    // Three levels below Work(), the search still reaches Root().
    ASSERT_TRUE(CatalogueFolders::MakeDatabase(m_folders.Root() + "database/data/db/Above/", "Above"));

    GetDatabaseInfoList().Rescan();
    ExpectCatalogue({{m_folders.Root() + "database/data/db/Above/", "Above", true}});
}

TEST_F(DatabaseInfoTest, MissingRootsGiveAnEmptyCatalogue)
{
    GetDatabaseInfoList().Rescan();
    EXPECT_EQ(GetDatabaseInfoList().GetCount(), 0u);
    // Clearing the user data folder option still gives an empty list, and CreateDatabase gives
    // null.
    EditorOptions::Get().SetUserDataFolder(wxString());
    GetDatabaseInfoList().Rescan();
    EXPECT_EQ(GetDatabaseInfoList().GetCount(), 0u);
    EXPECT_EQ(GetDatabaseInfoList().CreateDatabase("New"), nullptr);
}

TEST_F(DatabaseInfoTest, RescanReplacesTheList)
{
    ASSERT_TRUE(CatalogueFolders::MakeDatabase(m_folders.UserDb() + "Mine/", "Mine"));
    GetDatabaseInfoList().Rescan();
    ASSERT_EQ(GetDatabaseInfoList().GetCount(), 1u);
    ASSERT_TRUE(CatalogueFolders::MakeDatabase(m_folders.UserDb() + "Later/", "Later"));
    // Rescan rebuilds the list rather than adding to it: adding would give three entries, not two.
    GetDatabaseInfoList().Rescan();
    ExpectCatalogue({{m_folders.UserDb() + "Later/", "Later", false}, {m_folders.UserDb() + "Mine/", "Mine", false}});
}

// The folder is made at once; its information file comes with the save.
TEST_F(DatabaseInfoTest, CreateDatabaseMakesTheFolderAndTheSaveItsInformationFile)
{
    DatabaseInfoList& list = GetDatabaseInfoList();
    list.Rescan();
    // The folder is made at once, empty; the entry is created, not installed, and is already in
    // the list.
    DatabaseInfo* created = list.CreateDatabase("New One");
    ASSERT_NE(created, nullptr);
    EXPECT_TRUE(created->IsCreated());
    EXPECT_FALSE(created->IsInstalled());
    EXPECT_EQ(created->GetPath(), m_folders.UserDb() + "New One/");
    EXPECT_EQ(created->GetName(), "New One");
    EXPECT_EQ(list.GetCount(), 1u);
    // The only change in the user "db" folder is the empty folder "New One/".
    EXPECT_EQ(CatalogueFolders::Contents(m_folders.UserDb()), (std::map<std::string, std::string>{{"New One/", ""}}));

    // The same name again gives the listed entry, not a new one.
    EXPECT_EQ(list.CreateDatabase("New One"), created);
    EXPECT_EQ(list.GetCount(), 1u);

    // The save writes "New One.xml" with the name and the "7.0.1" marker.
    ASSERT_TRUE(SaveDatabaseInfo(created));
    DatabaseInfo read;
    read.SetPath(created->GetPath());
    ASSERT_TRUE(LoadDatabaseInfo(&read));
    EXPECT_EQ(read.GetName(), "New One");
    EXPECT_NE(CatalogueFolders::ReadText(created->GetPath() + "New One.xml").find("7.0.1"), std::string::npos);
    list.Rescan();
    // Once a scan has listed the saved folder, CreateDatabase gives that listed entry, which is
    // not a created one.
    DatabaseInfo* again = list.CreateDatabase("New One");
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->IsCreated());
}

// The data files of a database, used to fill folders and to check what Delete removes.
const char* const kDataFiles[] = {
    "client_db.dat", "lang_db.dat",    "non_pl_hist_dt.dat", "non_pl_hist_id.dat", "non_pl_hist_index.dat",
    "people_db.dat", "pl_hist_dt.dat", "pl_hist_id.dat",     "pl_hist_index.dat",  "server_db.dat",
};

// A folder that the catalogue does not list: one that holds any data file
// or an information file gives an entry that asks before it is replaced; a
// folder of other files takes the database beside them. Nothing is written.
TEST_F(DatabaseInfoTest, CreateDatabaseOverAnUnlistedFolderAsksForDatabaseFiles)
{
    struct Case
    {
        std::string label;
        std::vector<std::pair<std::string, std::string>> files; // in the folder "Old"
        // True only when the folder holds neither an information file, even a broken or empty one,
        // nor any data file.
        bool created;
    };
    std::vector<Case> cases = {
        {"other files", {{"notes.txt", "mine"}, {"edt/mine.edt", "kit"}}, true},
        {"a broken information file", {{"Old.xml", "broken"}, {"notes.txt", "mine"}}, false},
        {"an empty information file", {{"Old.xml", ""}}, false},
        {"a broken information file and data", {{"Old.xml", "<properties"}, {"server_db.dat", "data"}}, false},
    };
    // One case per data file name, each beside an unrelated file: fourteen cases in all.
    for (const char* name : kDataFiles)
        cases.push_back({name, {{name, "data"}, {"notes.txt", "mine"}}, false});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        const wxString folder = m_folders.UserDb() + "Old/";
        ASSERT_TRUE(CatalogueFolders::MakeFolder(folder));
        for (const auto& [file, text] : c.files)
            ASSERT_TRUE(CatalogueFolders::WriteText(folder + file, text));
        DatabaseInfoList& list = GetDatabaseInfoList();
        list.Rescan();
        // None of these folders is listed, since none has an information file that loads.
        ASSERT_EQ(list.GetCount(), 0u);
        // The whole user folder is compared after the call: CreateDatabase writes nothing into a
        // folder that already exists.
        const auto before = CatalogueFolders::Contents(m_folders.User());

        DatabaseInfo* entry = list.CreateDatabase("Old");
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->IsCreated(), c.created);
        EXPECT_EQ(entry->GetPath(), folder);
        EXPECT_EQ(entry->GetName(), "Old");
        EXPECT_EQ(CatalogueFolders::Contents(m_folders.User()), before);
        // Asked for again, the same entry.
        EXPECT_EQ(list.CreateDatabase("Old"), entry);
        // Removed so the next case starts without "Old".
        fs::remove_all(fs::path(folder.utf8_string()));
    }
}

// The names the catalogue refuses for a new database, and why.
TEST_F(DatabaseInfoTest, CheckDatabaseNameSaysWhyANameIsRefused)
{
    // Two bytes each.
    const auto umlauts = [](int count) {
        wxString text;
        for (int i = 0; i < count; ++i)
            text += wxString::FromUTF8("\xc3\x9c");
        return text;
    };
    struct Case
    {
        const char* label;
        wxString name;
        DatabaseNameCheck check;
    };
    // The limit is in UTF-8 bytes, not letters: 251 bytes plus ".xml" is 255. So 251 letters pass
    // and 252 fail, and 125 two-byte letters plus one letter make 251 bytes and pass, while 126
    // make 252 and fail. A dot inside or at the end is allowed; a leading dot is not.
    const Case cases[] = {
        {"plain", "Season", DatabaseNameCheck::Good},
        {"a dot inside and at the end", "x.y.", DatabaseNameCheck::Good},
        {"empty", "", DatabaseNameCheck::Empty},
        {"dot", ".", DatabaseNameCheck::LeadingDot},
        {"dot dot", "..", DatabaseNameCheck::LeadingDot},
        {"hidden", ".hidden", DatabaseNameCheck::LeadingDot},
        {"two dots first", "..x", DatabaseNameCheck::LeadingDot},
        {"slash", "a/b", DatabaseNameCheck::NotOneFolder},
        {"backslash", "a\\b", DatabaseNameCheck::NotOneFolder},
        {"up and out", "../x", DatabaseNameCheck::NotOneFolder},
        // The information file name "<name>.xml" takes 255 bytes at most.
        {"251 letters", wxString('a', 251), DatabaseNameCheck::Good},
        {"252 letters", wxString('a', 252), DatabaseNameCheck::TooLong},
        {"255 letters", wxString('a', 255), DatabaseNameCheck::TooLong},
        {"256 letters", wxString('a', 256), DatabaseNameCheck::TooLong},
        {"125 two-byte letters and a letter", umlauts(125) + "a", DatabaseNameCheck::Good},
        {"126 two-byte letters", umlauts(126), DatabaseNameCheck::TooLong},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(CheckDatabaseName(c.name), c.check);
        // What it takes, the system takes too.
        GetDatabaseInfoList().Rescan();
        DatabaseInfo* entry = GetDatabaseInfoList().CreateDatabase(c.name);
        // CreateDatabase accepts exactly the names CheckDatabaseName calls good.
        EXPECT_EQ(entry != nullptr, c.check == DatabaseNameCheck::Good);
        // Its information file too.
        if (entry)
        {
            // The saved file "<name>.xml" must be writable and must read back with the same name,
            // even at the byte limit.
            EXPECT_TRUE(SaveDatabaseInfo(entry));
            DatabaseInfo read;
            read.SetPath(entry->GetPath());
            EXPECT_TRUE(LoadDatabaseInfo(&read));
            EXPECT_EQ(read.GetName(), c.name);
        }
    }
}

TEST_F(DatabaseInfoTest, CreateDatabaseRefusesNamesThatLeaveTheFolder)
{
    // A link inside "db" that leads out of it.
    const wxString outside = m_folders.Root() + "outside/";
    ASSERT_TRUE(CatalogueFolders::MakeFolder(outside));
    ASSERT_TRUE(CatalogueFolders::MakeFolder(m_folders.UserDb()));
    // "Link" inside "db" leads to a folder outside it; creating under that name must be refused.
    fs::create_directory_symlink(fs::path(outside.utf8_string()),
                                 fs::path((m_folders.UserDb() + "Link").utf8_string()));

    // A leading dot would hide the folder from the scans.
    for (const char* name : {"", ".", "..", "a/b", "../x", "/abs", "a\\b", "Link", ".hidden", ".._escape", "..."})
    {
        SCOPED_TRACE(name);
        // Each of these names is refused: empty, dots, separators, an absolute path, the link, and
        // a leading dot.
        EXPECT_EQ(GetDatabaseInfoList().CreateDatabase(name), nullptr);
    }
    EXPECT_EQ(GetDatabaseInfoList().GetCount(), 0u);
    // "db" still holds only the link, which Contents shows as "-> target".
    EXPECT_EQ(CatalogueFolders::Contents(m_folders.UserDb()),
              (std::map<std::string, std::string>{{"Link", "-> " + outside.utf8_string()}}));
    // Nothing was written through the link, into the user folder, or into "db".
    EXPECT_TRUE(fs::is_empty(fs::path(outside.utf8_string())));
    EXPECT_FALSE(wxFileName::FileExists(m_folders.User() + "user.xml"));
    EXPECT_FALSE(wxFileName::FileExists(m_folders.UserDb() + "db.xml"));
    EXPECT_FALSE(wxFileName::DirExists(m_folders.UserDb() + "a"));
}

// A folder state taken before a save wrote into a folder takes back what
// was written since, and nothing else.
TEST_F(DatabaseInfoTest, AFolderStateTakesBackWhatWasWrittenSince)
{
    struct Case
    {
        const char* name;
        const char* folder; // the database folder
        // Paths relative to the case's root.
        std::vector<std::pair<const char*, const char*>> before; // files there first, with their text
        // Must be gone after Restore.
        std::vector<const char*> written; // after the state was taken; a folder ends with '/'
        // Written after the state was taken, and still there after Restore.
        std::vector<const char*> kept; // written as well, and kept
    };
    // In a folder made since the state, Restore removes the database files and the folders it
    // made, parents included, and keeps other files. In a folder that was already there, the
    // information file written since stays, even over the one that was there before.
    const Case cases[] = {
        {"a folder made with its parents",
         "made/db/New/",
         {{"other.txt", "x"}},
         {"made/db/New/New.xml", "made/db/New/server_db.dat", "made/db/New/edt/", "made/db/New/lnc/"},
         {}},
        {"a folder made that other files were put in",
         "made/New/",
         {},
         {"made/New/New.xml", "made/New/lang_db.dat"},
         {"made/New/notes.txt", "made/New/edt/mine.edt"}},
        // The save takes back what it wrote into a folder that was there.
        {"a folder of other files", "db/Other/", {{"db/Other/notes.txt", "mine"}}, {}, {"db/Other/Other.xml"}},
        {"a database",
         "db/Old/",
         {{"db/Old/Old.xml", "old information"}, {"db/Old/server_db.dat", "data"}},
         {},
         {"db/Old/Old.xml"}},
    };
    int number = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A separate root per case, so no case sees another's files.
        const wxString root = m_folders.Root() + wxString::Format("case%d/", number++);
        ASSERT_TRUE(CatalogueFolders::MakeFolder(root));
        for (const auto& [file, text] : c.before)
            ASSERT_TRUE(CatalogueFolders::WriteText(root + file, text));
        const DatabaseFolderState state(root + c.folder);
        // A path ending in '/' is made as a folder, any other as a file holding "new".
        const auto write = [&root](const char* path) {
            if (wxString(path).EndsWith("/"))
                ASSERT_TRUE(CatalogueFolders::MakeFolder(root + path));
            else
                ASSERT_TRUE(CatalogueFolders::WriteText(root + path, "new"));
        };
        for (const char* path : c.kept)
            write(path);
        // Taken after the kept paths are written and before the ones Restore must take back.
        const auto expected = CatalogueFolders::Contents(root);
        for (const char* path : c.written)
            write(path);
        state.Restore();
        EXPECT_EQ(CatalogueFolders::Contents(root), expected);
    }
}

void WriteDataFiles(const wxString& folder)
{
    // Each data file holds "x"; only their presence matters.
    for (const char* name : kDataFiles)
        ASSERT_TRUE(CatalogueFolders::WriteText(folder + name, "x"));
}

TEST_F(DatabaseInfoTest, DeleteRemovesTheDatabaseFilesAndFolder)
{
    const wxString folder = m_folders.UserDb() + "Gone/";
    ASSERT_TRUE(CatalogueFolders::MakeDatabase(folder, "Gone"));
    WriteDataFiles(folder);
    ASSERT_TRUE(CatalogueFolders::MakeDatabase(m_folders.UserDb() + "Kept/", "Kept"));
    DatabaseInfoList& list = GetDatabaseInfoList();
    list.Rescan();
    ASSERT_EQ(list.GetCount(), 2u);

    // With nothing but database files in it, the folder itself is gone.
    list.Delete(list.FindByPath(folder));
    EXPECT_FALSE(wxFileName::DirExists(folder));
    ExpectCatalogue({{m_folders.UserDb() + "Kept/", "Kept", false}});
    // A null entry is ignored and the list keeps its one entry.
    list.Delete(nullptr);
    EXPECT_EQ(list.GetCount(), 1u);
}

TEST_F(DatabaseInfoTest, DeleteKeepsOtherFilesAndTheirFolder)
{
    const wxString folder = m_folders.UserDb() + "Busy/";
    ASSERT_TRUE(CatalogueFolders::MakeDatabase(folder, "Busy"));
    WriteDataFiles(folder);
    ASSERT_TRUE(CatalogueFolders::WriteText(folder + "notes.txt", "mine"));
    GetDatabaseInfoList().Rescan();
    // Notes of the user's own keep the folder; only the database's files go.
    GetDatabaseInfoList().Delete(GetDatabaseInfoList().GetAt(0));

    EXPECT_EQ(GetDatabaseInfoList().GetCount(), 0u);
    EXPECT_EQ(CatalogueFolders::ReadText(folder + "notes.txt"), "mine");
    for (const char* name : kDataFiles)
        EXPECT_FALSE(wxFileName::FileExists(folder + name)) << name;
    EXPECT_FALSE(wxFileName::FileExists(folder + "Busy.xml"));
}

fs::path FsPath(const wxString& path)
{
    // Converted as UTF-8, so names such as the umlaut cases reach std::filesystem unchanged.
    return fs::path(path.utf8_string());
}

// Delete removes the whole database: its data files, its information file,
// the files of "edt" and "lnc" a save copies (any case, at every depth) and
// the folders they leave empty, then its folder. Whatever else is found
// stays, with the folders that hold it, and the reason names it; a link
// goes itself, never what it leads to.
TEST_F(DatabaseInfoTest, DeleteRemovesTheWholeDatabaseAndNamesWhatStays)
{
    using Outcome = DatabaseInfoList::Deletion::Outcome;
    const wxString outside = m_folders.Root() + "outside/";
    // The target of the kit links; it must still read "theirs" after every case.
    ASSERT_TRUE(CatalogueFolders::WriteText(outside + "kit.edt", "theirs"));
    struct Case
    {
        const char* name;
        std::vector<const char*> folders; // inside the database folder
        std::vector<const char*> files;
        // Sorted paths relative to the database folder, "" being the folder itself.
        std::vector<const char*> kept; // what stays, the folder among them when it stays
        // The one entry the reason names; a folder is named with a trailing '/'.
        const char* holds; // what the reason names, when the folder stays
        // Links placed in the folder, each leading to outside/kit.edt.
        std::vector<const char*> links = {}; // links to a kit elsewhere
    };
    // Kit files are .edt and .ddt under edt and .lnc under lnc, in any case and at any depth, and
    // the folders they leave empty go with them. A folder named like a kit, a file named "edt" or
    // notes beside the database keep the folder. A kit link is removed without touching its
    // target.
    const Case cases[] = {
        {"a saved database", {}, {"edt/kit1.edt", "edt/KIT2.DDT", "edt/pitch.ddt", "lnc/x.lnc", "lnc/Y.LNC"}, {}, ""},
        {"empty sub-folders", {"edt", "lnc"}, {}, {}, ""},
        {"a file of its own in edt",
         {},
         {"edt/kit1.edt", "edt/mine.txt", "lnc/x.lnc"},
         {"", "edt", "edt/mine.txt"},
         "edt/mine.txt"},
        {"kit files at every depth", {"edt/empty"}, {"edt/a/b/c/kit.edt", "lnc/1/2/x.lnc"}, {}, ""},
        {"a folder of its own in lnc",
         {"edt"},
         {"lnc/x.lnc", "lnc/deeper/y.lnc", "lnc/deeper/notes.txt"},
         {"", "lnc", "lnc/deeper", "lnc/deeper/notes.txt"},
         "lnc/deeper/"},
        {"a folder named like a kit",
         {},
         {"edt/kit1.edt", "edt/old.edt/notes.txt"},
         {"", "edt", "edt/old.edt", "edt/old.edt/notes.txt"},
         "edt/old.edt/"},
        {"a file named edt", {"lnc"}, {"edt"}, {"", "edt"}, "edt"},
        {"notes beside the database", {}, {"notes.txt", "edt/kit1.edt", "lnc/x.lnc"}, {"", "notes.txt"}, "notes.txt"},
        {"a link to a kit elsewhere", {"edt"}, {}, {}, "", {"edt/kit.edt"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const wxString folder = m_folders.UserDb() + "Saved/";
        ASSERT_TRUE(CatalogueFolders::MakeDatabase(folder, "Saved"));
        WriteDataFiles(folder);
        for (const char* sub : c.folders)
            ASSERT_TRUE(CatalogueFolders::MakeFolder(folder + sub));
        for (const char* file : c.files)
            ASSERT_TRUE(CatalogueFolders::WriteText(folder + file, "mine"));
        for (const char* link : c.links)
            fs::create_symlink(FsPath(outside + "kit.edt"), FsPath(folder + link));
        DatabaseInfoList& list = GetDatabaseInfoList();
        list.Rescan();
        const DatabaseInfoList::Deletion deletion = list.Delete(list.FindByPath(folder));

        std::vector<std::string> left;
        // "" marks that the database folder itself stayed.
        if (fs::exists(FsPath(folder)))
            left.push_back("");
        std::error_code error;
        // The error_code form makes a deleted folder give an empty list instead of throwing.
        for (auto it = fs::recursive_directory_iterator(FsPath(folder), error); !error && it != fs::end(it);
             it.increment(error))
            left.push_back(fs::relative(it->path(), FsPath(folder)).generic_string());
        // Sorted, since the order of a directory iteration is unspecified.
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, std::vector<std::string>(c.kept.begin(), c.kept.end()));
        // Deleted when nothing is left, FolderLeft when anything stays; the reason reads
        // "<folder>: the folder still holds <entry>".
        EXPECT_EQ(deletion.outcome, c.kept.empty() ? Outcome::Deleted : Outcome::FolderLeft);
        EXPECT_EQ(deletion.why.utf8_string(),
                  c.kept.empty() ? "" : (folder + ": the folder still holds " + c.holds).utf8_string());
        // The entry leaves the list in both outcomes.
        EXPECT_EQ(list.GetCount(), 0u);
        EXPECT_EQ(CatalogueFolders::ReadText(outside + "kit.edt"), "theirs");
        fs::remove_all(FsPath(folder));
    }
}

TEST_F(DatabaseInfoTest, DeleteNeverFollowsALinkOutOfTheFolder)
{
    // A listed database whose folder is a link to a folder elsewhere, and a
    // data file that is a link to a file elsewhere.
    const wxString outside = m_folders.Root() + "outside/Linked/";
    ASSERT_TRUE(CatalogueFolders::MakeDatabase(outside, "Linked"));
    WriteDataFiles(outside);
    ASSERT_TRUE(CatalogueFolders::MakeFolder(m_folders.UserDb()));
    fs::create_directory_symlink(fs::path(outside.utf8_string()),
                                 fs::path((m_folders.UserDb() + "Linked").utf8_string()));
    const wxString real = m_folders.UserDb() + "Real/";
    ASSERT_TRUE(CatalogueFolders::MakeDatabase(real, "Real"));
    const wxString target = m_folders.Root() + "outside/keep.dat";
    ASSERT_TRUE(CatalogueFolders::WriteText(target, "keep"));
    // Real's server_db.dat is a link to a file outside, which must keep its text.
    fs::create_symlink(fs::path(target.utf8_string()), fs::path((real + "server_db.dat").utf8_string()));

    DatabaseInfoList& list = GetDatabaseInfoList();
    list.Rescan();
    ASSERT_EQ(list.GetCount(), 2u);
    // The linked one is not deleted, and says so; its entry stays.
    EXPECT_FALSE(list.Delete(list.FindByPath(m_folders.UserDb() + "Linked/")));
    // Real goes; its link is removed, not the file it leads to.
    EXPECT_TRUE(list.Delete(list.FindByPath(real)));

    ExpectCatalogue({{m_folders.UserDb() + "Linked/", "Linked", false}});
    // The link itself stays, and nothing in its target changes.
    EXPECT_TRUE(fs::is_symlink(FsPath(m_folders.UserDb() + "Linked")));
    for (const char* name : kDataFiles)
        EXPECT_TRUE(wxFileName::FileExists(outside + name)) << name;
    EXPECT_TRUE(wxFileName::FileExists(outside + "Linked.xml"));
    EXPECT_EQ(CatalogueFolders::ReadText(target), "keep");
    EXPECT_FALSE(wxFileName::DirExists(real));
}

// Only a regular information file, or a link to one, lists a database;
// the scan opens nothing else, and never waits on a pipe.
TEST_F(DatabaseInfoTest, ScansListOnlyRegularInformationFiles)
{
    const wxString db = m_folders.UserDb();
    ASSERT_TRUE(CatalogueFolders::MakeDatabase(db + "Plain/", "Plain"));
    ASSERT_TRUE(CatalogueFolders::MakeDatabase(m_folders.Root() + "elsewhere/Theirs/", "Theirs"));
    // Each of these gets an information-file name that is not a regular file: a link to a regular
    // file elsewhere, a folder, a folder holding a database, a pipe, a link to nothing, and a link
    // to a device.
    for (const char* name : {"Linked", "Folder", "Full", "Pipe", "Dangling", "Device"})
        ASSERT_TRUE(CatalogueFolders::MakeFolder(db + name));
    fs::create_symlink(FsPath(m_folders.Root() + "elsewhere/Theirs/Theirs.xml"), FsPath(db + "Linked/Linked.xml"));
    ASSERT_TRUE(CatalogueFolders::MakeFolder(db + "Folder/Folder.xml"));
    ASSERT_TRUE(CatalogueFolders::MakeDatabase(db + "Full/Full.xml/", "Inner"));
    // A pipe at Pipe.xml; Fired shows that a scan waited on it.
    const PipeWatchdog pipe((db + "Pipe/Pipe.xml").utf8_string());
    ASSERT_TRUE(pipe.IsOk());
    fs::create_symlink(FsPath(db + "Dangling/gone.xml"), FsPath(db + "Dangling/Dangling.xml"));
    fs::create_symlink("/dev/zero", FsPath(db + "Device/Device.xml"));

    GetDatabaseInfoList().Rescan();
    // The link to a regular file is listed, with the name read from that file; nothing else is
    // listed.
    ExpectCatalogue({{db + "Linked/", "Theirs", false}, {db + "Plain/", "Plain", false}});
    EXPECT_FALSE(pipe.Fired()) << "the scan waited on a pipe";
}

// Every reason for refusing a name has its message, and the two that need
// none have none.
TEST_F(DatabaseInfoTest, EachRefusalSaysWhy)
{
    // For each check, the message and caption that GetDatabaseNameRefusal should give; Good and
    // Empty give empty strings.
    const std::pair<DatabaseNameCheck, DatabaseNameRefusal> cases[] = {
        {DatabaseNameCheck::Good, {"", ""}},
        {DatabaseNameCheck::Empty, {"", ""}},
        {DatabaseNameCheck::LeadingDot, {"A database name cannot start with a dot.", "Invalid Database Name"}},
        {DatabaseNameCheck::TooLong, {"The name is too long.", "Invalid Database Name"}},
        {DatabaseNameCheck::NotOneFolder,
         {"Unable to create the folder for the new database.", "Error Creating New Folder"}},
        {DatabaseNameCheck::LinkedFolder,
         {"A folder of that name is a link to another folder. A new database is saved only into a folder of its "
          "own: please choose another name.",
          "Error Creating New Folder"}},
        {DatabaseNameCheck::LinkedToFile,
         {"The name is taken by a link to a file. A new database is saved only into a folder of its own: please "
          "choose another name.",
          "Error Creating New Folder"}},
        {DatabaseNameCheck::LinkedToNothing,
         {"The name is taken by a link to something that does not exist. A new database is saved only into a "
          "folder of its own: please choose another name.",
          "Error Creating New Folder"}},
        {DatabaseNameCheck::LinkedToItself,
         {"The name is taken by a link that leads back to itself. A new database is saved only into a folder of "
          "its own: please choose another name.",
          "Error Creating New Folder"}},
        {DatabaseNameCheck::InstalledFolder,
         {"A folder of that name is an installed database. An installed database is never replaced: please "
          "choose another name.",
          "Error Creating New Folder"}},
        {DatabaseNameCheck::InfoFileIsFolder,
         {"The folder of that name holds a folder with files in it where the database's information file "
          "belongs, so the database cannot be replaced.",
          "Save Database"}},
        {DatabaseNameCheck::NotMade,
         {"Unable to create the folder for the new database.", "Error Creating New Folder"}},
    };
    for (const auto& [check, expected] : cases)
    {
        // Traced by the enum's number.
        SCOPED_TRACE(static_cast<int>(check));
        const DatabaseNameRefusal& refusal = GetDatabaseNameRefusal(check);
        // Message and caption are C strings, so they are compared by content.
        EXPECT_STREQ(refusal.message, expected.message);
        EXPECT_STREQ(refusal.caption, expected.caption);
    }
}

// Save as into a folder that the catalogue does not list asks first when
// the folder holds any file that the save of the loaded database would
// write there: a data file, a file of "edt" or "lnc" it copies, or anything
// in the information file's place. Files it would not write ask nothing.
// A folder with files in it in the information file's place, and a folder
// that is a link, are refused. Nothing is written, nothing is waited on.
TEST_F(DatabaseInfoTest, CreateDatabaseAsksForEveryFileTheSaveWrites)
{
    const wxString source = m_folders.Root() + "source/";
    ASSERT_TRUE(CatalogueFolders::MakeFolder(source));
    // A small sample database, with one kit and one lnc file, is loaded so CreateDatabase can
    // judge against the files a save of it would write.
    SampleOptions options;
    options.persons = 4;
    ASSERT_TRUE(WriteSampleDatabase(wxFileName::DirName(source), options));
    ASSERT_TRUE(CatalogueFolders::WriteText(source + "edt/kit1.edt", "source kit"));
    ASSERT_TRUE(CatalogueFolders::WriteText(source + "lnc/x.lnc", "source lnc"));
    Database loaded;
    ASSERT_TRUE(loaded.Load(wxFileName::DirName(source), nullptr));
    // Link targets: a file that is not an information file, and a folder of data files.
    ASSERT_TRUE(CatalogueFolders::WriteText(m_folders.Root() + "elsewhere/notes.txt", "not an information file"));
    ASSERT_TRUE(CatalogueFolders::WriteText(m_folders.Root() + "elsewhere/data/server_db.dat", "theirs"));

    using Make = std::function<void(const wxString& folder)>;
    // Returns a Make that fills the folder; the list is captured by value so the Make outlives
    // this call.
    const auto files = [](std::vector<std::pair<std::string, std::string>> list) -> Make {
        return [list](const wxString& folder) {
            // A name ending in '/' is a folder.
            for (const auto& [file, text] : list)
                ASSERT_TRUE(file.back() == '/' ? CatalogueFolders::MakeFolder(folder + file)
                                               : CatalogueFolders::WriteText(folder + file, text));
        };
    };
    // Makes the folder, with a link in the information file's place.
    const auto link = [](const wxString& target) -> Make {
        return [target](const wxString& folder) {
            ASSERT_TRUE(CatalogueFolders::MakeFolder(folder));
            fs::create_symlink(FsPath(target), FsPath(folder + "Target.xml"));
        };
    };
    // An entry planted at a name in the folder.
    const auto planted = [](const char* name, std::function<void(const fs::path&)> plant) -> Make {
        // Makes the folder, and plant puts an entry at name inside it.
        return [name, plant](const wxString& folder) {
            ASSERT_TRUE(CatalogueFolders::MakeFolder(folder));
            plant(FsPath(folder + name));
        };
    };
    struct Case
    {
        const char* label;
        Make make;
        // True when CreateDatabase should return an entry that is not a created one, so the user
        // is asked before anything is replaced.
        bool asks;
        DatabaseNameCheck check; // for a folder refused
        // Also put a pipe at Target.xml.
        bool pipe = false;
    };
    const wxString elsewhere = m_folders.Root() + "elsewhere/";
    // An existing folder asks when it holds any data file, any kit or lnc file (even one the save
    // would not write), anything at the information file's place, or an edt or lnc that is not a
    // real folder. Only unrelated files or empty real sub-folders ask nothing. A folder with files
    // in the information file's place and a Target that is itself a link are refused.
    const Case cases[] = {
        {"a file of edt and other files", files({{"readme.txt", "mine"}, {"edt/kit1.edt", "my kit"}}), true,
         DatabaseNameCheck::Good},
        {"a file of lnc", files({{"lnc/x.lnc", "mine"}}), true, DatabaseNameCheck::Good},
        {"a data file", files({{"people_db.dat", "mine"}}), true, DatabaseNameCheck::Good},
        // The files of a database that the save does not write, it removes.
        {"kit files the save does not write", files({{"edt/deep/other.edt", "mine"}}), true, DatabaseNameCheck::Good},
        {"a history file", files({{"pl_hist_dt.dat", "mine"}}), true,
         DatabaseNameCheck::Good},
        {"files of no database", files({{"readme.txt", "mine"}, {"edt/notes.txt", "mine"}, {"lnc/y.txt", "mine"}}),
         false, DatabaseNameCheck::Good},
        {"an empty folder for the information file", files({{"Target.xml/", ""}}), true, DatabaseNameCheck::Good},
        {"a link to a file elsewhere that is no information file", link(elsewhere + "notes.txt"), true,
         DatabaseNameCheck::Good},
        {"a link to nothing", link(elsewhere + "gone.xml"), true, DatabaseNameCheck::Good},
        {"a link to a device", link("/dev/zero"), true, DatabaseNameCheck::Good},
        {"a pipe", files({{"readme.txt", "mine"}}), true, DatabaseNameCheck::Good, true},
        {"a folder with a file in the information file's place", files({{"Target.xml/mine.txt", "mine"}}), false,
         DatabaseNameCheck::InfoFileIsFolder},
        // A sub-folder the save makes that is no real folder is replaced.
        {"edt a link to a folder elsewhere",
         planted("edt", [&elsewhere](const fs::path& at) { fs::create_directory_symlink(FsPath(elsewhere), at); }),
         true, DatabaseNameCheck::Good},
        {"lnc a link to nothing",
         planted("lnc", [&elsewhere](const fs::path& at) { fs::create_symlink(FsPath(elsewhere + "gone"), at); }), true,
         DatabaseNameCheck::Good},
        {"edt a link to itself", planted("edt", [](const fs::path& at) { fs::create_symlink(at, at); }), true,
         DatabaseNameCheck::Good},
        {"lnc a file", files({{"lnc", "mine"}}), true, DatabaseNameCheck::Good},
        {"empty real sub-folders", files({{"edt/", ""}, {"lnc/", ""}}), false, DatabaseNameCheck::Good},
        {"a link to a folder of data files",
         [&elsewhere](const wxString& folder) {
             // BeforeLast('/') drops the trailing '/', so the link itself is named Target.
             fs::create_directory_symlink(FsPath(elsewhere + "data"), FsPath(folder.BeforeLast('/')));
         },
         false, DatabaseNameCheck::LinkedFolder},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        const wxString folder = m_folders.UserDb() + "Target/";
        // Made again because the previous case removed all of "db".
        ASSERT_TRUE(CatalogueFolders::MakeFolder(m_folders.UserDb()));
        c.make(folder);
        std::optional<PipeWatchdog> pipe;
        if (c.pipe)
        {
            // Made after make, so it sits at the information file's place.
            pipe.emplace((folder + "Target.xml").utf8_string());
            ASSERT_TRUE(pipe->IsOk());
        }
        DatabaseInfoList& list = GetDatabaseInfoList();
        list.Rescan();
        // None of these folders is listed.
        ASSERT_EQ(list.GetCount(), 0u);
        const auto before = CatalogueFolders::Contents(m_folders.Root());

        // Starts as NotMade so that a Good result shows the call set it.
        DatabaseNameCheck check = DatabaseNameCheck::NotMade;
        // The fourth argument receives why the name was refused or passed.
        DatabaseInfo* entry = list.CreateDatabase("Target", nullptr, &loaded, &check);
        EXPECT_EQ(check, c.check);
        EXPECT_EQ(entry != nullptr, c.check == DatabaseNameCheck::Good);
        if (entry)
        {
            EXPECT_EQ(entry->IsCreated(), !c.asks);
        }
        // Nothing under the root changed, whether an entry came back or not.
        EXPECT_EQ(CatalogueFolders::Contents(m_folders.Root()), before);
        if (pipe)
        {
            EXPECT_FALSE(pipe->Fired()) << "the check waited on the pipe";
        }
        std::error_code error;
        // The error_code form, so cleanup does not throw on odd entries such as looping links.
        fs::remove_all(FsPath(m_folders.UserDb()), error);
    }
}

// The catalogue of one installed database (work/data/db/MYDB), a listed
// user database (db/Other) and a folder elsewhere (outside/Theirs), with
// the trees a refused name must keep as they were.
class CatalogueWithLinks : public DatabaseInfoTest
{
protected:
    // The installed tree is under Work(), where the upward search finds it; each folder is given
    // the full set of data files.
    void SetUp() override
    {
        DatabaseInfoTest::SetUp();
        ASSERT_TRUE(CatalogueFolders::MakeDatabase(Installed(), "MYDB"));
        ASSERT_TRUE(CatalogueFolders::MakeDatabase(m_folders.UserDb() + "Other/", "Other"));
        ASSERT_TRUE(CatalogueFolders::MakeDatabase(Outside(), "Theirs"));
        for (const wxString& folder : {Installed(), m_folders.UserDb() + "Other/", Outside()})
            WriteDataFiles(folder);
    }

    wxString Installed() const { return m_folders.Work() + "data/db/MYDB/"; }
    wxString Outside() const { return m_folders.Root() + "outside/Theirs/"; }

    // Snapshots of the installed tree, the listed user database and the outside folder, compared
    // after a call to prove none of them changed.
    std::vector<TreeSnapshot> Trees() const
    {
        std::vector<TreeSnapshot> trees;
        for (const wxString& folder : {m_folders.Work() + "data/", m_folders.UserDb() + "Other/", Outside()})
            trees.push_back(TakeTreeSnapshot(FsPath(folder)));
        return trees;
    }
};

// Save as looks at the name's own entry first, before anything follows a
// link: a link, whatever it leads to (a listed database, an installed one,
// a file, nothing, itself), is refused with the reason of where it leads,
// and nothing changes.
TEST_F(CatalogueWithLinks, CreateDatabaseRefusesAFolderThatIsALink)
{
    // The paths Plant links to for the link kinds.
    const PlantTargets targets = {FsPath(Outside()), FsPath(m_folders.UserDb() + "Other"), FsPath(Installed()),
                                  FsPath(Outside())};
    // The link to the source's own leads to its data file.
    const std::map<PlantedKind, DatabaseNameCheck> links = {
        {PlantedKind::LinkToFolder, DatabaseNameCheck::LinkedFolder},
        {PlantedKind::LinkToListedDatabase, DatabaseNameCheck::LinkedFolder},
        {PlantedKind::LinkToInstalledDatabase, DatabaseNameCheck::LinkedFolder},
        {PlantedKind::LinkToSource, DatabaseNameCheck::LinkedToFile},
        {PlantedKind::DanglingLink, DatabaseNameCheck::LinkedToNothing},
        {PlantedKind::LinkLoop, DatabaseNameCheck::LinkedToItself},
    };
    for (const PlantedEntry& planted : PlantedEntries())
    {
        SCOPED_TRACE(planted.label);
        // A link is refused as what it leads to; a file or a pipe leaves no
        // folder to be made; a real folder is the database's.
        const DatabaseNameCheck expected = planted.IsLink()     ? links.at(planted.kind)
                                           : planted.IsFolder() ? DatabaseNameCheck::Good
                                                                : DatabaseNameCheck::NotMade;
        const fs::path at = FsPath(m_folders.UserDb() + "Foo");
        std::optional<PipeWatchdog> pipe;
        ASSERT_TRUE(Plant(planted, at, "server_db.dat", targets, pipe));
        DatabaseInfoList& list = GetDatabaseInfoList();
        list.Rescan();
        const auto before = CatalogueFolders::Contents(m_folders.Root());
        const std::vector<TreeSnapshot> trees = Trees();
        const uint32_t count = list.GetCount();

        // Starts as Good so that a refusal must set it.
        DatabaseNameCheck check = DatabaseNameCheck::Good;
        DatabaseInfo* entry = list.CreateDatabase("Foo", nullptr, nullptr, &check);
        EXPECT_EQ(check, expected);
        EXPECT_EQ(entry != nullptr, expected == DatabaseNameCheck::Good);
        // Checked for every kind, the accepted real folder included.
        EXPECT_EQ(Trees(), trees);
        if (entry)
        {
            // Nothing there that a save would replace.
            EXPECT_TRUE(entry->IsCreated());
            EXPECT_EQ(entry->GetPath(), m_folders.UserDb() + "Foo/");
        }
        else
        {
            EXPECT_EQ(CatalogueFolders::Contents(m_folders.Root()), before);
            EXPECT_EQ(list.GetCount(), count);
        }
        EXPECT_FALSE(pipe && pipe->Fired()) << "the check waited on the pipe";
        // The pipe goes before the planted entry is removed.
        pipe.reset();
        std::error_code error;
        fs::remove_all(at, error);
    }
}

// Where "db" itself is a link to the installed databases' folder, a name of
// an installed database is refused: compared by identity, not by path.
TEST_F(CatalogueWithLinks, CreateDatabaseNeverGivesAnInstalledDatabase)
{
    fs::remove_all(FsPath(m_folders.UserDb()));
    // "db" now reaches the installed folder, so UserDb() + "MYDB/" is the installed database by
    // another path.
    fs::create_directory_symlink(FsPath(m_folders.Work() + "data/db"), FsPath(m_folders.User() + "db"));
    DatabaseInfoList& list = GetDatabaseInfoList();
    list.Rescan();
    const std::vector<TreeSnapshot> trees = Trees();
    // Installed by identity: reached through the link, or directly. A folder outside and a missing
    // folder are not installed.
    EXPECT_TRUE(list.IsInstalledFolder(m_folders.UserDb() + "MYDB/"));
    EXPECT_TRUE(list.IsInstalledFolder(Installed()));
    EXPECT_FALSE(list.IsInstalledFolder(Outside()));
    EXPECT_FALSE(list.IsInstalledFolder(m_folders.UserDb() + "Missing/"));

    DatabaseNameCheck check = DatabaseNameCheck::Good;
    EXPECT_EQ(list.CreateDatabase("MYDB", nullptr, nullptr, &check), nullptr);
    // The name of the installed database reached through "db" is refused.
    EXPECT_EQ(check, DatabaseNameCheck::InstalledFolder);
    EXPECT_EQ(Trees(), trees);
}

// A link of the user's own to an installed database counts as that
// installed database: listed once, as installed, and never deleted through.
TEST_F(CatalogueWithLinks, AFolderLinkedToAnInstalledDatabaseIsInstalled)
{
    // Two links of the user's own, one under the installed database's name and one under another.
    for (const char* name : {"MYDB", "Foo"})
        fs::create_directory_symlink(FsPath(Installed()), FsPath(m_folders.UserDb() + name));
    DatabaseInfoList& list = GetDatabaseInfoList();
    list.Rescan();
    // Installed with or without a trailing '/', and under any name.
    for (const wxString& path : {m_folders.UserDb() + "MYDB/", m_folders.UserDb() + "Foo", Installed()})
        EXPECT_TRUE(list.IsInstalledFolder(path)) << path;
    EXPECT_FALSE(list.IsInstalledFolder(m_folders.UserDb() + "Other/"));
    // Listed once, at the installed path; the links add no entries.
    ExpectCatalogue({{Installed(), "MYDB", true}, {m_folders.UserDb() + "Other/", "Other", false}});
    DatabaseInfo linked;
    linked.SetPath(m_folders.UserDb() + "MYDB/");
    const std::vector<TreeSnapshot> trees = Trees();
    // A path through the link does not delete, and the link stays.
    EXPECT_FALSE(list.Delete(&linked));
    EXPECT_EQ(Trees(), trees);
    EXPECT_TRUE(fs::is_symlink(FsPath(m_folders.UserDb() + "MYDB")));
}

// Every route by which the user data folder's "db" reaches the installed
// databases' folder, or the user data folder lies inside an installed
// database: each installed database is listed once, as installed, a
// folder inside one counts as installed, and neither Delete nor a new
// database's folder goes there; nothing changes.
TEST_F(CatalogueWithLinks, AFolderReachedTwiceIsListedOnceAsInstalled)
{
    ASSERT_TRUE(CatalogueFolders::WriteText(Installed() + "edt/kit1.edt", "installed kit"));
    const wxString data = m_folders.Work() + "data/";
    const wxString inner = Installed() + "db/Inner/";
    // What every route but the last should list.
    const std::vector<Listed> once = {{Installed(), "MYDB", true}};
    struct Route
    {
        const char* label;
        std::function<void()> make;
        std::vector<Listed> listed;
        // Why a new database there is refused.
        DatabaseNameCheck check = DatabaseNameCheck::InstalledFolder;
    };
    // Each route makes the user "db" reach the installed databases, or puts the user folder inside
    // one. The relative link resolves from the user folder. The last route also lists Inner as
    // installed and refuses with UserFolderInstalled.
    const Route routes[] = {
        {"db a link to the installed databases' folder",
         [&] { fs::create_directory_symlink(FsPath(data + "db"), FsPath(m_folders.User() + "db")); }, once},
        {"db a relative link",
         [&] { fs::create_directory_symlink("../work/data/db", FsPath(m_folders.User() + "db")); }, once},
        {"the user data folder a link to the data folder",
         [&] {
             fs::remove_all(FsPath(m_folders.Root() + "user"));
             fs::create_directory_symlink(FsPath(data), FsPath(m_folders.Root() + "user"));
         },
         once},
        {"the user data folder set to the data folder", [&] { EditorOptions::Get().SetUserDataFolder(data); }, once},
        {"the user data folder inside an installed database",
         [&] {
             ASSERT_TRUE(CatalogueFolders::MakeDatabase(inner, "Inner"));
             EditorOptions::Get().SetUserDataFolder(Installed());
         },
         {{Installed(), "MYDB", true}, {inner, "Inner", true}},
         DatabaseNameCheck::UserFolderInstalled},
    };
    for (const Route& route : routes)
    {
        SCOPED_TRACE(route.label);
        // Each route starts from a fresh real user folder, with the option pointing at it.
        fs::remove_all(FsPath(m_folders.Root() + "user"));
        ASSERT_TRUE(CatalogueFolders::MakeFolder(m_folders.User()));
        EditorOptions::Get().SetUserDataFolder(m_folders.User());
        route.make();
        // An ASSERT inside a lambda only returns from the lambda, so its failure is checked here.
        ASSERT_FALSE(HasFatalFailure());
        DatabaseInfoList& list = GetDatabaseInfoList();
        list.Rescan();
        ExpectCatalogue(route.listed);
        // The user "db" as the option now names it, which may differ from m_folders.UserDb();
        // DirName and GetFullPath give a trailing separator.
        const wxString db = wxFileName::DirName(EditorOptions::Get().GetUserDataFolder()).GetFullPath() + "db/";
        const std::vector<TreeSnapshot> trees = Trees();
        const auto everything = CatalogueFolders::Contents(m_folders.Root());
        // The installed database and the folders inside it, by every route.
        for (const wxString& path : {Installed(), Installed() + "edt", m_folders.UserDb() + "MYDB/edt/"})
            EXPECT_TRUE(list.IsInstalledFolder(path) || !wxFileName::DirExists(path)) << path;
        // The identity form agrees with the path form.
        EXPECT_TRUE(list.IsInstalledFolder(GetFolderIdentity(ToFsPath(Installed() + "edt"))));
        EXPECT_FALSE(list.IsInstalledFolder(m_folders.Root()));
        // Entries built by a path through the user "db" are refused too, not only listed ones.
        for (const char* name : {"MYDB", "Inner"})
        {
            DatabaseInfo twin;
            twin.SetPath(db + name + "/");
            EXPECT_FALSE(list.Delete(&twin)) << name;
        }
        for (uint32_t i = 0; i < list.GetCount(); ++i)
            EXPECT_FALSE(list.Delete(list.GetAt(i)));
        DatabaseNameCheck check = DatabaseNameCheck::Good;
        // When the user folder is inside an installed database (two entries) any new name is
        // refused, so "New" is tried; otherwise the installed name "MYDB".
        EXPECT_EQ(list.CreateDatabase(route.listed.size() > 1 ? "New" : "MYDB", nullptr, nullptr, &check), nullptr);
        EXPECT_EQ(check, route.check);
        EXPECT_EQ(Trees(), trees);
        EXPECT_EQ(CatalogueFolders::Contents(m_folders.Root()), everything);
    }
}

// Delete works on the folder it opens, never through a link, and only
// while it is the folder the scan listed: a folder put in its place since
// is left alone, and one that cannot be changed deletes nothing; each
// says why, naming the folder or file and the system's reason.
TEST_F(CatalogueWithLinks, DeleteRemovesOnlyTheFolderItListed)
{
    const wxString other = m_folders.UserDb() + "Other/";
    const wxString aside = m_folders.UserDb() + "Aside/";
    struct Case
    {
        const char* label;
        std::function<void()> swap;
        // Empty in the read-only case, whose reason names a data file.
        std::string why; // empty: the read-only case, which names the file
    };
    const Case cases[] = {
        {"another folder put in its place",
         [&] {
             // The parent_path of ".../Other/" is ".../Other", so the folder itself is renamed,
             // not its parent.
             fs::rename(FsPath(other).parent_path(), FsPath(aside).parent_path());
             ASSERT_TRUE(CatalogueFolders::MakeDatabase(other, "Other"));
             WriteDataFiles(other);
         },
         (other + ": the folder is no longer the one listed").utf8_string()},
        {"a link to the installed database put in its place",
         [&] {
             fs::rename(FsPath(other).parent_path(), FsPath(aside).parent_path());
             fs::create_directory_symlink(FsPath(Installed()), FsPath(other).parent_path());
         },
         (other + ": the folder is a link, which is never followed").utf8_string()},
        {"a folder that cannot be changed", {}, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // Both names are cleared, since an earlier case may have left Aside.
        for (const wxString& folder : {other, aside})
            fs::remove_all(FsPath(folder).parent_path());
        ASSERT_TRUE(CatalogueFolders::MakeDatabase(other, "Other"));
        WriteDataFiles(other);
        DatabaseInfoList& list = GetDatabaseInfoList();
        list.Rescan();
        DatabaseInfo* listed = list.FindByPath(other);
        ASSERT_NE(listed, nullptr);
        std::optional<BindMount> readOnly;
        if (c.swap)
            c.swap();
        else
        {
            // The last case.
            readOnly.emplace(FsPath(other), FsPath(other), true);
            if (!readOnly->IsOk())
                GTEST_SKIP() << c.label << ": no read-only mount: " << readOnly->GetError();
        }
        ASSERT_FALSE(HasFatalFailure());
        const auto everything = CatalogueFolders::Contents(m_folders.Root());
        const std::vector<TreeSnapshot> trees = Trees();
        const DatabaseInfoList::Deletion deletion = list.Delete(listed);
        const wxString why = deletion.why;
        // A refused or failed deletion converts to false.
        EXPECT_FALSE(deletion);
        if (c.why.empty())
        {
            // The reason starts with the folder and ends with a data file's name and the system's
            // reason.
            EXPECT_TRUE(why.StartsWith(other) && why.EndsWith(".dat: Read-only file system")) << why;
        }
        else
        {
            EXPECT_EQ(why.utf8_string(), c.why);
        }
        // The entry stays listed, and it is the same entry.
        EXPECT_EQ(list.FindByPath(other), listed);
        EXPECT_EQ(CatalogueFolders::Contents(m_folders.Root()), everything);
        EXPECT_EQ(Trees(), trees);
    }
}

// A folder swapped for a link after Delete checked it and before anything
// goes loses nothing through the link, wherever it leads (an installed
// database, a folder elsewhere): the removal works on the folder it
// checked, which is emptied of the database where it went and stays there,
// and the reason says so.
TEST_F(CatalogueWithLinks, AFolderSwappedForALinkBeforeDeleteRemovesLosesNothingThroughIt)
{
    const wxString other = m_folders.UserDb() + "Other/";
    const wxString aside = m_folders.UserDb() + "Aside/";
    ASSERT_TRUE(CatalogueFolders::WriteText(Installed() + "edt/kit1.edt", "installed kit"));
    ASSERT_TRUE(CatalogueFolders::WriteText(Outside() + "lnc/x.lnc", "their lnc"));
    const std::pair<const char*, wxString> targets[] = {{"a link to the installed database", Installed()},
                                                        {"a link to a folder elsewhere", Outside()}};
    for (const auto& [label, target] : targets)
    {
        SCOPED_TRACE(label);
        for (const wxString& folder : {other, aside})
            fs::remove_all(FsPath(folder).parent_path());
        ASSERT_TRUE(CatalogueFolders::MakeDatabase(other, "Other"));
        WriteDataFiles(other);
        ASSERT_TRUE(CatalogueFolders::WriteText(other + "edt/kit1.edt", "my kit"));
        ASSERT_TRUE(CatalogueFolders::WriteText(other + "lnc/x.lnc", "my lnc"));
        DatabaseInfoList& list = GetDatabaseInfoList();
        list.Rescan();
        DatabaseInfo* listed = list.FindByPath(other);
        ASSERT_NE(listed, nullptr);
        const TreeSnapshot theirs = TakeTreeSnapshot(FsPath(target));
        bool swapped = false;
        // The hook runs once Delete has checked the folder and before anything is removed; in it
        // the folder is moved to Aside and a link to target takes its place. target is copied into
        // the lambda because a structured binding cannot be captured directly before C++20.
        const ScopedHook<&DatabaseInfoList::SetDeleteHook, DatabaseInfoList::DeleteHook> hook(
            [&, target = target](const wxString& path) {
                EXPECT_EQ(path, other);
                std::error_code error;
                fs::rename(FsPath(other).parent_path(), FsPath(aside).parent_path(), error);
                EXPECT_FALSE(error) << error.message();
                fs::create_directory_symlink(FsPath(target), FsPath(other).parent_path(), error);
                EXPECT_FALSE(error) << error.message();
                swapped = true;
            });
        const DatabaseInfoList::Deletion deletion = list.Delete(listed);
        EXPECT_TRUE(swapped);
        // The folder is reported as left, with the reason saying it was moved or replaced.
        EXPECT_EQ(deletion.outcome, DatabaseInfoList::Deletion::Outcome::FolderLeft);
        EXPECT_EQ(deletion.why.utf8_string(),
                  (other + ": the folder was moved or replaced while it was deleted").utf8_string());
        // Nothing in the link's target changed.
        EXPECT_EQ(TakeTreeSnapshot(FsPath(target)), theirs);
        EXPECT_TRUE(fs::is_symlink(FsPath(other).parent_path()));
        EXPECT_TRUE(fs::is_directory(FsPath(aside)));
        // The checked folder, now Aside, was emptied where it went and was left in place.
        EXPECT_TRUE(CatalogueFolders::Contents(aside).empty());
        // The link is removed so the next target starts clean.
        fs::remove(FsPath(other).parent_path());
    }
}

// A folder inside an installed database is installed at any depth and
// whenever it was made, found by the walk up from it, also where a folder
// deep inside it is bind-mounted elsewhere (where the tests may mount); and
// the scan notes the folders of each installed database, the top of each
// always, however many another one holds, so that one mounted elsewhere is
// known by its identity alone.
TEST_F(CatalogueWithLinks, AFolderInsideAnInstalledDatabaseIsInstalledAtAnyDepth)
{
    // Listed before MYDB, with more folders than the scan notes of one.
    const wxString big = m_folders.Work() + "data/db/Big/";
    ASSERT_TRUE(CatalogueFolders::MakeDatabase(big, "Big"));
    // 4100 sub-folders.
    for (int i = 0; i < 4100; ++i)
        ASSERT_TRUE(CatalogueFolders::MakeFolder(big + wxString::Format("f%d", i)));
    const wxString nine = Installed() + "1/2/3/4/5/6/7/8/9/";
    ASSERT_TRUE(CatalogueFolders::MakeFolder(nine + "ten"));
    const wxString mounted = m_folders.Root() + "mount/nine/";
    ASSERT_TRUE(CatalogueFolders::WriteText(Installed() + "edt/kit1.edt", "installed kit"));
    DatabaseInfoList& list = GetDatabaseInfoList();
    list.Rescan();
    // Made after the scan, to show that being installed does not depend on the last scan.
    for (const wxString& since : {Installed() + "since", nine + "since"})
        ASSERT_TRUE(CatalogueFolders::MakeFolder(since));
    struct Case
    {
        const char* label;
        wxString path;
        bool installed;
        // Whether the identity form alone says installed: only folders the scan noted.
        bool noted; // known by its identity alone
    };
    // Installed status comes from the walk up, at any depth and through a bind mount. Only the top
    // of each database and the shallow edt are noted, including the top of Big despite its many
    // folders.
    const Case cases[] = {
        {"an installed database", Installed(), true, true},
        {"its edt", Installed() + "edt/", true, true},
        {"nine deep", nine, true, false},
        {"ten deep", nine + "ten/", true, false},
        {"made since the scan", Installed() + "since/", true, false},
        {"made since the scan, ten deep", nine + "since/", true, false},
        {"the installed database with many folders", big, true, true},
        {"the folder of the installed databases", m_folders.Work() + "data/db/", false, false},
        {"a user database", m_folders.UserDb() + "Other/", false, false},
        {"a folder elsewhere", Outside(), false, false},
        {"nine deep, bind-mounted elsewhere", mounted, true, false},
        {"ten deep, through the bind mount", mounted + "ten/", true, false},
        {"the folder holding the bind mount", m_folders.Root() + "mount/", false, false},
    };
    std::optional<BindMount> mount;
    ASSERT_TRUE(CatalogueFolders::MakeFolder(mounted));
    // Nine deep inside MYDB is mounted at mount/nine.
    mount.emplace(FsPath(nine), FsPath(mounted));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // Cases through the mount are skipped when it could not be made, and the rest still run.
        if (!mount->IsOk() && c.path.StartsWith(mounted))
            continue;
        EXPECT_EQ(list.IsInstalledFolder(c.path), c.installed);
        EXPECT_EQ(list.IsInstalledFolder(GetFolderIdentity(ToFsPath(c.path))), c.noted);
    }
    if (!mount->IsOk())
        GTEST_SKIP() << "the other cases ran; a bind mount needs a system that lets the tests mount: "
                     << mount->GetError();
}

// Delete never descends into another mounted file system (where the tests
// may mount): a folder mounted inside the database, a folder of the
// database being edited or one outside every database, stays with all it
// shows and is named with its reason, and so does a sub-folder that is a
// mount point itself; the rest of the database goes.
TEST_F(CatalogueWithLinks, DeleteNeverDescendsIntoAnotherMount)
{
    const wxString other = m_folders.UserDb() + "Other/";
    const wxString edited = m_folders.UserDb() + "Edited/";
    ASSERT_TRUE(CatalogueFolders::MakeDatabase(edited, "Edited"));
    WriteDataFiles(edited);
    ASSERT_TRUE(CatalogueFolders::WriteText(edited + "edt/kit1.edt", "edited kit"));
    ASSERT_TRUE(CatalogueFolders::WriteText(Outside() + "lnc/x.lnc", "their lnc"));
    // The edited database, whose tree must survive Delete.
    ASSERT_TRUE(GetDatabase()->HoldSource(wxFileName::DirName(edited)));
    // The system's reason appended to a mount point's path.
    const std::string mounted = ": Another file system is mounted there";
    struct Case
    {
        const char* label;
        // Where below the database, and what is mounted there.
        const char* at;
        wxString from;
        std::string holds;
    };
    // Mounts inside edt and lnc, and over edt itself; the mounted source must keep all it shows.
    const Case cases[] = {
        {"the edited database's edt inside edt", "edt/mnt", edited + "edt", "edt/mnt/"},
        {"a folder outside every database inside lnc", "lnc/mnt", Outside() + "lnc", "lnc/mnt/"},
        {"edt itself", "edt", Outside() + "lnc", "edt/"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        fs::remove_all(FsPath(other));
        ASSERT_TRUE(CatalogueFolders::MakeDatabase(other, "Other"));
        WriteDataFiles(other);
        ASSERT_TRUE(CatalogueFolders::WriteText(other + "edt/kit1.edt", "my kit"));
        ASSERT_TRUE(CatalogueFolders::WriteText(other + "lnc/x.lnc", "my lnc"));
        ASSERT_TRUE(CatalogueFolders::MakeFolder(other + c.at));
        // Held to the end of the iteration, so Delete meets the mount.
        const BindMount mount(FsPath(c.from), FsPath(other + c.at));
        if (!mount.IsOk())
            GTEST_SKIP() << "a bind mount needs a system that lets the tests mount: " << mount.GetError();
        const TreeSnapshot shown = TakeTreeSnapshot(FsPath(c.from));
        const TreeSnapshot outside = TakeTreeSnapshot(FsPath(Outside()));
        const TreeSnapshot editedBefore = TakeTreeSnapshot(FsPath(edited));
        DatabaseInfoList& list = GetDatabaseInfoList();
        list.Rescan();
        const DatabaseInfoList::Deletion deletion = list.Delete(list.FindByPath(other));
        EXPECT_EQ(deletion.outcome, DatabaseInfoList::Deletion::Outcome::FolderLeft);
        // The reason has two lines: what the folder still holds, then the mount point with '/' and
        // the reason.
        EXPECT_EQ(deletion.why.utf8_string(), (other + ": the folder still holds ").utf8_string() + c.holds + "\n" +
                                                  (other + c.at).utf8_string() + "/" + mounted);
        EXPECT_EQ(TakeTreeSnapshot(FsPath(c.from)), shown);
        EXPECT_EQ(TakeTreeSnapshot(FsPath(Outside())), outside);
        EXPECT_EQ(TakeTreeSnapshot(FsPath(edited)), editedBefore);
        // The rest of the database is gone: data files and its information file.
        for (const char* name : kDataFiles)
            EXPECT_FALSE(wxFileName::FileExists(other + name)) << name;
        EXPECT_FALSE(wxFileName::FileExists(other + "Other.xml"));
    }
}

// The database being edited stays with every folder inside it: a listed
// database one level inside it, or two, is not deleted, and Delete says
// why.
TEST_F(DatabaseInfoTest, DeleteRefusesAFolderInsideTheDatabaseBeingEdited)
{
    const wxString inside = m_folders.UserDb() + "Inside/";
    ASSERT_TRUE(CatalogueFolders::MakeDatabase(inside, "Inside"));
    WriteDataFiles(inside);
    // The edited folder holds Inside one level down (the user "db") or two (the user folder).
    const std::pair<const char*, wxString> edited[] = {{"one level inside", m_folders.UserDb()},
                                                       {"two levels inside", m_folders.User()}};
    for (const auto& [label, folder] : edited)
    {
        SCOPED_TRACE(label);
        ASSERT_TRUE(GetDatabase()->HoldSource(wxFileName::DirName(folder)));
        DatabaseInfoList& list = GetDatabaseInfoList();
        list.Rescan();
        const auto before = CatalogueFolders::Contents(m_folders.Root());
        const DatabaseInfoList::Deletion deletion = list.Delete(list.FindByPath(inside));
        EXPECT_FALSE(deletion);
        // Refused with the reason, and nothing changed.
        EXPECT_EQ(deletion.why.utf8_string(), (inside + ": the folder is inside the database being edited").utf8_string());
        EXPECT_EQ(CatalogueFolders::Contents(m_folders.Root()), before);
    }
}

// A folder for a new database that cannot be made is named with the
// system's reason: "db" a file or a link to nothing, the user data folder a
// file, "db" read only. Nothing changes. A folder made is handed on held.
TEST_F(DatabaseInfoTest, CreateDatabaseNamesTheFolderItCouldNotMake)
{
    const wxString user = m_folders.User();
    struct Case
    {
        const char* label;
        std::function<void()> make;
        wxString reason;
        bool readOnly = false;
    };
    // Each reason is the folder's path, with a trailing '/' where it is a folder, then the
    // system's reason.
    const Case cases[] = {
        {"db a file", [&] { ASSERT_TRUE(CatalogueFolders::WriteText(user + "db", "mine")); },
         user + "db/: Not a directory"},
        {"db a link to nothing",
         [&] {
             ASSERT_TRUE(CatalogueFolders::MakeFolder(user));
             fs::create_symlink(FsPath(m_folders.Root() + "gone"), FsPath(user + "db"));
         },
         user + "db/: No such file or directory"},
        {"the user data folder a file",
         [&] { ASSERT_TRUE(CatalogueFolders::WriteText(m_folders.Root() + "user", "mine")); },
         user + ": Not a directory"},
        // The last case.
        {"db read only", [&] { ASSERT_TRUE(CatalogueFolders::MakeFolder(user + "db")); },
         user + "db/: Read-only file system", true},
    };
    {
        // A successful call hands over an open hold on the new folder, with that folder's
        // identity, which the entry also carries; the block ends the hold before the failing
        // cases.
        HeldFolder held;
        const DatabaseInfo* made =
            GetDatabaseInfoList().CreateDatabase("New", nullptr, nullptr, nullptr, nullptr, &held);
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(held.IsOpen());
        EXPECT_EQ(held.GetIdentity(), GetFolderIdentity(ToFsPath(m_folders.UserDb() + "New/")));
        EXPECT_EQ(made->GetIdentity(), held.GetIdentity());
    }
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // Cleared so each case builds its own obstacle.
        fs::remove_all(FsPath(m_folders.Root() + "user"));
        c.make();
        ASSERT_FALSE(HasFatalFailure());
        std::optional<BindMount> readOnly;
        if (c.readOnly)
        {
            readOnly.emplace(FsPath(user + "db"), FsPath(user + "db"), true);
            if (!readOnly->IsOk())
                GTEST_SKIP() << c.label << ": no read-only mount: " << readOnly->GetError();
        }
        DatabaseInfoList& list = GetDatabaseInfoList();
        list.Rescan();
        const auto everything = CatalogueFolders::Contents(m_folders.Root());
        DatabaseNameCheck check = DatabaseNameCheck::Good;
        wxString reason;
        HeldFolder held;
        // Arguments four to six receive the check, the reason and the hold.
        EXPECT_EQ(list.CreateDatabase("New", nullptr, nullptr, &check, &reason, &held), nullptr);
        EXPECT_EQ(check, DatabaseNameCheck::NotMade);
        EXPECT_EQ(reason.utf8_string(), c.reason.utf8_string());
        // No hold is opened when the folder could not be made.
        EXPECT_FALSE(held.IsOpen());
        EXPECT_EQ(CatalogueFolders::Contents(m_folders.Root()), everything);
    }
}

// An information file larger than any the editor writes counts as broken:
// not read whole, its database not listed.
TEST_F(DatabaseInfoTest, AnInformationFileOverTheLimitIsNotListed)
{
    // Fits is exactly 65536 bytes and Over 65537, so the limit is 65536 bytes.
    const std::string head = kHead + "<properties><string id=\"name\" value=\"Fits\"/></properties>";
    ASSERT_TRUE(CatalogueFolders::WriteText(m_folders.UserDb() + "Fits/Fits.xml",
                                            head + std::string(65536 - head.size(), ' ')));
    ASSERT_TRUE(CatalogueFolders::WriteText(m_folders.UserDb() + "Over/Over.xml",
                                            head + std::string(65537 - head.size(), ' ')));
    ASSERT_TRUE(CatalogueFolders::WriteText(m_folders.UserDb() + "Huge/Huge.xml", head));
    // Huge is extended to 512 MiB; the scan must pass over it without reading it whole.
    fs::resize_file(FsPath(m_folders.UserDb() + "Huge/Huge.xml"), 512u << 20);
    const auto start = std::chrono::steady_clock::now();
    // The scan must finish in under five seconds and never make one allocation of 1 MiB or more.
    const size_t largest = LargestAllocationDuring([] { GetDatabaseInfoList().Rescan(); });
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_LT(largest, 1u << 20);
    ExpectCatalogue({{m_folders.UserDb() + "Fits/", "Fits", false}});
}

// An exception while the scan reads one information file (an allocation
// that fails) leaves that database out; the others are listed.
TEST_F(DatabaseInfoTest, AnExceptionWhileReadingOneInformationFileLeavesItOut)
{
    for (const char* name : {"First", "Second", "Third"})
        ASSERT_TRUE(CatalogueFolders::MakeDatabase(m_folders.UserDb() + name + "/", name));
    // With the trailing '/', as the hook receives it.
    const wxString failing = m_folders.UserDb() + "Second/";
    // Installed for this test's scope; it throws for Second only, as a failed allocation would.
    const ScopedHook<&DatabaseInfoList::SetScanHook, DatabaseInfoList::ScanHook> hook([&failing](const wxString& path) {
        if (path == failing)
            throw std::bad_alloc();
    });
    // Rescan does not pass the exception on.
    EXPECT_NO_THROW(GetDatabaseInfoList().Rescan());
    ExpectCatalogue({{m_folders.UserDb() + "First/", "First", false}, {m_folders.UserDb() + "Third/", "Third", false}});
}

} // namespace
