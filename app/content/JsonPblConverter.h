#pragma once

#include <string>

namespace BrimorContent {

// Conversions between the two stored forms of data objects.
//
// PblToJson: a PBL data file read under its schema file (the class and property numbers it was
// written with), its pointers fixed up, written as the JSON form in the streamlined layout.
// JsonToPbl: a JSON-form file read and fixed up, written as PBL under a schema numbered from the
// classes the tree holds; that schema goes to schemaFile, which PblToJson takes back.
//
// Both fail, with the reason in error (the readers' own messages go through the message front), when
// an input cannot be read or an output cannot be written; an output that cannot be completed is not
// left behind half written.
bool PblToJson(const std::string& pblFile, const std::string& schemaFile, const std::string& jsonFile,
               std::string& error);
bool JsonToPbl(const std::string& jsonFile, const std::string& pblFile, const std::string& schemaFile,
               std::string& error);

// The same in the game's own numbering (the global schema "FablewickData.pbl"): JsonToGamePbl writes
// story data the game's generated reader takes, GamePblToJson reads such a file through that reader.
bool JsonToGamePbl(const std::string& jsonFile, const std::string& pblFile, std::string& error);
bool GamePblToJson(const std::string& pblFile, const std::string& jsonFile, std::string& error);

}  // namespace BrimorContent
