#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The record of one loaded localisation sheet. Only the name is used; the two data fields are kept
// empty (the texts go straight into the service's tables).
class OmbrelLanguageSheet
{
public:
    std::string sheetName;
    std::string csvData;
    std::vector<uint8_t> lsbData;
};
