#pragma once

#include <string>

namespace BrimorContent {

// Conversions between the two stored forms of data objects.
//
// PblToJson: a PBL data file read under its schema file (the class and property numbers it was
// written with), its pointers fixed up, written as the JSON form in the streamlined layout.
// JsonToPbl: a JSON-form file read and fixed up, written as PBL under the schema file (the same one
// PblToJson takes, such as the game's own), which is only read.
//
// Both fail, with the reason in error (the readers' own messages go through the message front), when
// an input cannot be read, an output cannot be written or would replace an input; an output that
// cannot be completed is not left behind half written. JsonToPbl also fails, writing nothing, when
// the file it wrote does not read back as the tree it read (a class or member the schema does not
// number would be lost).
bool PblToJson(const std::string& pblFile, const std::string& schemaFile, const std::string& jsonFile,
               std::string& error);
bool JsonToPbl(const std::string& jsonFile, const std::string& schemaFile, const std::string& pblFile,
               std::string& error);

// The same in the game's own numbering (the global schema "FablewickData.pbl"): JsonToGamePbl writes
// story data the game's generated reader takes, GamePblToJson reads such a file through that reader.
bool JsonToGamePbl(const std::string& jsonFile, const std::string& pblFile, std::string& error);
bool GamePblToJson(const std::string& pblFile, const std::string& jsonFile, std::string& error);

}  // namespace BrimorContent
