#pragma once

// Shared by the main() of every executable, which depend on no library in common, hence a header.

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace BrimorApp {

// What a program prints is its result: a full disk or a closed pipe that swallowed part of it must not
// end in success. The buffered rest is flushed and the stream's error flag read; closing a duplicate of
// the descriptor reports what a file system tells only at close (NFS) while the stream stays usable for
// whatever still writes to it on the way out. A failure turns a success into exit code 1 and is said
// on standard error; a code that already tells a failure stays. A write that failed before the end
// (a result larger than the stream's buffer) left only the stream's error flag, its reason gone.
inline int FinishStandardOutput(const char* program, int code)
{
    std::string reason;
    errno = 0;
    if (std::fflush(stdout) != 0)
        reason = std::strerror(errno);
    else if (std::ferror(stdout))
        reason = "an earlier write to it failed";
    else if (const int copy = ::dup(STDOUT_FILENO); copy >= 0 && ::close(copy) != 0)
        reason = std::strerror(errno);
    if (reason.empty())
        return code;
    std::fprintf(stderr, "%s: cannot write standard output: %s\n", program, reason.c_str());
    return code == 0 ? 1 : code;
}

}  // namespace BrimorApp
