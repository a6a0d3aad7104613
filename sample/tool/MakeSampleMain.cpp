// gs_make_sample: writes a sample database and its information file into a
// folder, ready for the editor's catalogue; --rich gives the persons the
// optional parts of a real database, --dense also every part a real
// database fills everywhere, --extremes fills the fields the pages
// show with the extremes of their stored types.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/log.h>

#include "catalogue/DatabaseInfo.h"
#include "sample/SampleDatabase.h"

namespace
{
// Exit status of the tool: 0 when the sample and its information file were written, 1 when any
// step on the way failed, 2 when the command line was wrong.
enum Exit
{
    kExitDone = 0,
    kExitFailed = 1,
    kExitUsage = 2,
};

int Usage()
{
    std::fprintf(stderr, "usage: gs_make_sample [--rich] [--dense] [--extremes] FOLDER [PERSONS]\n");
    return kExitUsage;
}
}

int main(int argc, char** argv)
{
    SampleOptions options;
    // Options come first. Each leading argument that starts with a dash is consumed by shifting
    // argv, so after the loop argv[1] is the folder. An unknown option ends the run with usage.
    for (; argc >= 2 && argv[1][0] == '-'; --argc, ++argv)
    {
        const std::string option = argv[1];
        if (option == "--rich")
            options.rich = true;
        else if (option == "--dense")
            options.dense = true;
        else if (option == "--extremes")
            options.extremes = true;
        else
            return Usage();
    }
    // After the options, a folder and at most a person count remain. A folder that starts with a
    // dash is refused, so an option written after the folder also gives usage.
    if (argc < 2 || argc > 3 || argv[1][0] == '-')
        return Usage();
    // The tool's own default of 2000 persons replaces the 1000 of SampleOptions.
    options.persons = 2000;
    if (argc == 3)
    {
        char* end = nullptr;
        const long persons = std::strtol(argv[2], &end, 10);
        // strtol must consume the whole text: an empty argument or "12x" gives usage. The count
        // must lie in 0 to 1000000, so the cast below always fits int32_t.
        if (!*argv[2] || *end || persons < 0 || persons > 1000000)
            return Usage();
        options.persons = static_cast<int32_t>(persons);
    }
    wxInitializer initializer;
    if (!initializer.IsOk())
    {
        std::fprintf(stderr, "wxWidgets could not be initialised\n");
        return kExitFailed;
    }
    // Toolkit log messages are silenced for the rest of main; failures reach the user only through
    // the tool's own messages.
    wxLogNull noLog;
    const wxFileName folder = wxFileName::DirName(wxString::FromUTF8(argv[1]));
    if (!folder.DirExists() && !folder.Mkdir(wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
    {
        std::fprintf(stderr, "cannot make the folder %s\n", argv[1]);
        return kExitFailed;
    }
    if (!WriteSampleDatabase(folder, options))
    {
        std::fprintf(stderr, "The sample database failed to Save\n");
        return kExitFailed;
    }
    DatabaseInfo info;
    info.SetPath(folder.GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR));
    // The database is named after the last folder component, or "Sample" when the path has none.
    info.SetName(folder.GetDirCount() > 0 ? folder.GetDirs().Last() : wxString("Sample"));
    info.SetAuthor("gs_make_sample");
    info.SetDescription("A generated sample database.\nEvery record kind, made up names.");
    info.SetVersion("1.0");
    if (!SaveDatabaseInfo(&info))
    {
        std::fprintf(stderr, "cannot write the information file of %s\n", argv[1]);
        return kExitFailed;
    }
    // Dense wins over rich in the label. The extreme mark is added on its own, as in "dense
    // extreme sample of 2000 persons".
    std::printf("%s%ssample of %d persons written to %s\n",
                options.dense  ? "dense "
                : options.rich ? "rich "
                               : "",
                options.extremes ? "extreme " : "", options.persons, argv[1]);
    return kExitDone;
}
