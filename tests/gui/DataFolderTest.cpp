/*
 * Checks that FindDataFolder finds a folder named exactly "editor data" in the start folder or its
 * nearest ancestor, and that App().LoadResources keeps that folder's path and loads its layouts.
 * MakeFolder and MakeFile build each case's tree inside a TempFolder before the search runs.
 * SearchCases runs every case twice, once from a plain working folder and once from a working
 * folder that holds a data folder of its own, so a result that leaked in from the working folder
 * would show up. Absolute and relative starts are both covered.
 */
#include <wx/filename.h>
#include <wx/xml/xml.h>
#include <wx/xrc/xmlres.h>

#include "gui/support/WindowTest.h"
#include "support/TempFolder.h"

namespace
{

// Found folders come back as directory names ending in a separator, so each expected path is built
// as the folder's path plus this.
const wxString kSep = wxFileName::GetPathSeparator();

void MakeFolder(const TempFolder& temp, const wxString& relative)
{
    // wxPATH_MKDIR_FULL also makes missing parents, so "a/b/editor data" takes one call. The
    // relative path is streamed into the failure message to show which folder could not be made.
    ASSERT_TRUE(wxFileName::Mkdir(temp.GetFilePath(relative), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL)) << relative;
}

void MakeFile(const TempFolder& temp, const wxString& relative, const std::string& text = "")
{
    // The text's bytes are written unchanged. The empty default gives an empty file, which is
    // enough where only a file's presence matters, such as a file that takes the data folder's
    // name.
    ASSERT_TRUE(temp.WriteFile(relative, std::vector<uint8_t>(text.begin(), text.end()))) << relative;
}

TEST(DataFolderTest, SearchCases)
{
    struct Case
    {
        const char* name;
        // Made with their parents inside the temporary folder, before the files.
        std::vector<const char*> folders;
        // Made after the folders, so a file can sit where a data folder would be.
        std::vector<const char*> files;
        // Relative to the temporary folder, like the paths in folders and files.
        const char* start;
        const char* found; // relative to the temporary folder; null for none
    };
    // Only a folder named exactly "editor data" counts: a suffix or a change of case does not
    // match, and a plain file of that name is passed over while the search goes on upward. A start
    // folder that does not exist finds nothing.
    const Case cases[] = {
        {"in the working folder", {"a/b/editor data", "a/editor data"}, {}, "a/b", "a/b/editor data"},
        {"in an ancestor", {"a/b/c", "editor data"}, {}, "a/b/c", "editor data"},
        {"only a file here, a folder above", {"a/b", "editor data"}, {"a/b/editor data"}, "a/b", "editor data"},
        {"only as a file", {"a/b"}, {"editor data"}, "a/b", nullptr},
        {"nowhere", {"a/b/c"}, {}, "a/b/c", nullptr},
        {"another name", {"a/editor data x", "a/Editor Data", "a/b"}, {}, "a/b", nullptr},
        {"working folder missing", {"editor data"}, {}, "gone/away", nullptr},
    };
    // The answers do not depend on the working folder, also when that folder
    // holds a data folder of its own.
    TempFolder work;
    // The working folder's own data folder, which no case may report.
    MakeFolder(work, "editor data");
    // A working folder with no data folder above it inside the temporary folder.
    MakeFolder(work, "plain");
    const wxString oldWorkingFolder = wxGetCwd();
    // Every case once per working folder: 2 × 7 = 14 runs.
    std::vector<std::pair<const char*, Case>> runs;
    for (const char* workingFolder : {"plain", ""})
        for (const Case& c : cases)
            runs.emplace_back(workingFolder, c);
    for (const auto& [workingFolder, c] : runs)
    {
        SCOPED_TRACE(c.name);
        // The empty name picks the temporary folder itself, the one that holds "editor data".
        SCOPED_TRACE(*workingFolder ? "plain working folder" : "working folder with editor data");
        ASSERT_TRUE(wxSetWorkingDirectory(work.GetFilePath(workingFolder)));
        // A fresh temporary tree for each run, so no run sees folders left by an earlier one.
        TempFolder temp;
        for (const char* folder : c.folders)
            MakeFolder(temp, folder);
        for (const char* file : c.files)
            MakeFile(temp, file);

        // The start is absolute, so the working folder should play no part.
        const wxFileName found = FindDataFolder(temp.GetFilePath(c.start));
        if (c.found)
        {
            ASSERT_TRUE(found.IsOk());
            // For example, a found folder ".../a/b/editor data" is compared as that path plus
            // kSep.
            EXPECT_EQ(found.GetFullPath(), temp.GetFilePath(c.found) + kSep);
        }
        else
        {
            // On failure, prints the folder that was found when none should have been.
            EXPECT_FALSE(found.IsOk()) << found.GetFullPath();
        }
    }
    wxSetWorkingDirectory(oldWorkingFolder);
}

// A relative start is a folder below the working folder.
TEST(DataFolderTest, ARelativeStartIsTakenFromTheWorkingFolder)
{
    TempFolder temp;
    MakeFolder(temp, "a/b");
    MakeFolder(temp, "a/editor data");
    const wxString oldWorkingFolder = wxGetCwd();
    // The relative start "a/b" below is resolved against this folder.
    ASSERT_TRUE(wxSetWorkingDirectory(temp.GetPath()));
    const wxFileName found = FindDataFolder("a/b");
    // Restored before the assertions, so a failed ASSERT cannot leave the process working inside
    // the temporary folder.
    wxSetWorkingDirectory(oldWorkingFolder);
    ASSERT_TRUE(found.IsOk());
    // Found one level up from "a/b", in "a".
    EXPECT_EQ(found.GetFullPath(), temp.GetFilePath("a/editor data") + kSep);
}

// Uses WindowTest for App() and ChangeDirectory.
class LoadResourcesTest : public WindowTest
{};

TEST_F(LoadResourcesTest, StoresThePathWithASeparatorAndLoadsLayoutsInNameOrder)
{
    TempFolder temp;
    // A folder whose name ends in ".xrc" must not be read as a layout, and it must not make
    // loading fail.
    MakeFolder(temp, "editor data/sub.xrc");
    MakeFolder(temp, "work");
    // Written in reverse order; both name the same object.
    MakeFile(temp, "editor data/b.xrc",
             "<?xml version=\"1.0\"?><resource><object class=\"wxFrame\" name=\"Shared\"/></resource>");
    // b.xrc was written first, so the test expects the wxPanel from a.xrc to be the "Shared" that
    // is found, not the wxFrame from b.xrc. That shows loading follows name order, not creation
    // order.
    MakeFile(temp, "editor data/a.xrc",
             "<?xml version=\"1.0\"?><resource><object class=\"wxPanel\" name=\"Shared\"/>"
             "<object class=\"wxPanel\" name=\"OnlyA\"/></resource>");
    // A file without the .xrc extension is left alone.
    MakeFile(temp, "editor data/c.txt", "not a layout");
    // The data folder is found in the parent of the working folder.
    ChangeDirectory(temp.GetFilePath("work"));

    ASSERT_TRUE(App().LoadResources());
    // The stored data path keeps its trailing separator.
    EXPECT_EQ(App().GetDataPath(), temp.GetFilePath("editor data") + kSep);
    const wxXmlNode* shared = wxXmlResource::Get()->GetResourceNode("Shared");
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->GetAttribute("class"), "wxPanel");
    // Objects defined only in a.xrc are loaded too.
    EXPECT_NE(wxXmlResource::Get()->GetResourceNode("OnlyA"), nullptr);
}

TEST_F(LoadResourcesTest, AFolderWithoutLayoutsSucceeds)
{
    TempFolder temp;
    MakeFolder(temp, "editor data");
    ChangeDirectory(temp.GetPath());
    // A data folder with no layouts is still a success.
    EXPECT_TRUE(App().LoadResources());
    EXPECT_EQ(App().GetDataPath(), temp.GetFilePath("editor data") + kSep);
}

} // namespace
