/*
 * Sets up a temporary catalogue tree for the life of one object. The constructor saves
 * XDG_DATA_DIRS and the editor's user data folder, points both into the temporary folder and
 * clears the database list. The destructor undoes this in reverse order. The static helpers make
 * folders, write and read whole files as raw bytes, write a minimal database information file, and
 * flatten a folder tree into a map that a test can compare in one step.
 */
#include "gui/support/CatalogueFolders.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include <wx/filename.h>

#include "catalogue/DatabaseInfo.h"
#include "catalogue/EditorOptions.h"

CatalogueFolders::CatalogueFolders()
{
    // Whether the variable existed is kept apart from its value, so that the destructor can unset
    // it instead of setting it to an empty string.
    if (const char* dirs = std::getenv("XDG_DATA_DIRS"))
    {
        m_hadDataDirs = true;
        m_oldDataDirs = dirs;
    }
    // The shared folder comes first; the system's folders after it keep the
    // toolkit's icon theme in reach.
    const wxString shared = Root() + "shared:/usr/local/share:/usr/share";
    setenv("XDG_DATA_DIRS", shared.utf8_str(), 1);
    MakeFolder(Work());
    m_oldUserDataFolder = EditorOptions::Get().GetUserDataFolder();
    EditorOptions::Get().SetUserDataFolder(User());
    // Starts from an empty database list, so that entries found before the folders moved do not
    // mix with those found under the new ones.
    GetDatabaseInfoList().Clear();
}

CatalogueFolders::~CatalogueFolders()
{
    // Undoes the constructor's steps in reverse: the list is cleared before the user data folder
    // goes back, then the environment variable is restored.
    GetDatabaseInfoList().Clear();
    EditorOptions::Get().SetUserDataFolder(m_oldUserDataFolder);
    if (m_hadDataDirs)
        setenv("XDG_DATA_DIRS", m_oldDataDirs.c_str(), 1);
    else
        unsetenv("XDG_DATA_DIRS");
}

wxString CatalogueFolders::Root() const
{
    // The trailing "/" lets Work, User and the other paths append their names directly.
    return m_temp.GetPath() + "/";
}

bool CatalogueFolders::MakeFolder(const wxString& folder)
{
    std::error_code error;
    // Errors come back through the error code rather than as exceptions; a folder that already
    // exists is not an error.
    std::filesystem::create_directories(std::filesystem::path(folder.utf8_string()), error);
    return !error;
}

bool CatalogueFolders::WriteText(const wxString& file, const std::string& text)
{
    const std::filesystem::path path(file.utf8_string());
    std::error_code error;
    // A failure here is not checked on its own: the stream below then fails to open, and false is
    // returned.
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::binary);
    out << text;
    return bool(out);
}

std::string CatalogueFolders::ReadText(const wxString& file)
{
    std::ifstream in(std::filesystem::path(file.utf8_string()), std::ios::binary);
    // A missing or unreadable file gives an empty string, since the failed stream yields no
    // characters.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::map<std::string, std::string> CatalogueFolders::Contents(const wxString& folder)
{
    namespace fs = std::filesystem;
    // Appending "" adds a trailing separator, so the prefix cut also drops it: for folder "/t/x"
    // the root is "/t/x/", the prefix is 5, and "/t/x/a/b.txt" becomes "a/b.txt".
    const fs::path root = fs::path(folder.utf8_string()) / "";
    const size_t prefix = root.generic_string().size();
    std::map<std::string, std::string> contents;
    std::error_code error;
    // Any error ends the walk and keeps what was gathered so far; a folder that does not exist
    // fails at once and gives an empty map.
    for (auto it = fs::recursive_directory_iterator(root, error); !error && it != fs::end(it); it.increment(error))
    {
        const std::string relative = it->path().generic_string().substr(prefix);
        // Links are tested first because the directory and regular-file tests follow links; a link
        // to a folder is recorded but not walked into.
        if (it->is_symlink(error))
            contents[relative] = "-> " + fs::read_symlink(it->path(), error).string();
        else if (it->is_directory(error))
            contents[relative + "/"];
        else if (!it->is_regular_file(error))
            contents[relative] = "(not a file)";
        else
        {
            // Long files by size and hash, so that a failure shows short.
            const std::string bytes = ReadText(wxString::FromUTF8(it->path().string()));
            // A file of 64 bytes or fewer is stored as its bytes. A 100-byte file becomes "100
            // bytes, hash N", with N from std::hash.
            contents[relative] = bytes.size() <= 64 ? bytes
                                                    : std::to_string(bytes.size()) + " bytes, hash " +
                                                          std::to_string(std::hash<std::string>()(bytes));
        }
    }
    return contents;
}

bool CatalogueFolders::MakeDatabase(const wxString& folder, const wxString& name, const wxString& author)
{
    const wxFileName dir = wxFileName::DirName(folder);
    // The information file is named after the last folder: "/t/db/Mine" gives
    // "/t/db/Mine/Mine.xml". WriteText makes the folder if needed.
    const wxString file = dir.GetFullPath() + dir.GetDirs().Last() + ".xml";
    return WriteText(file, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<properties version=\"1.0\">\n"
                           "  <string id=\"name\" value=\"" +
                               std::string(name.utf8_str()) +
                               "\"/>\n"
                               "  <string id=\"author\" value=\"" +
                               std::string(author.utf8_str()) +
                               "\"/>\n"
                               "</properties>\n");
}
