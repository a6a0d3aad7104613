/*
 * Gives the program its file-system and text helpers. Paths go between wxString and the byte names
 * of the file system, and a byte that is not valid UTF-8 becomes a character at kRawByteBase plus
 * the byte, so every name survives the round trip. Lookups use fstatat and openat relative to an
 * open folder and do not follow links, and regular files are opened and read only after their type
 * is checked again on the descriptor. Accent folding through a lazily built table and LowerChar
 * drive the search, sort-key and case-insensitive comparison functions.
 */
#include "database/FileHelpers.h"
#include "database/HeldFolder.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <limits>
#include <string_view>
#include <system_error>
#include <vector>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/stdpaths.h>
#include <wx/filefn.h>

namespace fs = std::filesystem;

namespace
{

// One folding of RemoveAccents: characters first..last become output.
struct AccentFolding
{
    uint32_t first;
    uint32_t last;
    const char* output;
};

// Every range lies inside kFoldFirst to kFoldLast, and FoldingsFit checks at compile time that no
// output is longer than kMaxFoldedLength.
constexpr AccentFolding kAccentFoldings[] = {
    {0x00C0, 0x00C5, "A"}, {0x0104, 0x0104, "A"}, {0x00C6, 0x00C6, "AE"}, {0x00C7, 0x00C7, "C"}, {0x0106, 0x0106, "C"},
    {0x010C, 0x010C, "C"}, {0x00D0, 0x00D0, "D"}, {0x010E, 0x010E, "D"},  {0x00C8, 0x00CB, "E"}, {0x0118, 0x0118, "E"},
    {0x011A, 0x011A, "E"}, {0x00CC, 0x00CF, "I"}, {0x0141, 0x0141, "L"},  {0x00D1, 0x00D1, "N"}, {0x0143, 0x0143, "N"},
    {0x0147, 0x0147, "N"}, {0x00D2, 0x00D6, "O"}, {0x00D8, 0x00D8, "O"},  {0x0150, 0x0150, "O"}, {0x00DE, 0x00DE, "P"},
    {0x0158, 0x0158, "R"}, {0x015A, 0x015A, "S"}, {0x0160, 0x0160, "S"},  {0x00D9, 0x00DC, "U"}, {0x016E, 0x016E, "U"},
    {0x0170, 0x0170, "U"}, {0x00DD, 0x00DD, "Y"}, {0x0179, 0x0179, "Z"},  {0x017B, 0x017B, "Z"}, {0x00DF, 0x00DF, "ss"},
    {0x00E0, 0x00E5, "a"}, {0x0105, 0x0105, "a"}, {0x00E6, 0x00E6, "ae"}, {0x00E7, 0x00E7, "c"}, {0x0107, 0x0107, "c"},
    {0x010D, 0x010D, "c"}, {0x00F0, 0x00F0, "d"}, {0x010F, 0x010F, "d"},  {0x00E8, 0x00EB, "e"}, {0x0119, 0x0119, "e"},
    {0x011B, 0x011B, "e"}, {0x00EC, 0x00EF, "i"}, {0x0142, 0x0142, "l"},  {0x00F1, 0x00F1, "n"}, {0x0144, 0x0144, "n"},
    {0x0148, 0x0148, "n"}, {0x00F2, 0x00F6, "o"}, {0x00F8, 0x00F8, "o"},  {0x0151, 0x0151, "o"}, {0x00FE, 0x00FE, "p"},
    {0x0159, 0x0159, "r"}, {0x015B, 0x015B, "s"}, {0x0161, 0x0161, "s"},  {0x00F9, 0x00FC, "u"}, {0x016F, 0x016F, "u"},
    {0x0171, 0x0171, "u"}, {0x00FD, 0x00FD, "y"}, {0x017A, 0x017A, "z"},  {0x017C, 0x017C, "z"},
};

constexpr uint32_t kFoldFirst = 0x00C0;
constexpr uint32_t kFoldLast = 0x017F;

// Folding per character of U+00C0..U+017F; null keeps the character.
const char* const* AccentTable()
{
    // Built once, on the first call, as a function-local static. A later range in kAccentFoldings
    // would overwrite an earlier one.
    static const std::vector<const char*> table = [] {
        std::vector<const char*> t(kFoldLast - kFoldFirst + 1, nullptr);
        for (const AccentFolding& f : kAccentFoldings)
            for (uint32_t c = f.first; c <= f.last; ++c)
                t[c - kFoldFirst] = f.output;
        return t;
    }();
    return table.data();
}

// Only characters up to U+017F change. ASCII letters and the second block add 0x20, and the Latin
// Extended-A pairs go to their partner. Example: U+0100 becomes U+0101, U+0101 stays, and U+0139
// becomes U+013A.
uint32_t LowerChar(uint32_t c)
{
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') ? c + 0x20 : c;
    if (c < 0x100)
        return (c >= 0xC0 && c <= 0xDE && c != 0xD7) ? c + 0x20 : c;
    if (c > 0x17F)
        return c;
    // These characters do not follow the pair rule: two are mapped directly and four are kept as
    // they are.
    switch (c)
    {
    case 0x130:
        return 'i';
    case 0x178:
        return 0xFF;
    case 0x131:
    case 0x138:
    case 0x149:
    case 0x17F:
        return c;
    }
    // Latin Extended-A pairs: upper case odd in these two runs, even elsewhere.
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
        return (c & 1) ? c + 1 : c;
    return (c & 1) ? c : c + 1;
}

// Walks a text as UTF-16 units, splitting characters above U+FFFF.
class Utf16Units
{
public:
    explicit Utf16Units(const wxString& text) : m_it(text.begin()), m_end(text.end()) {}

    bool Next(uint32_t& unit)
    {
        // A pending low surrogate from the previous character is returned before the iterator
        // moves on.
        if (m_low)
        {
            unit = m_low;
            m_low = 0;
            return true;
        }
        if (m_it == m_end)
            return false;
        uint32_t c = static_cast<uint32_t>((*m_it).GetValue());
        ++m_it;
        // Example: U+1F600 leaves 0xF600 after subtracting 0x10000, which gives the unit 0xD83D
        // now and 0xDE00 on the next call.
        if (c >= 0x10000 && c <= 0x10FFFF)
        {
            c -= 0x10000;
            unit = 0xD800 + (c >> 10);
            m_low = 0xDC00 + (c & 0x3FF);
        }
        else
            unit = c;
        return true;
    }

private:
    wxString::const_iterator m_it;
    wxString::const_iterator m_end;
    uint32_t m_low = 0;
};

} // namespace

wxString GetSpecialFolderPath(int id)
{
    switch (id)
    {
    case kFolderPersonal:
    {
        // The standard paths come from the application; without one there is
        // no answer.
        wxAppTraits* traits = wxApp::GetTraitsIfExists();
        return traits ? traits->GetStandardPaths().GetDocumentsDir() : wxString();
    }
    case kFolderCommonDocuments:
    {
        // The first non-empty item of the colon-separated list wins. Example:
        // ":/opt/share:/usr/share" gives "/opt/share". Without the variable, or with only empty
        // items, the fixed folder is returned.
        const char* dirs = std::getenv("XDG_DATA_DIRS");
        wxString list = dirs ? wxString::FromUTF8(dirs) : wxString();
        wxString first;
        while (first.empty() && !list.empty())
        {
            first = list.BeforeFirst(':');
            list = list.AfterFirst(':');
        }
        return first.empty() ? wxString("/usr/local/share") : first;
    }
    default:
        return wxString();
    }
}

wxString GetMyDocumentsFolder()
{
    return GetSpecialFolderPath(kFolderPersonal);
}

wxString GetCommonDocumentsFolder()
{
    return GetSpecialFolderPath(kFolderCommonDocuments);
}

namespace
{
// The characters that stand for the bytes of a name that are no text.
constexpr uint32_t kRawByteBase = 0xF700;
constexpr uint32_t kFirstRawByte = 0x80;

// Only bytes 0x80 to 0xFF have such a character, so the range is U+F780 to U+F7FF. Lower bytes are
// always valid UTF-8 and never need one.
bool IsRawByteChar(uint32_t c)
{
    return c >= kRawByteBase + kFirstRawByte && c <= kRawByteBase + 0xFF;
}

// The length of the UTF-8 character at bytes[at] and its value; 0 for a
// byte that begins none (overlong forms, surrogates and values past
// U+10FFFF included).
size_t DecodeUtf8(const std::string& bytes, size_t at, uint32_t& c)
{
    const auto byte = [&bytes](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
    {
        c = lead;
        return 1;
    }
    size_t length = 0;
    uint32_t least = 0;
    // Lead bytes 0xC0 and 0xC1 are left out because they could only begin overlong forms. The
    // least value catches overlong 3- and 4-byte forms, such as E0 80 80, which decodes to 0 and
    // is below 0x800.
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2, least = 0x80, c = lead & 0x1F;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3, least = 0x800, c = lead & 0x0F;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4, least = 0x10000, c = lead & 0x07;
    else
        return 0;
    // A sequence cut short by the end of the bytes counts as no character.
    if (at + length > bytes.size())
        return 0;
    for (size_t i = 1; i < length; ++i)
    {
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (byte(at + i) & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return 0;
    return length;
}

void AppendUtf8(std::string& bytes, uint32_t c)
{
    if (c < 0x80)
        bytes += static_cast<char>(c);
    else if (c < 0x800)
    {
        bytes += static_cast<char>(0xC0 | (c >> 6));
        bytes += static_cast<char>(0x80 | (c & 0x3F));
    }
    else if (c < 0x10000)
    {
        bytes += static_cast<char>(0xE0 | (c >> 12));
        bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (c & 0x3F));
    }
    else
    {
        bytes += static_cast<char>(0xF0 | (c >> 18));
        bytes += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (c & 0x3F));
    }
}
}

// Reverses FromFsPath: each raw-byte character becomes its single byte again, and every other
// character is written as UTF-8.
fs::path ToFsPath(const wxString& path)
{
    std::string bytes;
    bytes.reserve(path.length());
    for (const wxUniChar ch : path)
    {
        const uint32_t c = static_cast<uint32_t>(ch.GetValue());
        if (IsRawByteChar(c))
            bytes += static_cast<char>(c - kRawByteBase);
        else
            AppendUtf8(bytes, c);
    }
    return fs::path(bytes);
}

wxString FromFsPath(const fs::path& path)
{
    const std::string& bytes = path.native();
    wxString text;
    text.reserve(bytes.size());
    for (size_t at = 0; at < bytes.size();)
    {
        uint32_t c = 0;
        const size_t length = DecodeUtf8(bytes, at, c);
        // A valid character that falls in the raw range would come back as a byte, so its bytes
        // are kept raw instead. Example: U+F7FF, stored as EF 9F BF, becomes U+F7EF, U+F79F and
        // U+F7BF.
        if (length > 0 && !IsRawByteChar(c))
        {
            text += wxUniChar(c);
            at += length;
            continue;
        }
        // No text, or text that would read back as bytes: byte by byte.
        text += wxUniChar(kRawByteBase + static_cast<unsigned char>(bytes[at]));
        ++at;
    }
    return text;
}

namespace
{
// Whether the folder holds nothing; a folder that cannot be read counts as
// holding something.
bool IsEmptyFolder(int folder, const char* name)
{
    // O_NOFOLLOW makes a link fail to open, so a link is not counted as empty.
    const int fd = ::openat(folder, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    std::vector<FolderEntry> entries;
    const bool empty = fd >= 0 && ListFolder(fd, entries, 1) && entries.empty();
    if (fd >= 0)
        ::close(fd);
    return empty;
}
}

// An empty name uses AT_EMPTY_PATH, which looks at the folder descriptor itself. readOnly is set
// only for regular files, and only from the owner's write bit.
FileSystemEntry LookAt(int folder, const std::string& name, bool followLink)
{
    using Kind = FileSystemEntry::Kind;
    FileSystemEntry entry;
    struct stat st;
    const int flags = (followLink ? 0 : AT_SYMLINK_NOFOLLOW) | (name.empty() ? AT_EMPTY_PATH : 0);
    if (::fstatat(folder, name.c_str(), &st, flags) != 0)
    {
        entry.error = errno;
        // ENOENT and ENOTDIR mean nothing is there. Any other error gives Other and keeps its
        // errno.
        entry.kind = entry.error == ENOENT || entry.error == ENOTDIR ? Kind::Missing : Kind::Other;
        return entry;
    }
    entry.identity = IdentityOf(st);
    entry.owner = st.st_uid;
    if (S_ISLNK(st.st_mode))
        entry.kind = Kind::Link;
    else if (S_ISDIR(st.st_mode))
        entry.kind = Kind::Folder;
    else if (S_ISREG(st.st_mode))
    {
        entry.kind = Kind::File;
        entry.readOnly = (st.st_mode & S_IWUSR) == 0;
    }
    else
        entry.kind = Kind::Other;
    return entry;
}

FileSystemEntry LookAtEntryAt(int folder, const std::string& name)
{
    // An empty name yields a default entry without calling fstatat.
    if (name.empty())
        return FileSystemEntry();
    FileSystemEntry entry = LookAt(folder, name);
    if (entry.IsRealFolder())
        entry.empty = IsEmptyFolder(folder, name.c_str());
    return entry;
}

FileSystemEntry LookAtEntry(const fs::path& path)
{
    return LookAtEntryAt(AT_FDCWD, path.string());
}

FileSystemEntry LookAtEntry(const wxString& path)
{
    return LookAtEntry(ToFsPath(path));
}

FileSystemEntry LookAtEntryInside(int folder, const wxString& name, wxString* replaced)
{
    // relative_path drops any root, so even an absolute name is walked inside the given folder.
    const fs::path parts = ToFsPath(name).relative_path();
    fs::path relative;
    FileSystemEntry entry;
    int at = folder;
    int own = -1;
    // Walks one part at a time and stops at the first part that is not a real folder, or at the
    // last part. Example: for "a/b/c" where b is a file, the entry of b is returned and replaced
    // gets "a/b".
    for (auto part = parts.begin(); part != parts.end(); ++part)
    {
        relative /= *part;
        entry = LookAtEntryAt(at, part->string());
        if (!entry.IsRealFolder() || std::next(part) == parts.end())
            break;
        // The next part lies below this real folder, opened without
        // following a link.
        const int next = ::openat(at, part->c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        // Only descriptors opened here are closed. The caller's folder is never closed.
        if (own >= 0)
            ::close(own);
        own = at = next;
        // The failed open is reported as Other, even though the lookup just before it found a real
        // folder.
        if (next < 0)
        {
            entry = FileSystemEntry();
            entry.kind = FileSystemEntry::Kind::Other;
            break;
        }
    }
    if (own >= 0)
        ::close(own);
    if (replaced)
        *replaced = FromFsPath(relative.generic_string());
    return entry;
}

// The type is checked once by path and again on the open descriptor, so a file that was swapped
// for something else between the two steps is refused.
int OpenRegularFile(const wxString& path)
{
    const fs::path file = ToFsPath(path);
    if (LookAt(AT_FDCWD, file.string(), true).kind != FileSystemEntry::Kind::File)
        return -1;
    struct stat st;
    // Without waiting, should a pipe have taken the file's place since.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
    {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool ReadRegularFile(const wxString& path, std::string& bytes, size_t limit)
{
    bytes.clear();
    const int fd = OpenRegularFile(path);
    if (fd < 0)
        return false;
    struct stat st;
    // A size above the limit fails before any read.
    bool ok = ::fstat(fd, &st) == 0 && st.st_size >= 0 && static_cast<uintmax_t>(st.st_size) <= limit;
    char buffer[65536];
    // One byte past the limit is asked for, to know that the file (grown
    // since) is larger.
    while (ok)
    {
        const size_t left = limit - bytes.size();
        // Example: with a limit of 10 and nothing read yet, 11 bytes are asked for. Getting all 11
        // makes ok false, and the bytes are cleared.
        const size_t wanted = left < sizeof buffer ? left + 1 : sizeof buffer;
        const ssize_t got = ::read(fd, buffer, wanted);
        // A read interrupted by a signal is retried.
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
        {
            ok = got == 0;
            break;
        }
        bytes.append(buffer, static_cast<size_t>(got));
        ok = bytes.size() <= limit;
    }
    ::close(fd);
    if (!ok)
        bytes.clear();
    return ok;
}

void ReplaceInvalidFileNameChars(wxString& text)
{
    static const wxString invalid = ":/\\\"*?<>|";
    for (wxString::iterator it = text.begin(); it != text.end(); ++it)
    {
        // Each character found in the invalid set becomes an underscore; the length of the text
        // stays the same.
        if (invalid.find(*it) != wxString::npos)
            *it = '_';
    }
}

namespace
{
// Calls emit with each character of the accent folding of c.
template <class Emit>
void FoldChar(uint32_t c, const char* const* table, Emit& emit)
{
    // Characters outside the table's range, and those the table has no entry for, are emitted
    // unchanged.
    const char* output = (c >= kFoldFirst && c <= kFoldLast) ? table[c - kFoldFirst] : nullptr;
    if (!output)
        emit(c);
    else
        for (const char* p = output; *p; ++p)
            emit(static_cast<unsigned char>(*p));
}

// Calls emit with each character of the accent-folded text.
template <class Emit>
void ForEachFolded(const wxString& text, Emit emit)
{
    const char* const* table = AccentTable();
    for (wxUniChar ch : text)
        FoldChar(static_cast<uint32_t>(ch.GetValue()), table, emit);
}

// Longest output of one folding.
constexpr size_t kMaxFoldedLength = 2;

constexpr bool FoldingsFit()
{
    for (const AccentFolding& folding : kAccentFoldings)
    {
        size_t length = 0;
        while (folding.output[length])
            ++length;
        if (length > kMaxFoldedLength)
            return false;
    }
    return true;
}
static_assert(FoldingsFit(), "a folding is longer than kMaxFoldedLength");
}

void RemoveAccents(const wxString& source, wxString& target)
{
    wxString folded;
    folded.reserve(source.length());
    ForEachFolded(source, [&folded](uint32_t c) { folded += wxUniChar(c); });
    target = std::move(folded);
}

void FoldedSortKey(const wxString& text, std::u16string& key)
{
    key.clear();
    key.reserve(text.length());
    // Folding comes first, then the split into UTF-16 units, then lowering of each unit. Surrogate
    // units lie above U+017F, so LowerChar leaves them as they are.
    auto add = [&key](uint32_t unit) { key.push_back(static_cast<char16_t>(LowerChar(unit))); };
    ForEachFolded(text, [&add](uint32_t c) {
        if (c >= 0x10000 && c <= 0x10FFFF)
        {
            add(0xD800 + ((c - 0x10000) >> 10));
            add(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
        else
            add(c);
    });
}

namespace
{
// Whether pattern occurs in the folded text, each character lowered first
// when lower is set.
bool ContainsFolded(const wxString& text, const wxString& pattern, bool lower)
{
    // Folded on the stack while it fits (names do), else on the heap.
    wchar_t local[256];
    std::vector<wchar_t> heap;
    wchar_t* folded = local;
    // The worst case is kMaxFoldedLength characters for each input character. Example: a
    // 200-character text may need 400 slots, more than the 256 on the stack, so it is built on the
    // heap.
    if (text.length() * kMaxFoldedLength > sizeof(local) / sizeof(local[0]))
    {
        heap.resize(text.length() * kMaxFoldedLength);
        folded = heap.data();
    }
    size_t length = 0;
    auto emit = [&](uint32_t c) { folded[length++] = static_cast<wchar_t>(c); };
    const char* const* table = AccentTable();
    for (wxUniChar ch : text)
    {
        const uint32_t c = static_cast<uint32_t>(ch.GetValue());
        // Each character is lowered before folding. The pattern is searched for exactly as given,
        // neither folded nor lowered.
        FoldChar(lower ? LowerChar(c) : c, table, emit);
    }
    const std::wstring_view haystack(folded, length);
    return haystack.find(std::wstring_view(pattern.wc_str(), pattern.length())) != std::wstring_view::npos;
}
}

bool ContainsText(const wxString& text, const wxString& pattern, bool exact)
{
    // An exact search compares the raw text and skips folding.
    if (exact)
        return text.find(pattern) != wxString::npos;
    return ContainsFolded(text, pattern, false);
}

bool ContainsLowerCaseText(const wxString& text, const wxString& pattern)
{
    return ContainsFolded(text, pattern, true);
}

// Each byte becomes the character of the same value, with no UTF-8 decoding. A null pointer leaves
// the target empty, and the result is true in every case.
bool AssignFromAscii(wxString& target, const char* bytes)
{
    target.clear();
    if (!bytes)
        return true;
    for (const char* p = bytes; *p; ++p)
        target += wxUniChar(static_cast<unsigned int>(static_cast<unsigned char>(*p)));
    return true;
}

wxString LowerCase(const wxString& text)
{
    wxString lower;
    lower.reserve(text.length());
    for (wxUniChar ch : text)
        lower += wxUniChar(static_cast<unsigned int>(LowerChar(static_cast<uint32_t>(ch.GetValue()))));
    return lower;
}

// Compares lowered UTF-16 units one by one, so a character above U+FFFF orders by its surrogates.
// When one text is a prefix of the other, the shorter one sorts first.
int CompareNoCase(const wxString& a, const wxString& b)
{
    Utf16Units ua(a);
    Utf16Units ub(b);
    for (;;)
    {
        uint32_t ca = 0;
        uint32_t cb = 0;
        const bool hasA = ua.Next(ca);
        const bool hasB = ub.Next(cb);
        if (!hasA || !hasB)
            return hasA ? 1 : (hasB ? -1 : 0);
        ca = LowerChar(ca);
        cb = LowerChar(cb);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
}
