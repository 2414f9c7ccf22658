/*
 * Gives ResponseBody a distinct derived type without adding members of its own.
 */
#pragma once

#include "foundation/files/ResponseBody.h"

class ManifestVersionsBody : public ResponseBody {
};
