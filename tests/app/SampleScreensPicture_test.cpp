// What a player sees on the sample's screens, one picture per screen taken on the road that reaches it
// (after the whole road, for the screens of a finished episode): each check reads the region of the
// picture where the screen was once unreadable, crowded, cut off or covered, its contrast or where its
// texts stand. Rows count from the picture's bottom; widget units are 1366 by 768 around the middle of
// the 1920 by 1080 picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "engine/assets/AssetObjects.h"
#include "engine/math/Color.h"
#include "tests/support/BrimorRun.h"
#include "tests/support/UIPictureRoad.h"

namespace {

using QuorvEngine::Color;
using QuorvEngine::Texture2D;

// A box of the picture: columns [left, right) and rows [bottom, top).
struct Box
{
    int32_t left, right, bottom, top;
};

// A run of picture rows [bottom, top] on which something is drawn.
struct Rows
{
    int32_t bottom, top;
};

bool IsLetter(const Color& pixel) { return std::max({pixel.r, pixel.g, pixel.b}) > 0.6f; }
// White letters over a light picture, such as a scene's key art.
bool IsWhiteLetter(const Color& pixel) { return std::min({pixel.r, pixel.g, pixel.b}) > 0.75f; }
// White letters under a darkened background.
bool IsDimmedLetter(const Color& pixel) { return std::max({pixel.r, pixel.g, pixel.b}) > 0.3f; }
bool IsLightGrey(const Color& pixel) { return pixel.r > 0.47f && pixel.b > 0.47f && std::abs(pixel.r - pixel.b) < 0.16f; }
// The palette's colour of a chosen, or listed, entry: a warm gold.
bool IsPickColour(const Color& pixel) { return pixel.r > 0.78f && pixel.g > 0.59f && pixel.b < 0.59f; }
// The dark plate a verb of a hotspot's menu is written on.
bool IsVerbPlate(const Color& pixel)
{
    return std::abs(pixel.r - 0.094f) < 0.02f && std::abs(pixel.g - 0.141f) < 0.02f && std::abs(pixel.b - 0.22f) < 0.02f;
}

int32_t Count(const Texture2D& picture, const Box& box, bool (*wanted)(const Color&))
{
    int32_t count = 0;
    for (int32_t y = box.bottom; y < box.top; ++y)
        for (int32_t x = box.left; x < box.right; ++x)
            count += wanted(picture.GetPixel(x, y)) ? 1 : 0;
    return count;
}

// The runs, bottom up (or across, left to right), of the box's rows (columns) that hold a letter pixel.
std::vector<Rows> LetterRuns(const Texture2D& picture, const Box& box, bool (*letter)(const Color&), bool across)
{
    std::vector<Rows> runs;
    const int32_t first = across ? box.left : box.bottom, last = across ? box.right : box.top;
    const int32_t from = across ? box.bottom : box.left, to = across ? box.top : box.right;
    for (int32_t line = first; line < last; ++line)
    {
        bool any = false;
        for (int32_t at = from; at < to && !any; ++at)
            any = letter(across ? picture.GetPixel(line, at) : picture.GetPixel(at, line));
        if (!any)
            continue;
        if (!runs.empty() && runs.back().top == line - 1)
            runs.back().top = line;
        else
            runs.push_back({line, line});
    }
    return runs;
}

// The runs of rows, bottom up, that hold a letter pixel inside the box.
std::vector<Rows> LetterRows(const Texture2D& picture, const Box& box, bool (*letter)(const Color&) = IsLetter)
{
    return LetterRuns(picture, box, letter, false);
}

std::string Describe(const std::vector<Rows>& runs)
{
    std::string text;
    for (const Rows& run : runs)
        text += " [" + std::to_string(run.bottom) + ", " + std::to_string(run.top) + "]";
    return text.empty() ? " none" : text;
}

// The columns a run of rows holds letters in: [left, right], or left > right when none.
void LetterColumns(const Texture2D& picture, const Box& box, const Rows& run, int32_t& left, int32_t& right,
                   bool (*letter)(const Color&) = IsLetter)
{
    left = box.right;
    right = box.left - 1;
    for (int32_t y = run.bottom; y <= run.top; ++y)
        for (int32_t x = box.left; x < box.right; ++x)
            if (letter(picture.GetPixel(x, y)))
            {
                left = std::min(left, x);
                right = std::max(right, x);
            }
}

// Two entries of a list, one above the other, written apart: exactly two runs of letter rows in the
// box, with at least `gap` empty rows between them.
std::string TwoLinesApart(const Texture2D& picture, const Box& box, int32_t gap, bool (*letter)(const Color&) = IsLetter)
{
    const std::vector<Rows> runs = LetterRows(picture, box, letter);
    if (runs.size() != 2 || runs[1].bottom - runs[0].top - 1 < gap)
        return "the two entries run together: letter rows" + Describe(runs);
    return {};
}

// A list's first entry is the selected one: behind its text the selection bar lifts the dark panel,
// where the next entry's row keeps it. The columns are inside the bar but clear of both texts.
std::string FirstEntryMarked(const Texture2D& picture, int32_t x, int32_t selectedRow, int32_t nextRow)
{
    float selected = 0.0f, next = 0.0f;
    for (int32_t dx = 0; dx < 8; ++dx)
    {
        selected += picture.GetPixel(x + dx, selectedRow).b / 8.0f;
        next += picture.GetPixel(x + dx, nextRow).b / 8.0f;
    }
    if (selected < next + 0.12f)
        return "the selected entry looks like the others: blue " + std::to_string(selected) + " against " + std::to_string(next);
    return {};
}

// A backtalk option written on one line, its keyword callout above it and no wider than the word: the
// lowest letter rows in the box are the whole option; everything drawn above it lies within a few
// columns.
std::string KeywordAboveItsOption(const Texture2D& picture, const Box& box)
{
    const std::vector<Rows> runs = LetterRows(picture, box);
    if (runs.empty())
        return "no option is written";
    // The whole option on its lowest line: at least 300 columns wide, and one line high.
    const Rows line = runs.front();
    int32_t lineLeft = box.right, lineRight = box.left - 1;
    for (int32_t y = line.bottom; y <= line.top; ++y)
        for (int32_t x = box.left; x < box.right; ++x)
            if (IsLetter(picture.GetPixel(x, y)))
            {
                lineLeft = std::min(lineLeft, x);
                lineRight = std::max(lineRight, x);
            }
    if (line.top - line.bottom > 40 || lineRight - lineLeft < 300)
        return "the option is not written on one line: its lowest line spans columns " + std::to_string(lineLeft) + " to " +
               std::to_string(lineRight) + ", letter rows" + Describe(runs);
    int32_t left = box.right, right = box.left - 1;
    for (int32_t y = line.top + 1; y < box.top; ++y)
        for (int32_t x = box.left; x < box.right; ++x)
            if (IsLetter(picture.GetPixel(x, y)))
            {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    if (right - left > 160)
        return "above the option's line more than its keyword is drawn: columns " + std::to_string(left) + " to " + std::to_string(right) +
               ", letter rows" + Describe(runs);
    return {};
}

// The same, with the callout standing clear of the option's line: `gap` empty rows at least between the
// line and the lowest thing drawn above it (the callout rises from there and falls back to it, so a
// picture at the low end of its travel is the strict one).
std::string KeywordClearAboveItsOption(const Texture2D& picture, const Box& box, int32_t gap)
{
    if (std::string seen = KeywordAboveItsOption(picture, box); !seen.empty())
        return seen;
    const std::vector<Rows> runs = LetterRows(picture, box);
    if (runs.size() < 2)
        return "no keyword stands apart above the option (one drawn on it makes one run with it): letter rows" + Describe(runs);
    if (runs[1].bottom - runs[0].top - 1 < gap)
        return "the keyword touches its option: letter rows" + Describe(runs);
    return {};
}

// How far apart the lightest and darkest pixel of the box are, in the channel where they differ most: a
// solid fill reads 0, anything drawn through it more.
float Spread(const Texture2D& picture, const Box& box)
{
    float low[3] = {1.0f, 1.0f, 1.0f}, high[3] = {0.0f, 0.0f, 0.0f};
    for (int32_t y = box.bottom; y < box.top; ++y)
        for (int32_t x = box.left; x < box.right; ++x)
        {
            const Color pixel = picture.GetPixel(x, y);
            const float channels[3] = {pixel.r, pixel.g, pixel.b};
            for (int32_t c = 0; c < 3; ++c)
            {
                low[c] = std::min(low[c], channels[c]);
                high[c] = std::max(high[c], channels[c]);
            }
        }
    return std::max({high[0] - low[0], high[1] - low[1], high[2] - low[2]});
}

// Nothing of what lies under a popup's box shows through it.
std::string SolidBox(const Texture2D& picture, const Box& box)
{
    const float spread = Spread(picture, box);
    if (spread > 0.02f)
        return "what lies under the box shows through it: its pixels differ by " + std::to_string(spread);
    return {};
}

// Every pixel of the box is the colour, give or take a step of the picture's bytes: a window's own
// panel or backdrop, which a black or a see-through picture does not have.
std::string Filled(const Texture2D& picture, const Box& box, const Color& colour, const char* what)
{
    for (int32_t y = box.bottom; y < box.top; ++y)
        for (int32_t x = box.left; x < box.right; ++x)
        {
            const Color pixel = picture.GetPixel(x, y);
            if (std::max({std::abs(pixel.r - colour.r), std::abs(pixel.g - colour.g), std::abs(pixel.b - colour.b)}) > 0.01f)
                return std::string(what) + " is not there: pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                       std::to_string(pixel.r) + ", " + std::to_string(pixel.g) + ", " + std::to_string(pixel.b);
        }
    return {};
}

// A window's title or text is written in the box: at least `least` letter pixels.
std::string Written(const Texture2D& picture, const Box& box, int32_t least, const char* what)
{
    const int32_t letters = Count(picture, box, IsLetter);
    if (letters < least)
        return std::string(what) + ": only " + std::to_string(letters) + " letter pixels, fewer than " + std::to_string(least);
    return {};
}

// A popup keeps what it writes inside the dark inner box of its panel: no letter on the panel's frame
// (or past it), and some inside.
std::string WrittenInsideItsBox(const Texture2D& picture, const Box& panel, const Box& inner, int32_t least)
{
    const int32_t all = Count(picture, panel, IsLetter);
    const int32_t inside = Count(picture, inner, IsLetter);
    if (all != inside || inside < least)
        return std::to_string(all - inside) + " letter pixels on the panel's frame, " + std::to_string(inside) + " inside its box";
    return {};
}

// A text kept to its box: no letter pixel in the boxes beside it, and at least `least` inside.
std::string KeptInside(const Texture2D& picture, const Box& inside, std::initializer_list<Box> beside, int32_t least, const char* what)
{
    int32_t outside = 0;
    for (const Box& box : beside)
        outside += Count(picture, box, IsLetter);
    const int32_t written = Count(picture, inside, IsLetter);
    if (outside > 0 || written < least)
        return std::string(what) + ": " + std::to_string(outside) + " letter pixels past its box, " + std::to_string(written) + " inside it";
    return {};
}

// The runs of columns, left to right, that hold a letter pixel in the box.
std::vector<Rows> LetterColumnRuns(const Texture2D& picture, const Box& box) { return LetterRuns(picture, box, IsLetter, true); }

// How much lighter the lightest of two colours is than the darkest, as a screen's contrast ratio: their
// relative luminances (sRGB made linear), each with 0.05 added, divided. 1 for the same colour, 21 for
// white on black.
float ContrastRatio(const Color& a, const Color& b)
{
    const auto luminance = [](const Color& c) {
        const auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
        return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
    };
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// A line of text reads against what it is written on: the colour most of the box shows (what lies
// behind the letters) and the colour farthest from it (the letters') stand at least 4.5 to 1 apart, and
// some hundreds of pixels are written in the letters' colour.
std::string Readable(const Texture2D& picture, const Box& box, const char* what)
{
    std::vector<Color> pixels;
    for (int32_t y = box.bottom; y < box.top; ++y)
        for (int32_t x = box.left; x < box.right; ++x)
            pixels.push_back(picture.GetPixel(x, y));
    const auto same = [](const Color& a, const Color& b) {
        return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) < 0.02f;
    };
    // The background: the colour with the most pixels of the same colour, counted over a sample.
    Color background = pixels.front();
    size_t most = 0;
    for (size_t i = 0; i < pixels.size(); i += 97)
    {
        const size_t count = static_cast<size_t>(std::count_if(pixels.begin(), pixels.end(), [&](const Color& p) { return same(p, pixels[i]); }));
        if (count > most)
        {
            most = count;
            background = pixels[i];
        }
    }
    Color letters = background;
    for (const Color& pixel : pixels)
        if (ContrastRatio(pixel, background) > ContrastRatio(letters, background))
            letters = pixel;
    const auto written = std::count_if(pixels.begin(), pixels.end(), [&](const Color& p) { return same(p, letters); });
    const float ratio = ContrastRatio(letters, background);
    if (ratio < 4.5f || written < 300)
        return std::string(what) + " is hard to read: its letters (" + std::to_string(letters.r) + ", " + std::to_string(letters.g) + ", " +
               std::to_string(letters.b) + ") stand " + std::to_string(ratio) + " to 1 against (" + std::to_string(background.r) + ", " +
               std::to_string(background.g) + ", " + std::to_string(background.b) + "), " + std::to_string(written) + " pixels of them";
    return {};
}

// The plates of the box: the bands of rows holding the plate's colour, each as the box its plate
// pixels span (the plates of a menu stand one above another, so no two share a row).
std::vector<Box> Plates(const Texture2D& picture, const Box& box, bool (*plate)(const Color&))
{
    std::vector<Box> plates;
    for (int32_t y = box.bottom; y < box.top; ++y)
    {
        int32_t left = box.right, right = box.left - 1;
        for (int32_t x = box.left; x < box.right; ++x)
            if (plate(picture.GetPixel(x, y)))
            {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        if (right < left)
            continue;
        if (!plates.empty() && plates.back().top == y)
        {
            plates.back().top = y + 1;
            plates.back().left = std::min(plates.back().left, left);
            plates.back().right = std::max(plates.back().right, right + 1);
        }
        else
            plates.push_back({left, right + 1, y, y + 1});
    }
    return plates;
}

// The cream of the HUD's arrows and icons, yellower than any white letter drawn over the dark blue.
bool IsHUDCream(const Color& pixel) { return pixel.r > 0.7f && pixel.r - pixel.b > 0.05f; }

// A button's text on its plate: everything light on the plate is one line, clear of the plate's
// edges by `margin` rows both ways and standing about its middle, and nothing else, such as an arrow,
// is drawn over the plate.
std::string OnItsPlate(const Texture2D& picture, const Box& plate, int32_t margin, int32_t offCentre)
{
    const std::vector<Rows> lines = LetterRows(picture, plate);
    const std::string where = "the plate over rows " + std::to_string(plate.bottom) + " to " + std::to_string(plate.top - 1);
    if (const int32_t over = Count(picture, plate, IsHUDCream); over > 0)
        return where + " has " + std::to_string(over) + " pixels of an arrow or icon drawn over it";
    if (lines.size() != 1)
        return where + " holds letter rows" + Describe(lines);
    const int32_t below = lines.front().bottom - plate.bottom, above = plate.top - 1 - lines.front().top;
    if (below < margin || above < margin || std::abs((lines.front().bottom + lines.front().top) - (plate.bottom + plate.top - 1)) > 2 * offCentre)
        return where + " has its text on rows" + Describe(lines) + ", not in its middle";
    return {};
}

// The own opaque backdrop of a window that covers the screen (the extras, the jukebox, the choices).
const Color c_windowBackdrop(0.039f, 0.051f, 0.078f, 1);

// The dark inner box of the choices screen's panel.
constexpr Box c_choicesInnerBox = {327, 1593, 171, 909};

// The plates of the menus' buttons: the light frame of their sprite, tinted the buttons' blue.
bool IsButtonPlate(const Color& pixel)
{
    return std::abs(pixel.r - 0.18f) < 0.02f && std::abs(pixel.g - 0.259f) < 0.02f && std::abs(pixel.b - 0.329f) < 0.02f;
}

// A strip of corner buttons, one above another: `count` plates apart from each other (touching plates
// read as one), each with its text in its middle.
std::string ButtonsOnTheirPlates(const Texture2D& picture, const Box& strip, size_t count)
{
    const std::vector<Box> plates = Plates(picture, strip, IsButtonPlate);
    if (plates.size() != count)
        return std::to_string(plates.size()) + " corner button plates standing apart instead of " + std::to_string(count);
    for (const Box& plate : plates)
        if (std::string seen = OnItsPlate(picture, plate, 3, 6); !seen.empty())
            return seen;
    return {};
}

// The tutorial's text beside the free-roam HUD's corner button.
constexpr Box c_tutorialText = {1490, 1750, 415, 495};

// A window that covers the screen leaves nothing light of the free-roam HUD: neither the move stick at
// the bottom left nor the tutorial's text on the right.
std::string NoFreeRoamHUD(const Texture2D& picture)
{
    const int32_t stick = Count(picture, {140, 380, 100, 330}, IsLetter);
    const int32_t tutorial = Count(picture, c_tutorialText, IsLetter);
    if (stick > 0 || tutorial > 0)
        return "the HUD shows: " + std::to_string(stick) + " light pixels of the stick, " + std::to_string(tutorial) + " of the tutorial";
    return {};
}

// The front door's opening alone (as in front-door.txt: the splash taps, the terms popup's tick boxes
// and accept, Return for the title and for the servers popup): the main menu is left standing.
constexpr const char* c_frontDoorToTheMenu = "1     pad connect \"Sample Pad\"\n"
                                             "4s    touch 0 began 960 540\n4.1s  touch 0 ended\n"
                                             "9s    touch 0 began 960 540\n9.1s  touch 0 ended\n"
                                             "13s   touch 0 began 1241 596\n13.1s touch 0 ended\n"
                                             "13.5s touch 0 began 1241 484\n13.6s touch 0 ended\n"
                                             "14s   touch 0 began 960 329\n14.1s touch 0 ended\n"
                                             "15s   key press Return\n15.1s key release Return\n"
                                             "16s   key press Return\n16.1s key release Return\n";

struct Screen
{
    const char* name;
    const char* road;
    const char* arguments;
    // The road needs the loopback content server (the episode's install).
    bool serve;
    std::function<std::string(const Texture2D&)> check;
    // With the server: it answers as the online services too (a signed-in device gets no servers notice).
    bool online = false;
    // Played first over the same folder, to its end: the whole road, whose finished episode the screen needs.
    bool afterTheWholeRoad = false;
    // Input lines put into the road where their times fall (without a road: the whole input).
    const char* moreInput = "";
};

const Screen c_screens[] = {
    // The end-of-episode statistics: the player's own pick in the palette's gold on the dark panel, the
    // other option in a muted grey.
    {"TheEpisodesChoicesShowThePlayersPickInGold", "whole-road.txt", "--seconds 75.8 --network-reachability lan", true,
     [](const Texture2D& picture) -> std::string {
         const int32_t pick = Count(picture, {640, 1180, 500, 540}, IsPickColour);
         const int32_t otherGold = Count(picture, {640, 1130, 600, 640}, IsPickColour);
         const int32_t otherGrey = Count(picture, {640, 1130, 600, 640}, IsLightGrey);
         if (pick < 1000 || otherGold > 0 || otherGrey < 1000)
             return "pick " + std::to_string(pick) + " gold pixels; other option " + std::to_string(otherGold) + " gold, " +
                    std::to_string(otherGrey) + " grey";
         return {};
     }},
    // The choices screen's corner buttons, "Minor Choices", "Friends" and "Exit", stand whole inside the
    // inner box of its panel (whose bottom edge is row 171), one under another and apart, none of them
    // off the screen.
    {"TheChoicesCornerButtonsStandApartInTheirBox", "whole-road.txt", "--seconds 75.8 --network-reachability lan", true,
     [](const Texture2D& picture) -> std::string {
         const std::vector<Rows> lines = LetterRows(picture, {1280, 1600, 171, 470});
         if (lines.size() != 3 || lines.front().bottom < 176)
             return "the corner buttons are not three lines in the box: letter rows" + Describe(lines);
         for (size_t i = 1; i < lines.size(); ++i)
             if (lines[i].bottom - lines[i - 1].top - 1 < 12)
                 return "two corner buttons run together: letter rows" + Describe(lines);
         return {};
     }},
    // The next-episode panel's two entries, "Collector's Mode" over "Episodes".
    {"TheNextEpisodePanelsEntriesStandApart", "whole-road.txt", "--seconds 81.5 --network-reachability lan", true,
     [](const Texture2D& picture) { return TwoLinesApart(picture, {700, 1300, 100, 350}, 12); }},
    // The jukebox's two songs, both in the playlist: their rows are written in light letters.
    {"TheJukeboxsRowsAreWrittenInLightLetters", "zen.txt", "--seconds 20.5", false,
     [](const Texture2D& picture) -> std::string {
         const int32_t first = Count(picture, {440, 1500, 815, 855}, IsLetter);
         const int32_t second = Count(picture, {440, 1500, 735, 775}, IsLetter);
         if (first < 1000 || second < 1000)
             return "letter pixels of the rows: " + std::to_string(first) + " and " + std::to_string(second);
         return {};
     }},
    // The settings' base menu just opened: its first entry, "Brightness", carries the selection bar.
    {"TheSettingsListMarksItsSelectedEntry", "saves.txt", "--seconds 19.8 --network-reachability lan", false,
     [](const Texture2D& picture) { return FirstEntryMarked(picture, 722, 811, 747); }},
    // The pause menu just opened over the harbour: "Resume" carries the selection bar.
    {"ThePauseListMarksItsSelectedEntry", "pause.txt", "--seconds 6.5 -playLevel E1_S01_A", false,
     [](const Texture2D& picture) { return FirstEntryMarked(picture, 762, 713, 642); }},
    // The terms popup's intro inside the dark inner box of its panel (columns 560 to 1360), not over
    // the panel's frame.
    {"TheTermsIntroStaysInsideItsBox", "front-door.txt", "--seconds 12.5 --network-reachability lan", false,
     [](const Texture2D& picture) {
         return KeptInside(picture, {560, 1360, 650, 790}, {{430, 556, 650, 790}, {1365, 1490, 650, 790}}, 1000, "the terms intro");
     }},
    // The terms popup's accept button stands whole inside the same box, whose bottom edge is row 319:
    // none of its plate on the frame below.
    {"TheTermsAcceptButtonStaysInsideItsBox", "front-door.txt", "--seconds 12.5 --network-reachability lan", false,
     [](const Texture2D& picture) -> std::string {
         const auto plate = [](const Color& pixel) {
             return std::abs(pixel.r - 0.18f) < 0.02f && std::abs(pixel.g - 0.259f) < 0.02f && std::abs(pixel.b - 0.329f) < 0.02f;
         };
         const int32_t below = Count(picture, {760, 1160, 250, 319}, plate);
         const int32_t inside = Count(picture, {760, 1160, 319, 440}, plate);
         if (below > 0 || inside < 1000)
             return std::to_string(below) + " pixels of the button's plate on the frame, " + std::to_string(inside) + " inside the box";
         return {};
     }},
    // The main menu left standing after the front door's opening, its news scrolled across the left end
    // of its strip: the news runs inside the strip's box (columns 240 to 1680), not out over the
    // screen's left edge.
    {"TheMenusNewsStaysInItsStrip", "", "--seconds 27 --network-reachability lan", false,
     [](const Texture2D& picture) -> std::string {
         const int32_t outside = Count(picture, {0, 236, 25, 70}, IsDimmedLetter);
         const int32_t inside = Count(picture, {240, 1660, 25, 70}, IsDimmedLetter);
         if (outside > 0 || inside < 100 || Count(picture, {240, 300, 25, 70}, IsDimmedLetter) == 0)
             return std::to_string(outside) + " letter pixels left of the strip's box, " + std::to_string(inside) + " inside it";
         return {};
     },
     false, false, c_frontDoorToTheMenu},
    // The download popup over the episode list: "Cancel" over "Play Now" (drawn greyed until the
    // episode is in), both inside the popup's dark inner box, whose bottom edge is row 382.
    {"TheDownloadPopupsButtonsStandApart", "front-door.txt", "--seconds 20.5 --network-reachability lan", true,
     [](const Texture2D& picture) {
         std::string apart = TwoLinesApart(picture, {800, 1120, 330, 495}, 12, IsDimmedLetter);
         const std::vector<Rows> lines = LetterRows(picture, {800, 1120, 330, 495}, IsDimmedLetter);
         if (apart.empty() && lines.front().bottom < 386)
             apart = "\"Play Now\" reaches the box's edge: letter rows" + Describe(lines);
         return apart;
     }},
    // The backtalk tutorial's first comebacks: the keyword callouts over the left option ("I have a
    // ticket. You wait.") and the upper one ("The ferry won't wait.").
    {"TheBacktalkKeywordsStandAboveTheirOptions", "harbour-backtalk.txt", "--seconds 21.2 -playLevel E1_S01_A", false,
     [](const Texture2D& picture) {
         std::string left = KeywordAboveItsOption(picture, {150, 760, 420, 700});
         std::string up = KeywordAboveItsOption(picture, {600, 1330, 640, 830});
         return left.empty() && up.empty() ? std::string() : "left: " + left + "; up: " + up;
     }},
    // The same callouts at the low end of their travel, just after they appear, and the last comeback's
    // "moon" over "Tides answer to the moon." (the dockhand's long line, the game not paused) at the low
    // end of its travel too: each keyword stands clear above its option, not on it.
    {"TheBacktalkKeywordsStayClearOfTheirOptions", "harbour-backtalk.txt", "--seconds 20.55 -playLevel E1_S01_A", false,
     [](const Texture2D& picture) {
         std::string left = KeywordClearAboveItsOption(picture, {150, 760, 420, 700}, 10);
         std::string up = KeywordClearAboveItsOption(picture, {600, 1330, 640, 830}, 10);
         return left.empty() && up.empty() ? std::string() : "left: " + left + "; up: " + up;
     }},
    {"TheMoonKeywordStaysClearOfItsComeback", "harbour-backtalk.txt", "--seconds 26.1 -playLevel E1_S01_A", false,
     [](const Texture2D& picture) { return KeywordClearAboveItsOption(picture, {150, 760, 420, 700}, 10); }},
    // The harbour choice: each option reads across its side of the screen on at most two lines, not down
    // a narrow column one or two words wide.
    {"TheHarbourChoiceOptionsReadAcross", "harbour-choice.txt", "--seconds 8 -playLevel E1_S01_A", false,
     [](const Texture2D& picture) -> std::string {
         for (const Box& option : {Box{150, 760, 380, 700}, Box{1160, 1770, 380, 700}})
         {
             const std::vector<Rows> lines = LetterRows(picture, option);
             if (lines.empty() || lines.size() > 2)
                 return "an option is written on letter rows" + Describe(lines);
         }
         return {};
     }},
    // The journal over the quay's free roam: its page covers the move stick and the tutorial's text; its
    // backdrop fills the screen, under the darkened background, and its tabs are written at the top.
    {"TheJournalCoversTheFreeRoamHUD", "harbour-journal.txt", "--seconds 35 -playLevel E1_S01_A", false,
     [](const Texture2D& picture) {
         std::string seen = Filled(picture, {40, 260, 150, 900}, Color(0.024f, 0.031f, 0.047f, 1), "the journal's backdrop");
         if (seen.empty())
             seen = Written(picture, {270, 1650, 1000, 1040}, 2000, "the journal's tabs");
         return seen.empty() ? NoFreeRoamHUD(picture) : seen;
     }},
    // The journal's messages: the ferryman's thread is written in its bubbles, over the journal's page and
    // not under it, and nothing of the HUD shows.
    {"TheMessagesTabShowsItsThreadAndNoHUD", "harbour-sms.txt", "--seconds 50 -playLevel E1_S01_A", false,
     [](const Texture2D& picture) -> std::string {
         const int32_t thread = Count(picture, {714, 1290, 600, 658}, IsLetter);
         if (thread < 1000)
             return "the thread's second message has " + std::to_string(thread) + " letter pixels";
         return NoFreeRoamHUD(picture);
     }},
    // The jukebox covers the menu's scene: even beside its panel the screen is its own dark backdrop,
    // not the camera's clear colour, and its title is written over the panel.
    {"TheJukeboxCoversTheMenuScene", "zen.txt", "--seconds 20.5", false,
     [](const Texture2D& picture) -> std::string {
         const std::string backdrop = Filled(picture, {0, 100, 0, 1080}, c_windowBackdrop, "the jukebox's backdrop");
         return backdrop.empty() ? Written(picture, {830, 1090, 940, 976}, 1500, "the jukebox's title") : backdrop;
     }},
    // Listening in zen, the player looks at the jukebox level: the jukebox's panel and title are gone with
    // its editor and the middle of the screen is the camera's clear colour.
    {"ZenShowsTheLevelNotTheJukebox", "zen.txt", "--seconds 30.5", false,
     [](const Texture2D& picture) -> std::string {
         const int32_t dark = Count(picture, {300, 1620, 150, 930}, [](const Color& pixel) { return pixel.b < 0.4f; });
         if (dark > 0)
             return std::to_string(dark) + " pixels of the jukebox's panel cover the level";
         return {};
     }},
    // The servers popup over the main menu: its box is its own dark fill where the menu's "Extras" lies
    // beneath, and its message is written in it.
    {"TheServersPopupHidesTheMenuUnderItsBox", "zen.txt", "--seconds 15.5", false,
     [](const Texture2D& picture) {
         const std::string box = Filled(picture, {880, 1040, 460, 510}, Color(0.012f, 0.024f, 0.047f, 1), "the popup's fill");
         return box.empty() ? Written(picture, {600, 1320, 560, 596}, 2500, "the popup's message") : box;
     }},
    // The download popup over the episode list: its box is its own dark fill over the selected episode's
    // name, and its text is written in it.
    {"TheDownloadPopupHidesTheListUnderItsBox", "front-door.txt", "--seconds 20.5 --network-reachability lan", true,
     [](const Texture2D& picture) {
         const std::string box = Filled(picture, {852, 890, 392, 420}, Color(0.008f, 0.016f, 0.039f, 1), "the popup's fill");
         return box.empty() ? Written(picture, {740, 1180, 628, 668}, 1800, "the popup's text") : box;
     }},
    // The pause menu over the harbour choice darkens the screen behind it: the option beside the menu is
    // still there, dimmed, with no light letter left.
    {"ThePauseMenuDarkensTheChoiceBesideIt", "pause.txt", "--seconds 6.5 -playLevel E1_S01_A", false,
     [](const Texture2D& picture) -> std::string {
         const Box option = {1390, 1560, 455, 600};
         const int32_t light = Count(picture, option, IsLetter);
         const int32_t dimmed = Count(picture, option, IsDimmedLetter);
         if (light > 0 || dimmed < 500)
             return "beside the menu " + std::to_string(light) + " light and " + std::to_string(dimmed) + " dimmed letter pixels";
         return {};
     }},
    // The harbour choice comes while the debug window is open: the window stays in front, the option on
    // the right is not drawn over its lists.
    {"TheDebugWindowStaysInFrontOfTheChoice", "debug-window.txt", "--target tool --frames 160 -playLevel E1_S01_A", false,
     [](const Texture2D& picture) -> std::string {
         const int32_t light = Count(picture, {1380, 1560, 460, 610}, IsLetter);
         if (light > 0)
             return std::to_string(light) + " light pixels of the choice over the debug window";
         // The window is there: its panel beside its lists, and its timelines' header written.
         const std::string panel = Filled(picture, {1700, 1860, 100, 300}, Color(0.047f, 0.067f, 0.086f, 1), "the debug window's panel");
         return panel.empty() ? Written(picture, {1230, 1680, 900, 935}, 800, "the debug window's timelines header") : panel;
     }},
    // The debug window's search field with "E1_" typed and then a character no font of the game has and
    // an emoji: the field still shows what it can draw, not only its caret.
    {"TheDebugSearchFieldShowsTheTextAroundAMissingGlyph", "debug-window.txt", "--target tool --frames 125 -playLevel E1_S01_A", false,
     [](const Texture2D& picture) { return Written(picture, {170, 570, 60, 120}, 400, "the search field's text"); },
     false, false, "121   text \"\u6f22\U0001F600\"\n"},
    // The account panel logged in: its title, captions, fields, result and buttons all inside the dark
    // inner box of its panel, and nothing of them over the panel's frame (each band of the frame one
    // solid colour).
    {"TheAccountPanelKeepsItsFormInItsBox", "account.txt", "--seconds 25 --network-reachability lan", true,
     [](const Texture2D& picture) -> std::string {
         std::string seen = WrittenInsideItsBox(picture, {342, 1578, 203, 877}, {498, 1422, 289, 791}, 5000);
         for (const Box& band : {Box{345, 494, 206, 874}, Box{1426, 1575, 206, 874}, Box{345, 1575, 795, 874}, Box{345, 1575, 206, 285}})
             if (std::string solid = SolidBox(picture, band); seen.empty() && !solid.empty())
                 seen = "something is drawn over the panel's frame at columns " + std::to_string(band.left) + " to " + std::to_string(band.right) +
                        ", rows " + std::to_string(band.bottom) + " to " + std::to_string(band.top) + ": " + solid;
         return seen;
     },
     true},
    // The debug window hides what is under it: nothing of the harbour choice's right-hand option shows in
    // its lists' box, and its panel's corner is its own, with no start-up loading square left over it.
    {"TheDebugWindowHidesTheChoiceAndLeavesNoLoadingSquare", "debug-window.txt", "--target tool --frames 160 -playLevel E1_S01_A", false,
     [](const Texture2D& picture) {
         const std::string under = SolidBox(picture, {1320, 1620, 510, 560});
         return under.empty() ? Filled(picture, {1840, 1870, 40, 80}, Color(0.047f, 0.067f, 0.086f, 1), "the debug window's corner") : under;
     }},
    // The bollard's verb menu at the foot of the screen: it stands inside the screen, and its bottom
    // verb, "Jump The Fence", reads across its plate on one line (the key glyph beside it, not over it).
    {"TheBollardsVerbMenuStaysOnScreenAndReadsAcross", "harbour-freeroam-look.txt", "--seconds 40 -playLevel E1_S01_A", false,
     [](const Texture2D& picture) -> std::string {
         const Box menu = {1125, 1920, 0, 400};
         const std::vector<Rows> lines = LetterRows(picture, menu);
         if (lines.empty())
             return "no verb is written";
         int32_t left = 0, right = 0;
         LetterColumns(picture, menu, lines.front(), left, right);
         if (lines.front().bottom < 20 || lines.front().top - lines.front().bottom > 45 || right - left < 250)
             return "the bottom verb is cut off or wrapped: it spans columns " + std::to_string(left) + " to " + std::to_string(right) +
                    ", letter rows" + Describe(lines);
         return {};
     }},
    // The notice board's "Read" plate, whose point is near the top of the screen, stands whole on the
    // screen, its verb written inside; and the fog sign's plates keep clear of the HUD's corner button.
    {"TheNoticeBoardsReadPlateStaysOnTheScreen", "harbour-posters.txt", "--seconds 30.8 -playLevel E1_S01_A", false,
     [](const Texture2D& picture) -> std::string {
         const int32_t edge = Count(picture, {0, 1920, 1072, 1080}, IsVerbPlate);
         if (edge > 0)
             return std::to_string(edge) + " pixels of a verb plate on the screen's top rows";
         return Written(picture, {300, 650, 980, 1072}, 200, "the notice board's \"Read\"");
     }},
    {"TheFogSignsPlatesKeepClearOfTheCornerButton", "harbour-fog.txt", "--seconds 32.5 -playLevel E1_S01_A", false,
     [](const Texture2D& picture) -> std::string {
         const int32_t beside = Count(picture, {1797, 1804, 880, 1020}, IsVerbPlate);
         if (beside > 0)
             return std::to_string(beside) + " pixels of a verb plate against the corner button";
         return Written(picture, {1200, 1780, 700, 1000}, 300, "the fog sign's verbs");
     }},
    // The touch HUD's corner button shows its icon, three light bars, not an empty square.
    {"TheHUDsCornerButtonShowsItsIcon", "harbour-freeroam-look.txt", "--seconds 40 -playLevel E1_S01_A", false,
     [](const Texture2D& picture) { return Written(picture, {1820, 1900, 925, 985}, 800, "the corner button's icon"); }},
    // At the mooring post the tutorial's "Swipe to look around" stands clear of the verb menu: the
    // "Read" button's plate holds its verb alone, and the tutorial's text is written beside the corner.
    {"TheTutorialLeavesTheMooringPostsReadButtonClear", "harbour-journal.txt", "--seconds 30.8 -playLevel E1_S01_A", false,
     [](const Texture2D& picture) -> std::string {
         const Box plate = {1300, 1800, 556, 622};
         const std::vector<Rows> lines = LetterRows(picture, plate);
         if (lines.size() != 1 || Count(picture, plate, IsLetter) < 500)
             return "the Read button's plate holds letter rows" + Describe(lines);
         return Written(picture, c_tutorialText, 1000, "the tutorial's text");
     }},
    // The finished episode's scene list: its corner buttons, "Select" over "Choices", both whole above the
    // screen's bottom, each on its own plate, apart.
    {"TheSceneListsCornerButtonsStayOnScreen", "whole-road.txt", "--seconds 85 --network-reachability lan", true,
     [](const Texture2D& picture) -> std::string {
         const std::vector<Rows> lines = LetterRows(picture, {1600, 1920, 0, 250}, IsWhiteLetter);
         if (lines.size() != 2 || lines.front().bottom < 4)
             return "the corner buttons are not both whole: letter rows" + Describe(lines);
         return ButtonsOnTheirPlates(picture, {1600, 1920, 0, 250}, 2);
     }},
    // The extras over the main menu: their backdrop fills the screen beside their panel, nothing of the
    // menu's "Save Slot 1" or "Options" shows through the panel, and the entries stand centred under the
    // title, one under another.
    {"TheExtrasCoverTheMenuAndCentreTheirEntries", "extras.txt", "--seconds 13.8 --network-reachability lan", true,
     [](const Texture2D& picture) -> std::string {
         std::string seen = Filled(picture, {1810, 1920, 0, 1080}, c_windowBackdrop, "the extras' backdrop");
         if (seen.empty())
             seen = SolidBox(picture, {1600, 1760, 1000, 1040});
         if (seen.empty())
             seen = SolidBox(picture, {1640, 1795, 60, 120});
         if (seen.empty())
             seen = Written(picture, {880, 1040, 935, 980}, 1000, "the extras' title");
         if (!seen.empty())
             return seen;
         const Box list = {600, 1320, 420, 760};
         const std::vector<Rows> entries = LetterRows(picture, list);
         if (entries.size() < 5)
             return "the entries are written on letter rows" + Describe(entries);
         for (const Rows& entry : entries)
         {
             int32_t left = 0, right = 0;
             LetterColumns(picture, list, entry, left, right);
             if (std::abs(left + right - 2 * 960) > 16)
                 return "an entry stands off the title's centre: columns " + std::to_string(left) + " to " + std::to_string(right);
         }
         return {};
     },
     true, true},
    // The scene list's "Collector's Mode" confirmation: its title, its two-line message and its two
    // buttons all inside the dark inner box of its panel, none on the frame.
    {"TheCollectorsModePopupKeepsItsTextInItsBox", "scenes-after-end.txt", "--seconds 19 --network-reachability lan", true,
     [](const Texture2D& picture) -> std::string {
         const std::string inside = WrittenInsideItsBox(picture, {456, 1464, 289, 791}, {581, 1339, 350, 730}, 8000);
         if (!inside.empty())
             return inside;
         const std::vector<Rows> buttons = LetterRows(picture, {581, 1339, 350, 470});
         if (buttons.size() != 2)
             return "the buttons are written on letter rows" + Describe(buttons);
         return Written(picture, {581, 1339, 650, 700}, 1500, "the popup's title");
     },
     false, true, "18s   key press Return\n18.1s key release Return\n"},
    // A save slot's date ends inside the slot's box, clear of the Delete column beside it.
    {"TheSaveSlotsDateStaysClearOfTheDeleteColumn", "saves.txt", "--seconds 22.3 --network-reachability lan", false,
     [](const Texture2D& picture) { return KeptInside(picture, {1100, 1329, 655, 695}, {{1329, 1460, 655, 695}}, 300, "the save slot's date"); }},
    // The loading window over the first level's load: the episode's art fills the screen (its sun in
    // gold), and the touch HUD's corner button is not drawn over it: its corner is the art's sky, as
    // the same rows further left.
    {"TheLoadingWindowShowsItsArtAndNoHUD", "", "--frames 50 -playLevel E1_S01_A", false,
     [](const Texture2D& picture) -> std::string {
         const int32_t sun = Count(picture, {540, 750, 600, 810}, IsPickColour);
         if (sun < 30000)
             return "the art's sun has " + std::to_string(sun) + " gold pixels";
         for (int32_t y = 900; y < 1020; ++y)
         {
             const Color sky = picture.GetPixel(1600, y);
             for (int32_t x = 1790; x < 1920; ++x)
             {
                 const Color pixel = picture.GetPixel(x, y);
                 if (std::max({std::abs(pixel.r - sky.r), std::abs(pixel.g - sky.g), std::abs(pixel.b - sky.b)}) > 0.02f)
                     return "something is drawn over the art's corner at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
             }
         }
         return {};
     }},
    // The choices screen over the finished episode's scene list, the servers notice answered: its own
    // backdrop beside its panel, everything it writes (the title, the question, the answers, the ticker,
    // refresh and the corner buttons) inside the panel's inner box, and the chosen answer's row reads
    // marker, dash and answer apart, each in its own columns.
    {"TheChoicesScreenCoversTheSceneListAndHoldsItsAnswers", "scenes-after-end.txt", "--seconds 21 --network-reachability lan", true,
     [](const Texture2D& picture) -> std::string {
         std::string seen = Filled(picture, {0, 100, 0, 1080}, c_windowBackdrop, "the choices screen's backdrop");
         if (seen.empty())
             seen = WrittenInsideItsBox(picture, {116, 1804, 48, 1032}, c_choicesInnerBox, 8000);
         if (!seen.empty())
             return seen;
         const std::vector<Rows> chosen = LetterRows(picture, c_choicesInnerBox, IsPickColour);
         if (chosen.size() != 1)
             return "the chosen answer is written in gold on rows" + Describe(chosen);
         const std::vector<Rows> columns =
             LetterColumnRuns(picture, {c_choicesInnerBox.left, c_choicesInnerBox.right, chosen.front().bottom, chosen.front().top + 1});
         if (columns.size() < 3 || columns[0].top - columns[0].bottom > 30 || columns[1].bottom - columns[0].top - 1 < 8 ||
             columns[1].top - columns[1].bottom > 30 || columns[2].bottom - columns[1].top - 1 < 8)
             return "the chosen row's marker, dash and answer run together: letter columns" + Describe(columns);
         return {};
     },
     false, true, "18s   touch 0 began 1764 99\n18.1s touch 0 ended\n19.5s key press Return\n19.6s key release Return\n"},
    // The pause menu: its title "Paused" and its entries inside the dark inner box of its panel, none on
    // the frame, and its corner buttons, "Back" over "Back to Play", apart.
    {"ThePauseTitleStandsInItsBoxAndItsCornerButtonsApart", "pause.txt", "--seconds 6.5 -playLevel E1_S01_A", false,
     [](const Texture2D& picture) {
         const std::string box = WrittenInsideItsBox(picture, {594, 1326, 174, 906}, {686, 1234, 266, 814}, 5000);
         return box.empty() ? ButtonsOnTheirPlates(picture, {1480, 1920, 0, 250}, 2) : box;
     }},
    // The second episode selected on the episode list, which has no art yet: the list's own backdrop
    // covers the main menu (its save slot at the top right, its news at the bottom), and the card's
    // status line is written inside the card's inner box, wrapped to it.
    {"TheEpisodeListCoversTheMenuAndKeepsTheStatusOnItsCard", "front-door.txt", "--seconds 18.8 --network-reachability lan", false,
     [](const Texture2D& picture) -> std::string {
         std::string seen = Filled(picture, {1600, 1760, 1000, 1040}, c_windowBackdrop, "the episode list's backdrop over the save slot");
         if (seen.empty())
             seen = Filled(picture, {240, 1660, 25, 70}, c_windowBackdrop, "the episode list's backdrop over the news");
         if (!seen.empty())
             return seen;
         return KeptInside(picture, {790, 1130, 440, 560}, {{700, 790, 440, 560}, {1130, 1220, 440, 560}}, 500, "the card's status");
     }},
    // The finished episode's scene list, its first scene selected: the scene's name ("Harbour Steps") and
    // its description read against what they are written on.
    {"TheSceneListsSelectedSceneReads", "whole-road.txt", "--seconds 85 --network-reachability lan", true,
     [](const Texture2D& picture) {
         const std::string title = Readable(picture, {834, 1090, 277, 313}, "the scene's name");
         return title.empty() ? Readable(picture, {426, 1493, 228, 253}, "the scene's description") : title;
     }},
    // The bollard's verb menu: each of its three verbs stands in the middle of its plate, and nothing else
    // is drawn on the plates (the menu's arrow keeps clear of them).
    {"TheBollardsVerbsStandOnTheirPlates", "harbour-freeroam-look.txt", "--seconds 40 -playLevel E1_S01_A", false,
     [](const Texture2D& picture) -> std::string {
         const auto plate = [](const Color& pixel) {
             return std::abs(pixel.r - 0.094f) < 0.02f && std::abs(pixel.g - 0.141f) < 0.02f && std::abs(pixel.b - 0.22f) < 0.02f;
         };
         const std::vector<Box> plates = Plates(picture, {1000, 1920, 0, 540}, plate);
         if (plates.size() != 3)
             return std::to_string(plates.size()) + " verb plates instead of three";
         for (const Box& each : plates)
             if (std::string seen = OnItsPlate(picture, each, 6, 9); !seen.empty())
                 return seen;
         return {};
     }},
    // The settings over the main menu cover it (nothing of its save slot or its news shows through), and
    // their corner buttons, "Select" over "Back", stand apart.
    {"TheSettingsCoverTheMenuAndStandTheirCornerButtonsApart", "saves.txt", "--seconds 19.8 --network-reachability lan", false,
     [](const Texture2D& picture) {
         std::string seen = SolidBox(picture, {1600, 1760, 1000, 1040});
         if (seen.empty())
             seen = SolidBox(picture, {240, 1660, 25, 70});
         return seen.empty() ? ButtonsOnTheirPlates(picture, {1640, 1900, 180, 340}, 2) : seen;
     }},
    // The settings opened from the pause menu cover what lies under them: nothing of the harbour's
    // choice or of its consequence notice shows through the settings' screen.
    {"ThePausesSettingsCoverThePauseMenu", "", "--seconds 10 -playLevel E1_S01_A", false,
     [](const Texture2D& picture) {
         const std::string choice = SolidBox(picture, {250, 590, 505, 570});
         return choice.empty() ? SolidBox(picture, {70, 480, 975, 1000}) : choice;
     },
     false, false,
     "6s   key press Escape\n6.1s key release Escape\n6.5s key press DownArrow\n6.6s key release DownArrow\n"
     "7s   key press DownArrow\n7.1s key release DownArrow\n7.5s key press DownArrow\n7.6s key release DownArrow\n"
     "8s   key press DownArrow\n8.1s key release DownArrow\n8.5s key press Return\n8.6s key release Return\n"},
    // How to Play over the pause menu: its backdrop hides the harbour choice beside its panel, its title,
    // picture and text stand inside the panel's inner box, and its four corner buttons ("Previous",
    // "Next", "Back", "Back to Play") stand on the screen, each on its own plate.
    {"HowToPlayCoversThePauseMenuAndKeepsItsButtonsOnScreen", "pause.txt", "--seconds 7.9 -playLevel E1_S01_A", false,
     [](const Texture2D& picture) {
         std::string seen = SolidBox(picture, {280, 420, 515, 560});
         if (seen.empty())
             seen = WrittenInsideItsBox(picture, {426, 1494, 148, 935}, {559, 1361, 245, 835}, 5000);
         return seen.empty() ? ButtonsOnTheirPlates(picture, {1500, 1920, 0, 440}, 4) : seen;
     }},
    // The journal's tabs drawn as they open: the people list (Pell met, Tolvi not yet), the graffiti
    // tab's episode, the places tab's place not found yet.
    {"TheJournalsPeopleTabDrawsItsListAsItOpens", "harbour-journal-tabs.txt", "--seconds 13.5 -playLevel E1_S01_A", false,
     [](const Texture2D& picture) {
         const std::string pell = Written(picture, {620, 820, 570, 625}, 300, "Pell's name");
         return pell.empty() ? Written(picture, {1080, 1320, 570, 625}, 300, "Tolvi's \"Not met yet\"") : pell;
     }},
    {"TheJournalsGraffitiTabDrawsItsEpisodeAsItOpens", "harbour-journal-tabs.txt", "--seconds 14.5 -playLevel E1_S01_A", false,
     [](const Texture2D& picture) { return Written(picture, {560, 860, 570, 625}, 300, "the episode's title"); }},
    {"TheJournalsPlacesTabSaysNothingIsFoundYet", "harbour-journal-tabs.txt", "--seconds 15.5 -playLevel E1_S01_A", false,
     [](const Texture2D& picture) { return Written(picture, {850, 1070, 570, 625}, 300, "\"Not found yet\""); }},
    // The jukebox's songs: on each row the number stands in the plate's light band on the left, and the
    // title and the artist wholly in its dark middle (columns 560 to 1360), none of them across the two.
    {"TheJukeboxTitlesStandInTheirRowsMiddle", "zen.txt", "--seconds 20.5", false,
     [](const Texture2D& picture) -> std::string {
         for (const Box& row : {Box{430, 1490, 815, 855}, Box{430, 1490, 735, 775}})
         {
             const std::vector<Rows> columns = LetterColumnRuns(picture, row);
             if (columns.size() < 3 || columns.front().top >= 556)
                 return "the row's number is not alone in the light band: letter columns" + Describe(columns);
             for (size_t i = 1; i < columns.size(); ++i)
                 if (columns[i].bottom < 562 || columns[i].top > 1358)
                     return "a title or an artist runs across the row's two shades: letter columns" + Describe(columns);
         }
         return {};
     }},
    // The jukebox's songs: each row's artist ends inside the row's plate (whose right edge is column
    // 1494), not past it.
    {"TheJukeboxRowsKeepTheirArtistsInside", "zen.txt", "--seconds 20.5", false,
     [](const Texture2D& picture) { return KeptInside(picture, {1200, 1494, 719, 876}, {{1496, 1545, 719, 876}}, 300, "the artists"); }},
};

// A screen is named by its case in the test's output.
void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.name; }

class SampleScreensPictureTest : public BrimorTest::BrimorRunTest, public ::testing::WithParamInterface<Screen>
{
};

TEST_P(SampleScreensPictureTest, ReadsAsMeant)
{
    const Screen& screen = GetParam();
    Texture2D picture;
    ASSERT_NO_FATAL_FAILURE(BrimorTest::TakeUIPicture(
        {screen.road, screen.arguments, screen.serve, screen.online, screen.afterTheWholeRoad, screen.moreInput}, m_folder, picture));
    EXPECT_EQ(screen.check(picture), "");
}

INSTANTIATE_TEST_SUITE_P(Screens, SampleScreensPictureTest, ::testing::ValuesIn(c_screens),
                         [](const ::testing::TestParamInfo<Screen>& info) { return std::string(info.param.name); });

}  // namespace
