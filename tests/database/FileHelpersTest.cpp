/*
 * Tests the database layer's file and text helpers. It covers special folder lookup, file-name
 * cleanup, accent folding and caseless comparison, bounded file reads, listing the files of a held
 * folder, and looking at what stands at a path without following links. The text tests build
 * strings from code points with Chars and fold them with Fold. The folder tests run in a fixture
 * whose temporary folder is checked in SetUp and filled through Make and Folder. Pipes are made
 * through PipeWatchdog, and each test that makes one checks Fired at the end to show that no call
 * waited on it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <wx/init.h>

#include "database/DatabaseFolders.h"
#include "database/FileHelpers.h"
#include "database/HeldFolder.h"
#include "support/AllocationProbe.h"
#include "support/PipeWatchdog.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace
{

// Builds a string from Unicode code points, appending each in turn as one character, so a test can
// name letters by number.
wxString Chars(std::initializer_list<unsigned> codes)
{
    wxString text;
    for (unsigned c : codes)
        text += wxUniChar(c);
    return text;
}

// Wraps RemoveAccents, which writes into an output argument, so a folded copy can be used inline
// in an expectation.
wxString Fold(const wxString& text)
{
    wxString folded;
    RemoveAccents(text, folded);
    return folded;
}

// Decodes the path's native byte string as UTF-8, the same way the helpers expect names to travel,
// as PathsTravelAsUtf8 checks.
wxString ToWx(const fs::path& path)
{
    return wxString::FromUTF8(path.string());
}

// Gives each test its own temporary folder; m_root holds its path, and every entry a test makes
// lies under it.
class FileHelpersFolder : public ::testing::Test
{
protected:
    // Stops the test at once if the temporary folder could not be made, so no later step writes to
    // an empty root.
    void SetUp() override
    {
        ASSERT_TRUE(m_temp.IsOk());
        m_root = m_temp.GetFsPath();
    }

    // Creates any missing parent folders, then writes content byte for byte; the stream is a
    // temporary, so the file is closed and flushed before the full path is returned.
    fs::path Make(const fs::path& relative, const std::string& content)
    {
        const fs::path path = m_root / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    // create_directories does nothing when the folder already exists, so calling it twice for one
    // name is harmless.
    fs::path Folder(const fs::path& relative)
    {
        fs::create_directories(m_root / relative);
        return m_root / relative;
    }

    TempFolder m_temp;
    fs::path m_root;
};

} // namespace

// GetCommonDocumentsFolder takes the first entry of the colon-separated XDG_DATA_DIRS, so
// /opt/share here, and code 46 answers the same.
TEST(FileHelpers, SpecialFolders)
{
    ::setenv("XDG_DATA_DIRS", "/opt/share:/usr/share", 1);
    EXPECT_EQ(GetCommonDocumentsFolder(), "/opt/share");
    EXPECT_EQ(GetSpecialFolderPath(46), "/opt/share");
    ::setenv("XDG_DATA_DIRS", "", 1);
    // An empty XDG_DATA_DIRS is treated like an unset one, both giving /usr/local/share; the
    // variable is unset afterwards so the process is left without it.
    EXPECT_EQ(GetCommonDocumentsFolder(), "/usr/local/share");
    ::unsetenv("XDG_DATA_DIRS");
    EXPECT_EQ(GetCommonDocumentsFolder(), "/usr/local/share");

    {
        // The documents folder is asked for while wxWidgets is initialized, for as long as this
        // scope lasts; code 5 must give the same non-empty folder.
        wxInitializer app;
        ASSERT_TRUE(app.IsOk());
        EXPECT_FALSE(GetMyDocumentsFolder().empty());
        EXPECT_EQ(GetSpecialFolderPath(5), GetMyDocumentsFolder());
    }
    // Codes with no mapping, 0 and 26 among them, give an empty path.
    EXPECT_TRUE(GetSpecialFolderPath(0).empty());
    EXPECT_TRUE(GetSpecialFolderPath(26).empty());
}

TEST(FileHelpers, ReplaceInvalidFileNameChars)
{
    const struct
    {
        wxString in;
        wxString out;
    } cases[] = {
        {"a:b?c", "a_b_c"},
        {"/\\\"*?<>|:", "_________"},
        {"Plain name.txt", "Plain name.txt"},
        {"", ""},
        {Chars({0xC9, ':', 0x4E2D}), Chars({0xC9, '_', 0x4E2D})},
    };
    for (const auto& c : cases)
    {
        wxString text = c.in;
        ReplaceInvalidFileNameChars(text);
        EXPECT_EQ(text, c.out) << c.in;
        // The replacement works in place and character for character, so the length never changes,
        // even for the empty string.
        EXPECT_EQ(text.length(), c.in.length());
    }
}

TEST(FileHelpers, RemoveAccentsFoldsToPlainLetters)
{
    // Both ends of a run, the letters that fold to two, and the odd ones.
    const struct
    {
        unsigned c;
        const char* out;
    } rows[] = {
        {0x00C0, "A"}, {0x00C5, "A"}, {0x00E0, "a"}, {0x00E5, "a"}, {0x00C6, "AE"}, {0x00E6, "ae"}, {0x00DF, "ss"},
        {0x00C7, "C"}, {0x010D, "c"}, {0x00D0, "D"}, {0x00F0, "d"}, {0x00D8, "O"},  {0x0151, "o"},  {0x00DE, "P"},
        {0x00FE, "p"}, {0x0141, "L"}, {0x0142, "l"}, {0x0158, "R"}, {0x0161, "s"},  {0x00DC, "U"},  {0x0171, "u"},
        {0x00DD, "Y"}, {0x00FD, "y"}, {0x0179, "Z"}, {0x017C, "z"},
    };
    // Each single character must fold to exactly the listed text; the code is printed in hex when
    // it does not.
    for (const auto& row : rows)
        EXPECT_EQ(Fold(Chars({row.c})), row.out) << std::hex << row.c;

    // Everything up to U+02FF is either copied as it is or folded to one or
    // two plain letters; plain text and symbols are never touched.
    int changed = 0;
    for (unsigned c = 1; c < 0x300; ++c)
    {
        const wxString folded = Fold(Chars({c}));
        if (folded == Chars({c}))
            continue;
        ++changed;
        // Only code points from U+00C0 up may change, and the two symbols U+00D7 and U+00F7 within
        // that range must be kept.
        EXPECT_GE(c, 0xC0u) << std::hex << c;
        EXPECT_TRUE(c != 0xD7 && c != 0xF7) << std::hex << c;
        ASSERT_GE(folded.length(), 1u) << std::hex << c;
        EXPECT_LE(folded.length(), 2u) << std::hex << c;
        for (wxUniChar letter : folded)
            EXPECT_TRUE((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z')) << std::hex << c;
    }
    // Guards against a RemoveAccents that changes nothing, which would pass the loop above
    // vacuously.
    EXPECT_GT(changed, 0);
}

// Mixed strings fold letter by letter, and U+00DF becomes "ss". U+017B and U+017C fold while
// U+017D and U+017E are kept, U+00FF is kept, and a character above U+FFFF passes through while
// the accented letter after it still folds.
TEST(FileHelpers, RemoveAccentsEdgeCases)
{
    const struct
    {
        wxString in;
        wxString out;
    } cases[] = {
        {Chars({0x141, 0xF3, 'd', 0x17A, ' ', 0xDF}), "Lodz ss"},
        {Chars({0x17D, 0x17E}), Chars({0x17D, 0x17E})},
        {Chars({0x17B, 0x17C}), "Zz"},
        {Chars({0xD7, 0xF7, 0xFF}), Chars({0xD7, 0xF7, 0xFF})},
        {Chars({0xC6, 'r', 0xF8}), "AEro"},
        {Chars({0x1F600, 0xE9}), Chars({0x1F600, 'e'})},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Fold(c.in), c.out) << c.in;

    // Input and output may be the same string; folding in place must still give the whole folded
    // text.
    wxString same = Chars({0xC9, 't', 0xE9});
    RemoveAccents(same, same);
    EXPECT_EQ(same, "Ete");
}

// With exact false only the text is folded before a case-sensitive substring search, so the
// pattern must already be plain: "J" followed by U+00F3 is found only when exact. An empty pattern
// is found in any text, the empty text included.
TEST(FileHelpers, ContainsText)
{
    const wxString accented = Chars({'J', 0xF3, 'z', 'e', 'f', ' ', 0x141, 'o', 'd', 'z'});
    const struct
    {
        wxString text;
        wxString pattern;
        bool exact;
        bool found;
    } cases[] = {
        {accented, "Jozef", false, true},
        {accented, "Jozef", true, false},
        {accented, Chars({'J', 0xF3}), true, true},
        {accented, Chars({'J', 0xF3}), false, false}, // only the text is folded
        {accented, "Lodz", false, true},
        {accented, "lodz", false, false}, // case-sensitive
        {accented, "", true, true},
        {accented, "", false, true},
        {"", "", false, true},
        {"", "a", false, false},
        {Chars({0xDF}), "ss", false, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ContainsText(c.text, c.pattern, c.exact), c.found)
            << c.text << " / " << c.pattern << " exact " << c.exact;
}

// ContainsLowerCaseText is checked against its definition over every pair of text and pattern:
// lower the text, fold it, and search for the pattern as given. A pattern with capitals is not
// lowered, so "Smith" misses "SMITH, John".
TEST(FileHelpers, ContainsLowerCaseTextIsContainsTextOfTheLoweredText)
{
    const wxString texts[] = {Chars({'J', 0xF3, 'z', 'e', 'f', ' ', 0x141, 'o', 'd', 'z'}),
                              Chars({0xC6, 'R', 'O', ' ', 0xDF, 0xC9}), "SMITH, John", ""};
    const wxString patterns[] = {"jozef", "lodz", "Lodz", "aero", "ss", "ae", "e", "smith, john", "n", ""};
    for (const wxString& text : texts)
        for (const wxString& pattern : patterns)
            EXPECT_EQ(ContainsLowerCaseText(text, pattern), ContainsText(LowerCase(text), pattern, false))
                << text << " / " << pattern;
    EXPECT_TRUE(ContainsLowerCaseText("SMITH, John", "smith, j"));
    EXPECT_FALSE(ContainsLowerCaseText("SMITH, John", "Smith"));
}

// Each byte becomes the character of the same value, so the bytes 0xE9 and 0x80 become U+00E9 and
// U+0080 and are not decoded as UTF-8.
TEST(FileHelpers, AssignFromAscii)
{
    wxString text = "old";
    EXPECT_TRUE(AssignFromAscii(text, "Data Editor 1.0"));
    EXPECT_EQ(text, "Data Editor 1.0");

    EXPECT_TRUE(AssignFromAscii(text, "caf\xE9\x80"));
    EXPECT_EQ(text, Chars({'c', 'a', 'f', 0xE9, 0x80}));

    // An empty string and a null pointer both empty the target, which held "old" before, and both
    // still return true.
    EXPECT_TRUE(AssignFromAscii(text, ""));
    EXPECT_TRUE(text.empty());
    text = "old";
    EXPECT_TRUE(AssignFromAscii(text, nullptr));
    EXPECT_TRUE(text.empty());
}

TEST(FileHelpers, LowerCaseAndCompareNoCase)
{
    // Capitals of ASCII, Latin-1 and Latin Extended-A become small letters, including U+0178 to
    // U+00FF. U+00D7, U+00DF, U+017F and U+0391 stay as they are.
    EXPECT_EQ(LowerCase(Chars({'A', 'z', 0xC0, 0xD7, 0xDE, 0xDF, 0x100, 0x139, 0x178, 0x17D, 0x17F, 0x391})),
              Chars({'a', 'z', 0xE0, 0xD7, 0xFE, 0xDF, 0x101, 0x13A, 0xFF, 0x17E, 0x17F, 0x391}));

    const struct
    {
        wxString a;
        wxString b;
        int result;
    } cases[] = {
        {"abc", "ABC", 0},
        {"b", "Abc", 1},
        {"Ab", "abc", -1},
        {"", "", 0},
        {"", "a", -1},
        {Chars({0x17D}), Chars({0x17E}), 0},
        // UTF-16 unit order: a surrogate pair sorts before U+FFFD.
        {Chars({0x1F600}), Chars({0xFFFD}), -1},
    };
    // CompareNoCase returns -1, 0 or 1 and is run both ways round, so swapping the arguments must
    // negate the result; U+017D and U+017E compare equal because only case separates them.
    for (const auto& c : cases)
    {
        EXPECT_EQ(CompareNoCase(c.a, c.b), c.result) << c.a << " / " << c.b;
        EXPECT_EQ(CompareNoCase(c.b, c.a), -c.result) << c.b << " / " << c.a;
    }
}

// For every pair, each text with itself included, comparing the two sort keys as UTF-16 strings
// must give the sign that CompareNoCase gives on the accent-folded texts. The keys therefore order
// texts exactly as folding followed by caseless comparison would.
TEST(FileHelpers, FoldedSortKeysOrderAsFoldedCaselessTexts)
{
    const wxString texts[] = {"abc",
                              "ABC",
                              "b",
                              Chars({0xC9, 'c', 'o', 'l', 'e'}),
                              "ecole",
                              Chars({0xDF}),
                              "ss",
                              "st",
                              "",
                              Chars({0x17D}),
                              Chars({0x1F600}),
                              Chars({0xFFFD}),
                              Chars({0x130}),
                              Chars({0xC6, 'x'}),
                              "aex",
                              Chars({0xE0, 0x391})};
    for (const wxString& a : texts)
        for (const wxString& b : texts)
        {
            wxString foldedA, foldedB;
            RemoveAccents(a, foldedA);
            RemoveAccents(b, foldedB);
            std::u16string keyA, keyB;
            FoldedSortKey(a, keyA);
            FoldedSortKey(b, keyB);
            const int byKey = keyA.compare(keyB);
            // std::u16string::compare may return any negative or positive number, so the result is
            // reduced to -1, 0 or 1 before comparing.
            EXPECT_EQ(byKey < 0 ? -1 : (byKey > 0 ? 1 : 0), CompareNoCase(foldedA, foldedB)) << a << " / " << b;
        }
}

// Only a regular file or a link to one is read; a pipe that nothing writes
// to is never waited on.
TEST_F(FileHelpersFolder, ReadRegularFileReadsOnlyAFileOrALinkToOne)
{
    const fs::path file = Make("file.xml", "text");
    const fs::path empty = Make("empty.xml", "");
    Folder("folder.xml");
    fs::create_symlink(file, m_root / "link.xml");
    fs::create_symlink(m_root / "missing.xml", m_root / "dangling.xml");
    fs::create_symlink("/dev/null", m_root / "device.xml");
    // The pipe gets no writer; a read that opened it and waited would set Fired, which is checked
    // at the end.
    const PipeWatchdog pipe((m_root / "pipe.xml").string());
    ASSERT_TRUE(pipe.IsOk());
    fs::create_symlink(m_root / "pipe.xml", m_root / "to-pipe.xml");
    struct Case
    {
        const char* name;
        bool read;
        const char* text;
    };
    const Case cases[] = {
        {"file.xml", true, "text"}, {"empty.xml", true, ""},     {"link.xml", true, "text"},
        {"folder.xml", false, ""},  {"dangling.xml", false, ""}, {"device.xml", false, ""},
        {"pipe.xml", false, ""},    {"to-pipe.xml", false, ""},  {"missing.xml", false, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // bytes starts non-empty, so each case also shows that a refused read clears the output
        // and a successful one replaces it.
        std::string bytes = "before";
        // The limit of 1 << 20 bytes is far above every file here, so only the kind of entry
        // decides the result.
        EXPECT_EQ(ReadRegularFile(ToWx(m_root / c.name), bytes, 1 << 20), c.read);
        EXPECT_EQ(bytes, c.text);
    }
    EXPECT_FALSE(pipe.Fired()) << "a read waited on the pipe";
}

// The files of a database in a held sub-folder, the one list the load,
// the save and Delete go by: names matched in any case, at every depth
// down to the limit, a link to a file listed, a link to a folder, a pipe
// and a link to nothing never; a folder deeper than the limit is named as
// unread and the walk goes on past it.
TEST_F(FileHelpersFolder, ListDatabaseFilesFindsTheFilesOfASubFolderAtEveryDepth)
{
    const fs::path source = Folder("src");
    Make("src/one.edt", "1");
    Make("src/TWO.EDT", "2");
    Make("src/other.ddt", "x");
    Make("src/edt", "not matching");
    Make("src/sub/three.edt", "3");
    Make("src/sub/deep/four.edt", "4");
    Make("src/sub/skip.txt", "x");
    Folder("src/folder.edt");
    const fs::path outside = Make("outside/five.edt", "5");
    fs::create_symlink(outside, source / "link.edt");
    fs::create_symlink(outside.parent_path(), source / "away");
    fs::create_symlink(m_root / "gone.edt", source / "dangling.edt");
    const PipeWatchdog pipe((source / "pipe.edt").string());
    ASSERT_TRUE(pipe.IsOk());
    // Folders down to the limit, and one below it.
    fs::path deepest;
    std::vector<std::string> deepFolders;
    // Builds the relative path 1/2/…/N for N = kMaxDatabaseFileDepth and records each prefix,
    // because every one of them is expected back as a listed folder.
    for (size_t level = 1; level <= kMaxDatabaseFileDepth; ++level)
    {
        deepest /= std::to_string(level);
        deepFolders.push_back(deepest.generic_string());
    }
    Make("src" / deepest / "at-the-limit.edt", "16");
    // The folder named 17 sits one level below the deepest allowed folder, so its file must not be
    // listed.
    Make("src" / deepest / "17" / "below.edt", "17");
    const HeldFolder held(source, false);
    ASSERT_TRUE(held.IsOpen());

    // Files matching either pattern are listed in any letter case, but the file named plain "edt",
    // which has no extension, is not.
    const DatabaseFiles found = ListDatabaseFiles(held, {"edt", {"*.edt", "*.ddt"}});
    std::vector<std::string> files;
    for (const fs::path& file : found.files)
        files.push_back(file.generic_string());
    // Files come back relative to the held folder in plain byte order, which puts the digit
    // folders first and capitals before small letters. The file link is listed under its own name;
    // the folder link, the dangling link and the pipe are not listed.
    EXPECT_EQ(files, (std::vector<std::string>{(deepest / "at-the-limit.edt").generic_string(), "TWO.EDT", "link.edt",
                                               "one.edt", "other.ddt", "sub/deep/four.edt", "sub/three.edt"}));
    // Folders start with the empty path for the held folder itself and follow in the same order;
    // folder.edt is a folder even though its name matches a pattern.
    std::vector<std::string> folders = {""};
    folders.insert(folders.end(), deepFolders.begin(), deepFolders.end());
    folders.insert(folders.end(), {"folder.edt", "sub", "sub/deep"});
    ASSERT_EQ(found.folders.size(), folders.size());
    for (size_t i = 0; i < folders.size(); ++i)
    {
        EXPECT_EQ(found.folders[i].path.generic_string(), folders[i]);
        // Each folder's identity must equal what GetFolderIdentity gives for its path now.
        EXPECT_EQ(found.folders[i].identity, GetFolderIdentity(source / found.folders[i].path));
    }
    // Only the over-deep folder is unread; kNestedTooDeeply has its own text from SystemErrorText,
    // and folders listed after it show that the walk went on.
    ASSERT_EQ(found.unread.size(), 1u);
    EXPECT_EQ(found.unread[0].path, deepest / "17");
    EXPECT_EQ(found.unread[0].error, kNestedTooDeeply);
    EXPECT_EQ(SystemErrorText(found.unread[0].error), "Folders nested too deeply");
    EXPECT_FALSE(pipe.Fired());

    // An empty folder gives no files and no errors, while a HeldFolder that was never opened gives
    // one unread entry with EBADF rather than an empty list.
    const DatabaseFiles none = ListDatabaseFiles(HeldFolder(Folder("empty"), false), {"lnc", {"*.lnc"}});
    EXPECT_TRUE(none.files.empty());
    EXPECT_TRUE(none.unread.empty());
    const DatabaseFiles closed = ListDatabaseFiles(HeldFolder(), {"lnc", {"*.lnc"}});
    ASSERT_EQ(closed.unread.size(), 1u);
    EXPECT_EQ(closed.unread[0].error, EBADF);
}

// What stands at a path, never following a link: every kind a save may
// meet, looked at alike through every caller.
TEST_F(FileHelpersFolder, LookAtEntrySeesTheEntryItself)
{
    using Kind = FileSystemEntry::Kind;
    const fs::path file = Make("file.dat", "x");
    const fs::path locked = Make("locked.dat", "x");
    // Mode 0444 removes write permission for everyone, so the file must read as read-only.
    fs::permissions(locked, static_cast<fs::perms>(0444));
    Folder("empty");
    Make("full/inside.txt", "x");
    fs::create_directory_symlink(m_root / "full", m_root / "to-folder");
    fs::create_symlink(locked, m_root / "to-locked");
    fs::create_symlink(m_root / "gone", m_root / "dangling");
    // A link that points to itself must still be reported as a link, never followed round the
    // loop.
    fs::create_symlink(m_root / "loop", m_root / "loop");
    const PipeWatchdog pipe((m_root / "pipe").string());
    ASSERT_TRUE(pipe.IsOk());
    struct Case
    {
        const char* name;
        Kind kind;
        bool readOnly;
        bool empty;
    };
    // A path through a regular file counts as Missing. Links of every kind, dangling and looping
    // ones included, report Link with readOnly false even when the target is read-only, and empty
    // is set only for a folder with no entries.
    const Case cases[] = {
        {"missing", Kind::Missing, false, false}, {"file.dat/below", Kind::Missing, false, false},
        {"file.dat", Kind::File, false, false},   {"locked.dat", Kind::File, true, false},
        {"empty", Kind::Folder, false, true},     {"full", Kind::Folder, false, false},
        {"to-folder", Kind::Link, false, false},  {"to-locked", Kind::Link, false, false},
        {"dangling", Kind::Link, false, false},   {"loop", Kind::Link, false, false},
        {"pipe", Kind::Other, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The fs::path and wxString overloads must agree on every field.
        for (const FileSystemEntry& entry : {LookAtEntry(m_root / c.name), LookAtEntry(ToWx(m_root / c.name))})
        {
            EXPECT_EQ(entry.kind, c.kind);
            EXPECT_EQ(entry.readOnly, c.readOnly);
            EXPECT_EQ(entry.empty, c.empty);
            EXPECT_EQ(entry.Exists(), c.kind != Kind::Missing);
            EXPECT_EQ(entry.IsRealFolder(), c.kind == Kind::Folder);
        }
    }
    // A device reads as Other, the same as a pipe.
    EXPECT_EQ(LookAtEntry(fs::path("/dev/null")).kind, Kind::Other);
    EXPECT_FALSE(pipe.Fired());
}

// What writing a name below a held folder would replace: a sub-folder on
// the way that is no real folder is replaced itself, never passed through.
TEST_F(FileHelpersFolder, LookAtEntryInsideStopsAtTheFirstEntryThatIsNoRealFolder)
{
    using Kind = FileSystemEntry::Kind;
    const fs::path outside = m_root / "outside";
    Make("outside/kit.edt", "theirs");
    const fs::path db = Folder("db");
    Make("db/edt/kit.edt", "mine");
    Make("db/lnc", "a file");
    fs::create_directory_symlink(outside, db / "linked");
    struct Case
    {
        const char* name;
        Kind kind;
        const char* replaced;
    };
    // The replaced path stops at the first part that is not a real folder, whether that is the
    // file lnc, the directory link linked or the missing none; only when every folder on the way
    // is real does it reach the full name.
    const Case cases[] = {
        {"edt/kit.edt", Kind::File, "edt/kit.edt"}, {"edt/new.edt", Kind::Missing, "edt/new.edt"},
        {"lnc/x.lnc", Kind::File, "lnc"},           {"linked/kit.edt", Kind::Link, "linked"},
        {"none/x.edt", Kind::Missing, "none"},      {"edt", Kind::Folder, "edt"},
    };
    // The folder held is looked into, even once another stands at its name.
    HeldFolder held;
    ASSERT_TRUE(held.Open(db, false));
    // Once db has been opened, it is moved aside and a link to outside takes its name. Lookups
    // through the descriptor still see the moved folder, so edt/kit.edt remains the File holding
    // "mine".
    fs::rename(db, m_root / "aside");
    fs::create_directory_symlink(outside, db);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        wxString replaced;
        EXPECT_EQ(LookAtEntryInside(held.GetDescriptor(), c.name, &replaced).kind, c.kind);
        EXPECT_EQ(replaced, c.replaced);
    }
}

// ToFsPath encodes the name as UTF-8 bytes and FromFsPath decodes them, so a name with non-ASCII
// letters survives the round trip unchanged.
TEST(FileHelpers, PathsTravelAsUtf8)
{
    const wxString name = wxString::FromUTF8("/tmp/Gr\xc3\xbc\xc3\x9f"
                                             "e \xe2\x82\xac/x.dat");
    EXPECT_EQ(ToFsPath(name).string(), "/tmp/Gr\xc3\xbc\xc3\x9f"
                                       "e \xe2\x82\xac/x.dat");
    EXPECT_EQ(FromFsPath(ToFsPath(name)), name);
}

// A file larger than the limit is not read: its size is checked first, and
// a file whose size says less (one of the system's own, or one grown since)
// is read no further than one byte past the limit.
TEST_F(FileHelpersFolder, ReadRegularFileReadsNoMoreThanTheLimit)
{
    // A file of exactly the limit is read. One byte more is refused and leaves bytes empty, but
    // the same file is read whole once the limit is raised by one.
    const std::string limit(65536, 'a');
    Make("at-limit.xml", limit);
    Make("past-limit.xml", limit + "b");
    std::string bytes;
    EXPECT_TRUE(ReadRegularFile(ToWx(m_root / "at-limit.xml"), bytes, 65536));
    EXPECT_EQ(bytes, limit);
    EXPECT_FALSE(ReadRegularFile(ToWx(m_root / "past-limit.xml"), bytes, 65536));
    EXPECT_TRUE(bytes.empty());
    EXPECT_TRUE(ReadRegularFile(ToWx(m_root / "past-limit.xml"), bytes, 65537));
    EXPECT_EQ(bytes.size(), 65537u);

    // A sparse file of 512 MB: refused at once, nothing large allocated.
    {
        // The stream is closed at the end of this scope, before the file is resized.
        std::ofstream huge(m_root / "huge.xml", std::ios::binary);
    }
    // 512u << 20 is 512 MiB; resize_file extends the file without writing data, so its size alone
    // must lead to the refusal.
    fs::resize_file(m_root / "huge.xml", 512u << 20);
    const auto start = std::chrono::steady_clock::now();
    bool read = true;
    // LargestAllocationDuring reports the largest single allocation made while the lambda ran;
    // keeping it under 1 MiB shows that no buffer was sized from the file.
    const size_t largest =
        LargestAllocationDuring([&] { read = ReadRegularFile(ToWx(m_root / "huge.xml"), bytes, 65536); });
    EXPECT_FALSE(read);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_LT(largest, 1u << 20);

    // The system's own files say they are empty; the read stops past the
    // limit all the same.
    const wxString maps = "/proc/self/maps";
    // file_size reports 0 for this file, so the reader cannot go by size and must count bytes as
    // it reads.
    ASSERT_EQ(fs::file_size(ToFsPath(maps)), 0u);
    // With 16 MiB allowed the file is read whole and holds more than 16 bytes; with 16 allowed the
    // read passes the limit, fails and leaves bytes empty.
    ASSERT_TRUE(ReadRegularFile(maps, bytes, 1 << 24));
    ASSERT_GT(bytes.size(), 16u);
    EXPECT_FALSE(ReadRegularFile(maps, bytes, 16));
    EXPECT_TRUE(bytes.empty());
}
