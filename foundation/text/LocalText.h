#pragma once

#include <string>

#include "foundation/data/DatabaseObject.h"

// A database row holding one text in each of the five first-supported languages.
struct LocalText : DatabaseObject
{
    std::string m_english;
    std::string m_french;
    std::string m_italian;
    std::string m_german;
    std::string m_spanish;
};
QUORV_DECLARE_TYPE(LocalText)

// A database row holding one text of scratch data.
struct TmpData : DatabaseObject
{
    std::string m_Data;
};
QUORV_DECLARE_TYPE(TmpData)
