/*
 * Builds the tables that tie story variables to the texts of their options, and picks the tables
 * for the episode being played. Init fills static tables shared by the whole process; until it has
 * run, every lookup finds them empty. The two GetCurrent functions ask CurrentEpisodeNumber on
 * each call, so their answer follows the game from episode to episode. They hand out references to
 * the tables themselves, not copies.
 */
#include "online/ChoiceVariables.h"

#include "game/catalogue/GameDataManager.h"
#include "game/master/GameMaster.h"

// To add a choice, put its variable in one table of its episode. The order of the lines has no
// effect, since the tables are unordered maps, but the order of the texts within a line does,
// because a text is found by its position.
void ChoiceVariables::Init()
{
    // Emptying the tables first lets Init run again and end with exactly the entries below.
    // Without it emplace would keep an entry already stored under the same name and drop the new
    // one without a word. Clearing also ends the life of the old entries, so no pointer or
    // iterator into a table may be held across a call.
    for (Table* table : {&m_e1MajorChoices, &m_e1MinorChoices, &m_e2MajorChoices, &m_e2MinorChoices, &m_e3MajorChoices, &m_e3MinorChoices})
        table->clear();
    // Episodes 1 and 2 name their options in English, episode 3 by localisation key.
    m_e1MajorChoices.emplace("E1_S01B_STATS_ATTACKGUY", std::vector<std::string>{"You Ran", "You Attacked"});
    m_e1MajorChoices.emplace("E1_S02C_STATS_MERROWHONEST", std::vector<std::string>{"You were kind to Merrow", "You were mean to Merrow"});
    m_e1MajorChoices.emplace("E1_S04A_STATS_THORVINSTANDUP", std::vector<std::string>{"You stayed out of the fight", "You defended Thorvin"});
    m_e1MajorChoices.emplace("E1_S08_STATS_FRIENDSHIP", std::vector<std::string>{"You told Dorvina you are just friends", "You told Dorvina you are more than just friends"});
    // Minor choices go into a table of their own, with the same layout as the major ones. No
    // variable is listed under both kinds.
    m_e1MinorChoices.emplace("E1_S01B_STATS_STEALMONEY", std::vector<std::string>{"You didn't take the money", "You took the money"});
    m_e1MinorChoices.emplace("E1_S01B_STATS_GOSSELPOT", std::vector<std::string>{"You didn't purchase pot from Gossel", "You purchased pot from Gossel"});
    m_e1MinorChoices.emplace("E1_S02B_STATS_MERROWBOOK", std::vector<std::string>{"You didn't read Merrow's self-help book", "You read Merrow's self-help book"});
    m_e1MinorChoices.emplace("E1_S02B_STATS_PHOTO", std::vector<std::string>{"You didn't put the photo of Talvik on the dresser", "You put the photo of Talvik on the dresser"});
    m_e1MinorChoices.emplace("E1_S02C_STATS_SLIPMONEY", std::vector<std::string>{"You didn't slip money into Merrow's purse", "You slipped money into Merrow's purse"});
    m_e1MinorChoices.emplace("E1_S04A_STATS_FENNICKPLAY", std::vector<std::string>{"You told Fennick you wouldn\u2019t go to the play with him", "You told Fennick you would go to the play with him"});
    // Three options, so the values run from 0 to 2: 0 is the demo not listened to, 1 is liked and
    // 2 is just okay. Swapping two texts would change what an already saved value says.
    m_e1MinorChoices.emplace("E1_S04A_STATS_JORRUNDEMO", std::vector<std::string>{"You didn't listen to Jorrun's demo.", "You told Jorrun you liked his demo", "You told Jorrun his demo was just okay"});
    m_e1MinorChoices.emplace("E1_S04A_STATS_PLAYRPG", std::vector<std::string>{"You didn't play the table top game with Tamsk and Pello", "You played the table top game with Tamsk and Pello"});
    m_e1MinorChoices.emplace("E1_S04A_STATS_HOMEWORK", std::vector<std::string>{"You didn't sabotage Calvessa's homework", "You sabotaged Calvessa's homework"});
    m_e1MinorChoices.emplace("E1_S04D_STATS_TRUELOVE", std::vector<std::string>{"You told Dorvina falling in love is stupid", "You told Dorvina you believe in love"});
    m_e1MinorChoices.emplace("E1_S05_STATS_MUSICSHARE", std::vector<std::string>{"You didn't share earbuds with Dorvina", "You shared earbuds with Dorvina"});
    m_e1MinorChoices.emplace("E1_S05_STATS_TRAINJUMP", std::vector<std::string>{"You didn't jump out of the train", "You jumped out of the train"});
    // The first text is not always the choice left undone: here 0 means that the player took the
    // blame and 1 that the player went along with the story.
    m_e2MajorChoices.emplace("E2_S01A_STATS_TAKEBLAME", std::vector<std::string>{"You took the blame for Dorvina", "You went along with Dorvina's story"});
    m_e2MajorChoices.emplace("E2_S01D_STATS_COMPLYORREFUSE", std::vector<std::string>{"You emptied your pockets at Odrin's request", "You refused to empty your pockets"});
    m_e2MajorChoices.emplace("E2_S04B_STATS_GIVEVAKKOMONEY", std::vector<std::string>{"You gave Vakko the money", "You stayed with Pello"});
    // A value of 1 selects the tattoo and 2 the bracelet.
    m_e2MajorChoices.emplace("E2_S06_STATS_KISSTATTOOBRACELET", std::vector<std::string>{"You asked Dorvina for a kiss", "You asked Dorvina to get a tattoo", "You asked Dorvina to give you her bracelet"});
    // Episode 1 has a variable with the same ending but another prefix and other options. There 1
    // means going to the play; here 1 means deciding against it and 2 means going. The full name
    // is the key, so the two never mix.
    m_e2MinorChoices.emplace("E2_S01D_STATS_FENNICKPLAY", std::vector<std::string>{"You didn't talk to Fennick about the play", "You decided not to go to the play with Fennick", "You intended to go to the play with Fennick"});
    m_e2MinorChoices.emplace("E2_S01D_STATS_STARTOVERWITHODRIN", std::vector<std::string>{"You refused to start over", "You agreed to start over with Odrin"});
    m_e2MinorChoices.emplace("E2_S02A_STATS_SINGINGMAN", std::vector<std::string>{"You didn't put the singing man on the dashboard of the truck", "You put the singing man on the dashboard of the truck"});
    m_e2MinorChoices.emplace("E2_S03_STATS_PAYGOSSELDEBT", std::vector<std::string>{"You didn't pay off your debt to Gossel", "You paid off your debt to Gossel"});
    m_e2MinorChoices.emplace("E2_S04A_STATS_DORVINASINGLE", std::vector<std::string>{"You didn't tell Tamsk that Dorvina was single", "You told Tamsk that Dorvina was single"});
    m_e2MinorChoices.emplace("E2_S04B_STATS_RETURNBRANNOCSMONEY", std::vector<std::string>{"You didn't return Brannoc's money", "You returned Brannoc's money"});
    m_e2MinorChoices.emplace("E2_S05A_STATS_ZAMIRAADVICE", std::vector<std::string>{"You didn't give Zamira advice", "You told Zamira to avoid Thorvin", "You told Zamira to give Thorvin space", "You told Zamira to help Thorvin"});
    m_e2MinorChoices.emplace("E2_S05A_STATS_CALVESSAPLAY", std::vector<std::string>{"You talked Calvessa into quitting the play", "You encouraged Calvessa before the play", "You confronted Calvessa before the play", "You tricked Calvessa before the play"});
    m_e2MinorChoices.emplace("E2_S06_STATS_DORVINATRIP", std::vector<std::string>{"You told Dorvina you'd like to go on a road trip", "You told Dorvina you'd like to go to New York", "You told Dorvina you'd like to go to Los Angeles"});
    m_e2MinorChoices.emplace("E2_S07_STATS_HARROWEATTACK", std::vector<std::string>{"Dorvina attacked Harrowe at dinner", "You attacked Harrowe at dinner"});
    // Episode 3 has a single major choice, so its keys carry no number after MAJOR, unlike the
    // minor ones below.
    m_e3MajorChoices.emplace("E3_S08_STATS_TELLDORVINATHETRUTH", std::vector<std::string>{"E3_MAJOR_CHOICE0", "E3_MAJOR_CHOICE1"});
    // In these keys the number after MINOR counts the variables from 0 to 7 and the one after
    // CHOICE is the option's position. Both are written out by hand, so moving a text within its
    // list breaks the match between its position and its key.
    m_e3MinorChoices.emplace("E3_S02A_STATS_WATEREDPLANT", std::vector<std::string>{"E3_MINOR0_CHOICE0", "E3_MINOR0_CHOICE1"});
    m_e3MinorChoices.emplace("E3_S02B_STATS_ACCEPTODRINPHOTO", std::vector<std::string>{"E3_MINOR1_CHOICE0", "E3_MINOR1_CHOICE1"});
    m_e3MinorChoices.emplace("E3_S03_STATS_BACKTALKSELF", std::vector<std::string>{"E3_MINOR2_CHOICE0", "E3_MINOR2_CHOICE1"});
    // The longest list: five options, for the values 0 to 4.
    m_e3MinorChoices.emplace("E3_S03_STATS_BRANNOCMONEY", std::vector<std::string>{"E3_MINOR3_CHOICE0", "E3_MINOR3_CHOICE1", "E3_MINOR3_CHOICE2", "E3_MINOR3_CHOICE3", "E3_MINOR3_CHOICE4"});
    m_e3MinorChoices.emplace("E3_S04A_STATS_VISITKESTROWBROTHERS", std::vector<std::string>{"E3_MINOR4_CHOICE0", "E3_MINOR4_CHOICE1", "E3_MINOR4_CHOICE2", "E3_MINOR4_CHOICE3"});
    m_e3MinorChoices.emplace("E3_S04A_STATS_DONATETOFIREFIGHTERS", std::vector<std::string>{"E3_MINOR5_CHOICE0", "E3_MINOR5_CHOICE1", "E3_MINOR5_CHOICE2", "E3_MINOR5_CHOICE3"});
    m_e3MinorChoices.emplace("E3_S05A_STATS_SNITCH", std::vector<std::string>{"E3_MINOR6_CHOICE0", "E3_MINOR6_CHOICE1", "E3_MINOR6_CHOICE2"});
    m_e3MinorChoices.emplace("E3_S07B_STATS_ORIVENMEETSDORVINA", std::vector<std::string>{"E3_MINOR7_CHOICE0", "E3_MINOR7_CHOICE1"});
}

// Gives -1 when there is no game master or no data manager yet; otherwise the manager's number is
// passed on unchecked, so callers must be ready for numbers without a table.
int32_t ChoiceVariables::CurrentEpisodeNumber()
{
    const GameMaster* master = GameMaster::Instance();
    return master != nullptr && master->m_gameDataManager ? master->m_gameDataManager->currentEpisodeNumber() : -1;
}

const ChoiceVariables::Table& ChoiceVariables::GetCurrentMajorChoicesDict()
{
    // The number is read anew here, so a caller that needs the major and minor tables of the same
    // episode should not let the episode change between the two calls.
    switch (CurrentEpisodeNumber())
    {
        case 1: return m_e1MajorChoices;
        case 2: return m_e2MajorChoices;
        // The -1 for no episode lands here too, so the result is always a real table. MajorChoices
        // differs: it gives null for -1 and episode 4's own table for 4.
        default: return m_e3MajorChoices;
    }
}

const ChoiceVariables::Table& ChoiceVariables::GetCurrentMinorChoicesDict()
{
    switch (CurrentEpisodeNumber())
    {
        case 1: return m_e1MinorChoices;
        case 2: return m_e2MinorChoices;
        // This fallback has to name the same episode as the one for major choices, or the two
        // kinds would come from different episodes.
        default: return m_e3MinorChoices;
    }
}
