#pragma once

namespace BrimorTest {

// Puts every static the game keeps between runs (platform, singletons, settings, registries of
// loaded assets and windows, menu level, main camera, time scale, schema) back to how a fresh
// start finds it, so tests that boot the game master do not see each other's leftovers.
void ResetGameStatics();

}  // namespace BrimorTest
