/*
 * Runs a test body directly when the process is not root, and otherwise inside a GoogleTest death
 * test whose child gives up root before the body starts. The child answers through its exit code:
 * 0 when the body had no failures, 1 when it had some, 2 when the switch of user itself failed. It
 * leaves through _Exit, so no fixture teardown or destructor runs there.
 */
#include "support/OtherUser.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace BrimorTest {

namespace {

[[noreturn]] void DieInTheChild(const std::string& why)
{
    std::fprintf(stderr, "%s: %s\n", why.c_str(), std::strerror(errno));
    std::_Exit(2);
}

// The order matters: entries change owner while the process is still root, and the groups go
// before the user ID, because after setresuid the process no longer has the right to do either.
// lchown changes a link itself, not its target.
void BecomeUser(const passwd& user, const std::string& folder)
{
    std::vector<std::filesystem::path> paths{folder};
    for (const std::filesystem::directory_entry& entry : std::filesystem::recursive_directory_iterator(folder))
        paths.push_back(entry.path());
    for (const std::filesystem::path& path : paths)
        if (::lchown(path.c_str(), user.pw_uid, user.pw_gid) != 0)
            DieInTheChild("cannot hand " + path.string() + " to " + user.pw_name);
    if (::setgroups(0, nullptr) != 0 || ::setresgid(user.pw_gid, user.pw_gid, user.pw_gid) != 0 ||
        ::setresuid(user.pw_uid, user.pw_uid, user.pw_uid) != 0)
        DieInTheChild(std::string("cannot become ") + user.pw_name);
}

// The end of a child process: GoogleTest reports nothing from one, so its failures go to standard
// error, which the parent shows, and its exit code says whether there were any.
[[noreturn]] void ExitWithTheVerdict()
{
    const ::testing::TestResult& result = *::testing::UnitTest::GetInstance()->current_test_info()->result();
    for (int i = 0; i < result.total_part_count(); ++i)
    {
        const ::testing::TestPartResult& part = result.GetTestPartResult(i);
        if (part.failed())
            std::fprintf(stderr, "%s:%d: %s\n", part.file_name() != nullptr ? part.file_name() : "?", part.line_number(),
                         part.message());
    }
    std::fflush(stderr);
    std::_Exit(result.Failed() ? 1 : 0);
}

}  // namespace

void RunAsAnotherUserThanTheSuperuser(const std::string& folder, const std::function<void()>& body)
{
    if (::geteuid() != 0)
    {
        body();
        return;
    }
    const passwd* nobody = ::getpwnam("nobody");
    if (nobody == nullptr || nobody->pw_uid == 0)
        GTEST_SKIP() << "running as the superuser, whom file permissions do not bind, and there is no user \"nobody\" to run "
                        "the case as";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child removes the folder itself because its fixture's TearDown never runs. One failed
    // EXPECT in the body makes the child exit with 1, which fails this check in the parent.
    EXPECT_EXIT(
        {
            BecomeUser(*nobody, folder);
            body();
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
            ExitWithTheVerdict();
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace BrimorTest
