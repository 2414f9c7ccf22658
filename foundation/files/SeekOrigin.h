#pragma once

// Where a seek offset is counted from.
enum class SeekOrigin { Begin, Current, End };
