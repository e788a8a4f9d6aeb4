#pragma once

#include <map>

#include "lib/objectdb/QuorTypes.h"
#include "tools/titlewriter/GameWorldWriter.h"

class SLViewCLASS;

namespace titlewriter {

// The invented texts the tests type and read.
namespace termscreens {
inline constexpr const char* kNameRose = "ROSE HALLOWAY";     // person 3, letters G and Z
inline constexpr const char* kNameIvo = "IVO KERN";           // person 7, letter Z only
inline constexpr const char* kNameMaeve = "MAEVE CORR";       // person 13, restricted
inline constexpr const char* kRoseRecord = "ROSE HALLOWAY";   // the first field of her record (37564)
inline constexpr const char* kRosePhone = "HOME 2065550103";  // finds person 3
inline constexpr const char* kRefusedPhone = "2065550141";    // result -1
inline constexpr const char* kUnknownPhone = "2065550186";    // result -2
inline constexpr const char* kSpecialG = "GAMMA7";            // stored in capitals
inline constexpr const char* kSpecialZ = "zulu9";             // stored in lower case
inline constexpr const char* kNoMatch = "NO RECORD FOUND";
inline constexpr const char* kRestricted = "ACCESS RESTRICTED";
inline constexpr const char* kHarbourArticle = "HARBOUR FERRY RESUMES SERVICE";  // 55585
inline constexpr const char* kLighthouseArticle = "LIGHTHOUSE KEEPER MISSING";   // 55591
inline constexpr const char* kConnectName = "vane";                              // 57905
inline constexpr const char* kConnectPassword = "Lantern42";                     // 68915
inline constexpr const char* kBookName = "keeper";                               // 68913
inline constexpr const char* kBookPassword = "tide";                             // 68910
inline constexpr const char* kGuestName = "guest";                               // 92074 with 92076, reply 92089
inline constexpr const char* kFirstPhrase = "OPEN SESAME";                       // runs phrase pair 0
inline constexpr const char* kLastPhrase = "SEA GLASS";                          // the 26th: runs pair 25
inline constexpr const char* kExtraPhrase = "NORTH WIND";                        // a 27th, with no pair
}  // namespace termscreens

// Which of the typing screens' game data to write.
struct TermScreensPlan {
    bool records = true;   // the person-records terminal
    bool articles = true;  // the article search
    bool login = true;     // the login screen and its message layout
    bool segments = true;  // the segment bar
    // The screens' variables: a title whose variables already took higher
    // ids goes without them (the screens then skip what needs them).
    bool variables = true;
};

// What the writer made under ids of its own choosing.
struct TermScreensIds {
    QuorID recordsLayout = 0;
    QuorID articlesLayout = 0;
    QuorID articlesScroll = 0;  // the item the articles scroll over
    QuorID loginLayout = 0;
    QuorID segmentsLayout = 0;
    // The one action of each fixed action list, by the list's id: what a
    // run of the list posts.
    std::map<QuorID, QuorID> markers;
};

// Writes the typing screens' game data into the world at the object ids
// the screens name (invented people, numbers, articles and passwords),
// each screen on a layout of its own: items, texts, variables and fixed
// (trigger, action list) pairs whose lists hold one marker action. The ids
// of every database it adds to must lie above those the world has handed
// out; objects without a fixed id follow.
TermScreensIds WriteTermScreens(GameWorldWriter& world, const TermScreensPlan& plan = {});

// The sample title's search terminal: the records terminal's game data and
// a link over the middle of the view to a view of another node (so that a
// click stays) whose click shows the terminal; the entry takes the keys
// and Enter searches by name with the letter G.
void WriteSampleSearchTerminal(GameWorldWriter& world, SLViewCLASS& view, const SLViewCLASS& otherNodeView);

}  // namespace titlewriter
