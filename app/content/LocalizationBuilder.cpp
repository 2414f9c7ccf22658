/*
 * Compiles the text sheets of each language folder into ".lsb" files, one language after another,
 * and stops at the first error. Sheets written before the error stay in place.
 */
#include "app/content/LocalizationBuilder.h"
#include "engine/core/InvariantText.h"

#include <set>

#include "app/content/SheetWriter.h"
#include "engine/platform/FileSystem.h"
#include "foundation/text/LanguageCode.h"

using QuorvEngine::FileSystem;

namespace BrimorContent {

namespace {

std::string Lower(const std::string& text) { return QuorvEngine::ToLowerInvariant(text); }

}  // namespace

bool BuildLocalization(const std::string& source, const std::string& packaged, std::string& error)
{
    if (!FileSystem::DirectoryExists(source))
        return true;
    for (const std::string& languageFolder : FileSystem::GetDirectories(source, "*", false))
    {
        const std::string language = FileSystem::GetFileName(languageFolder);
        std::optional<LanguageCode> code = ParseLanguageCode(language);
        // Parsing alone is not enough: the name must also equal the code's own spelling, because
        // it goes unchanged into the target path.
        if (!code || LanguageCodeName(*code) != language)
        {
            error = languageFolder + ": a language folder is named by its language code (EN, DE, ES_MX, ...)";
            return false;
        }
        const std::string target = packaged + "/Localization/" + language;
        if (!FileSystem::CreateDirectory(target))
        {
            error = "cannot create " + target;
            return false;
        }
        // Lower-casing can bring two sources to one name, as Menu.txt and menu.txt both give
        // menu.lsb. The set is checked before compiling, so the second never overwrites the first.
        std::set<std::string> built;
        for (const std::string& sourceFile : FileSystem::GetFiles(languageFolder, "*.txt", false))
        {
            std::string name = FileSystem::GetFileName(sourceFile);
            // Drops the four characters of ".txt".
            std::string sheet = Lower(name.substr(0, name.size() - 4));
            if (!built.insert(sheet).second)
            {
                error = sourceFile + ": another source of this folder builds the sheet " + sheet + " too";
                return false;
            }
            if (!CompileSheetFile(sourceFile, target + "/" + sheet + ".lsb", error))
                return false;
        }
    }
    return true;
}

}  // namespace BrimorContent
