// A temporary folder tree for the database catalogue: a working folder, a
// user data folder and a shared documents folder, all inside one temporary
// folder; the options and the environment point at them until the object
// goes away.
#pragma once

#include <map>
#include <string>

#include <wx/string.h>

#include "support/TempFolder.h"

class CatalogueFolders
{
public:
    CatalogueFolders();
    ~CatalogueFolders();

    // Paths inside the temporary folder, each with a trailing separator.
    wxString Root() const;
    wxString Work() const { return Root() + "work/"; }
    wxString User() const { return Root() + "user/"; }
    wxString UserDb() const { return User() + "db/"; }
    wxString SharedDb() const { return Root() + "shared/Brackenmoor/Gaffersim 2007/db/"; }

    // Makes the folder (and its parents).
    static bool MakeFolder(const wxString& folder);
    // Writes text as the file, making its folder.
    static bool WriteText(const wxString& file, const std::string& text);
    static std::string ReadText(const wxString& file);
    // Every file and folder below the folder, by path relative to it:
    // folders with a trailing '/', files with their bytes (more than 64 by
    // their size and hash), links with "-> " and their target, pipes and
    // devices as "(not a file)", never opened; empty when the folder is
    // missing.
    static std::map<std::string, std::string> Contents(const wxString& folder);
    // A database folder with an information file naming it.
    static bool MakeDatabase(const wxString& folder, const wxString& name, const wxString& author = "Author");

private:
    TempFolder m_temp;
    wxString m_oldUserDataFolder;
    std::string m_oldDataDirs;
    bool m_hadDataDirs = false;
};
