// Timing, memory and option helpers shared by the subcommands.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "BenchCommands.h"

// CPU seconds (user and system) of this process so far.
double ProcessCpuSeconds();

// Wall-clock and CPU seconds since construction. On a busy machine the CPU
// figure is the steadier one.
class Stopwatch
{
public:
    Stopwatch() : m_start(std::chrono::steady_clock::now()), m_cpuStart(ProcessCpuSeconds()) {}
    double Seconds() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count(); }
    double CpuSeconds() const { return ProcessCpuSeconds() - m_cpuStart; }

private:
    std::chrono::steady_clock::time_point m_start;
    double m_cpuStart;
};

// Peak resident memory of this process so far, in bytes.
uint64_t PeakResidentBytes();
// Resident memory of this process now, in bytes; 0 when it cannot be read.
uint64_t ResidentBytes();

// Options of the form --name value. Unknown names and missing values fail.
class BenchOptions
{
public:
    // allowed: the option names without the dashes.
    bool Parse(const BenchArgs& args, const std::vector<std::string>& allowed);
    // The value, or fallback when not given.
    std::string Get(const std::string& name, const std::string& fallback) const;
    double GetNumber(const std::string& name, double fallback) const;
    const std::string& Error() const { return m_error; }

private:
    std::vector<std::pair<std::string, std::string>> m_values;
    std::string m_error;
};

// A new empty folder under base (the system's temporary folder when base is
// empty); empty on failure.
std::string MakeWorkFolder(const std::string& base, const std::string& stem);
// Removes a folder and everything in it.
void RemoveFolder(const std::string& path);

// Reads a whole file into newly allocated memory: the bytes read (0 on
// failure). The memory is released before returning.
uint64_t ReadWholeFile(const std::string& path);
// Whether two files hold the same bytes.
bool SameFileContents(const std::string& a, const std::string& b);
uint64_t FileSize(const std::string& path);

// One line of key=value figures.
class FigureLine
{
public:
    void Add(const std::string& key, double value, int decimals = 3);
    void Add(const std::string& key, const std::string& value);
    std::string Text() const { return m_text; }

private:
    std::string m_text;
};
