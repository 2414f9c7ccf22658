#pragma once

#include <string_view>

namespace QuorvEngine {

// The language the device is set to. Chinese is the generic form for a locale that names neither script.
enum class SystemLanguage {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Unknown,
};

// Maps a POSIX locale name ("de_DE.UTF-8", "pt-BR", "zh_TW", "C") to a language; Unknown when it
// names none we know.
SystemLanguage SystemLanguageFromLocale(std::string_view locale);
// The language's name as the engine spells it ("English", "ChineseSimplified").
std::string_view SystemLanguageName(SystemLanguage language);

// The language of the process's locale: LC_ALL, then LC_MESSAGES, then LANG (the first one set).
SystemLanguage DetectSystemLanguage();

}  // namespace QuorvEngine
