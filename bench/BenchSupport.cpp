/*
 * Linux helpers for the bench subcommands: process CPU time, peak and current resident memory,
 * parsing of --name value options, temporary work folders, whole-file reads, byte-for-byte
 * comparison of files, and one line of key=value figures. Each helper that can fail reports the
 * failure as 0, an empty string or false. RemoveFolder ignores errors.
 */
#include "BenchSupport.h"

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <ctime>
#include <sys/resource.h>
#include <sys/stat.h>

#include <fcntl.h>
#include <unistd.h>

double ProcessCpuSeconds()
{
    timespec now{};
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now) != 0)
        return 0;
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

uint64_t PeakResidentBytes()
{
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0)
        return 0;
    // On Linux ru_maxrss is in kilobytes; for example 204800 gives 209715200 bytes.
    return static_cast<uint64_t>(usage.ru_maxrss) * 1024;
}

uint64_t ResidentBytes()
{
    std::FILE* file = std::fopen("/proc/self/statm", "r");
    if (!file)
        return 0;
    unsigned long long size = 0, resident = 0;
    const bool read = std::fscanf(file, "%llu %llu", &size, &resident) == 2;
    std::fclose(file);
    // The second field of statm counts resident pages; for example 1000 pages of 4096 bytes give
    // 4096000 bytes.
    return read ? resident * static_cast<uint64_t>(sysconf(_SC_PAGESIZE)) : 0;
}

bool BenchOptions::Parse(const BenchArgs& args, const std::vector<std::string>& allowed)
{
    for (size_t i = 0; i < args.size(); ++i)
    {
        const std::string& arg = args[i];
        bool known = false;
        for (const std::string& name : allowed)
            known = known || arg == "--" + name;
        if (!known)
        {
            m_error = "unknown argument: " + arg;
            return false;
        }
        // Every option takes a value, so an option given last, or a bare flag, fails.
        if (i + 1 >= args.size())
        {
            m_error = "missing value for " + arg;
            return false;
        }
        // Names are stored without their dashes. Repeats are all kept, and Get returns the first:
        // "--mb 5 --mb 7" gives "5".
        m_values.emplace_back(arg.substr(2), args[i + 1]);
        ++i;
    }
    return true;
}

std::string BenchOptions::Get(const std::string& name, const std::string& fallback) const
{
    for (const auto& value : m_values)
        if (value.first == name)
            return value.second;
    return fallback;
}

double BenchOptions::GetNumber(const std::string& name, double fallback) const
{
    const std::string text = Get(name, std::string());
    if (text.empty())
        return fallback;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The whole text must parse: "12" gives 12, while "12x" or an empty value gives the fallback.
    return end && *end == '\0' ? value : fallback;
}

std::string MakeWorkFolder(const std::string& base, const std::string& stem)
{
    std::error_code error;
    const std::filesystem::path root =
        base.empty() ? std::filesystem::temp_directory_path(error) : std::filesystem::path(base);
    // Only the lookup of the temporary folder is checked; if create_directories fails, mkdtemp
    // fails below.
    if (error)
        return std::string();
    std::filesystem::create_directories(root, error);
    // mkdtemp replaces the six X characters in place, so the string's own buffer receives the
    // unique name.
    std::string pattern = (root / (stem + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
        return std::string();
    return pattern;
}

void RemoveFolder(const std::string& path)
{
    std::error_code error;
    std::filesystem::remove_all(path, error);
}

uint64_t ReadWholeFile(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0)
        return 0;
    uint64_t total = 0;
    struct stat info
    {};
    // A failed fstat, an empty file or a failed allocation reads nothing and gives 0.
    if (fstat(fd, &info) == 0 && info.st_size > 0)
    {
        const size_t size = static_cast<size_t>(info.st_size);
        std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[size]);
        while (block && total < size)
        {
            // Short reads resume at the offset reached; an error or an early end stops with the
            // bytes counted so far.
            const ssize_t got = read(fd, block.get() + total, size - total);
            if (got <= 0)
                break;
            total += static_cast<uint64_t>(got);
        }
    }
    close(fd);
    return total;
}

bool SameFileContents(const std::string& a, const std::string& b)
{
    std::ifstream fa(a, std::ios::binary);
    std::ifstream fb(b, std::ios::binary);
    if (!fa || !fb)
        return false;
    // The files are compared in chunks of 1 MiB.
    std::vector<char> ba(1 << 20), bb(1 << 20);
    for (;;)
    {
        fa.read(ba.data(), static_cast<std::streamsize>(ba.size()));
        fb.read(bb.data(), static_cast<std::streamsize>(bb.size()));
        // Different counts from the same chunk mean the files differ in length.
        if (fa.gcount() != fb.gcount())
            return false;
        if (!std::equal(ba.begin(), ba.begin() + fa.gcount(), bb.begin()))
            return false;
        // A short chunk ends the comparison. For example, two equal files of 1.5 MiB match a full
        // chunk, then half a chunk, and both streams reach their end.
        if (fa.gcount() == 0 || !fa || !fb)
            return fa.eof() && fb.eof();
    }
}

uint64_t FileSize(const std::string& path)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return error ? 0 : static_cast<uint64_t>(size);
}

void FigureLine::Add(const std::string& key, double value, int decimals)
{
    char number[64];
    // For example, Add("x", 1.23456, 2) appends "x=1.23".
    std::snprintf(number, sizeof number, "%.*f", decimals, value);
    Add(key, std::string(number));
}

void FigureLine::Add(const std::string& key, const std::string& value)
{
    // Figures are separated by single spaces.
    if (!m_text.empty())
        m_text += ' ';
    m_text += key + "=" + value;
}
