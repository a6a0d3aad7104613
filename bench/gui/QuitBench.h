// The quit of the editor, timed from outside: gs_frame_bench --quit runs the
// frame in child processes (--quit-child CASE), each of which loads, shows
// and edits what its case asks, then closes the frame as a user does and
// says No to the save question. The child reports its figures on file
// descriptor 3; the parent times from the answer (or the close, when nothing
// asks) to the child's end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The cases, in the order each round runs them.
extern const std::vector<std::string> kQuitCases;

// The parent: runs every case runs times, the cases in turns, each in a new
// child started with the same arguments and --quit-child CASE; prints a line
// a child and the least, median and largest figures a case. The exit code of
// the program.
int RunQuitBench(const std::vector<std::string>& childArguments, int runs);

// The child, before the toolkit starts: false when the program was not
// started by RunQuitBench.
bool TakeParentPipe();
// The child: a line of key=value figures to the parent.
void ReportToParent(const std::string& line);
// Reports key=<now>, in nanoseconds of the clock both processes share.
void ReportTimeToParent(const char* key);
