#pragma once

// The descriptor of one loadable level: its bundles, projects and localisation sheets. Made by the
// catalogue's level records and reused for every load of that level.
class LoadLevel
{
};
