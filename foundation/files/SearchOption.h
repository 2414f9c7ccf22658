#pragma once

// Whether a folder listing looks only at the folder itself or at every folder below it too.
enum class SearchOption { TopDirectoryOnly, AllDirectories };
