#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "app/content/SheetSource.h"

namespace BrimorContent {

// Lays the entries out as a ".lsb" sheet (see foundation/text/LocalizationSheetReader.h): header,
// key lengths, text lengths, then the key block and the text block, scrambled from the key block on.
// Fails on what the format cannot hold: more than 65535 entries, a key of more than 255 bytes, a text
// of more than 65535 bytes.
bool WriteSheet(const std::vector<SheetEntry>& entries, std::vector<uint8_t>& bytes, std::string& error);

// Reads a sheet's entries back, in file order (the bytes are copied, not changed).
bool ReadSheet(std::span<const uint8_t> bytes, std::vector<SheetEntry>& entries, std::string& error);

// File to file: the readable source to a sheet, and a sheet to its readable source.
bool CompileSheetFile(const std::string& sourceFile, const std::string& sheetFile, std::string& error);
bool DumpSheetFile(const std::string& sheetFile, std::string& source, std::string& error);

}  // namespace BrimorContent
