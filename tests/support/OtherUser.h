#pragma once

#include <functional>
#include <string>

namespace BrimorTest {

// File permissions bind every user but the superuser, as whom the suite often runs (in CI always). A
// case about a file the game may not open runs as written when the suite is not the superuser; as the
// superuser it runs in a child process that first becomes the user "nobody", the test's folder (every
// entry below it, links as links) handed over, and the child's failures are the test's. The test is
// skipped when there is no such user. The child starts afresh, not as a copy of this process (whose
// engine may have threads), so it runs the test from its start up to here, its fixture included.
void RunAsAnotherUserThanTheSuperuser(const std::string& folder, const std::function<void()>& body);

}  // namespace BrimorTest
