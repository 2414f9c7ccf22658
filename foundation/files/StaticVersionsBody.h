/*
 * Adds nothing to ResponseBody; only its type sets it apart.
 */
#pragma once

#include "foundation/files/ResponseBody.h"

class StaticVersionsBody : public ResponseBody {
};
