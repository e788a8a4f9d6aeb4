#pragma once

#include <array>

#include "engine/screens/EngineIFaceINGIDs.h"
#include "lib/core/Types.h"

// Object ids of the title's game data that the login screen names. Every
// accepted name and password is one of these texts: the program holds
// none.
namespace EngineIFacePassword {

using EngineIFaceING::ActionPair;

// One text field: its display, caret and focus items, where its text line
// starts, its length limit and the pair its Enter runs.
struct FieldRow {
    QuorID     idDisplay;
    QuorID     idCaret;
    QuorID     idFocus;
    LONG       lCaretX;
    LONG       lCaretY;
    ULONG      ulLimit;
    ActionPair enter;
};

// Fields 0 and 1 (name, password) of the connection panel, 2 and 3 of the
// password book.
inline constexpr std::array<FieldRow, 4> arFIELDS = {{
    {50811, 64485, 50747, 260, 227, 23, {39475, 39477}},
    {50828, 64485, 50748, 260, 288, 23, {39475, 39477}},
    {51351, 64489, 50749, 264, 134, 21, {39584, 39586}},
    {51352, 64489, 50750, 293, 160, 17, {39584, 39586}},
}};

// The connection's texts: its name and password, and four further pairs
// with their replies.
inline constexpr QuorID idCONNECT_NAME = 57905;
inline constexpr QuorID idCONNECT_PASSWORD = 68915;
struct AlternativeRow {
    QuorID idName;
    QuorID idPassword;
    QuorID idReply;
};
inline constexpr std::array<AlternativeRow, 4> arALTERNATIVES = {{
    {92074, 92076, 92089},
    {92078, 92087, 92097},
    {92083, 92087, 92105},
    {92085, 92087, 92113},
}};

inline constexpr QuorID idREFUSED_REPLY = 67487;
inline constexpr QuorID idLOCKED_REPLY = 67500;     // from the third counted failure on
inline constexpr QuorID idBOOK_LATE_REPLY = 89627;  // from the fourth book check on

inline constexpr QuorID idBOOK_NAME = 68913;
inline constexpr QuorID idBOOK_PASSWORD = 68910;

inline constexpr QuorID idVAR_REMEMBERED = 4946;
inline constexpr QuorID idVAR_CONNECT_FAILURES = 5327;
inline constexpr QuorID idVAR_BOOK_CHECKS = 5326;

inline constexpr LONG lLOCK_FAILURES = 3;
inline constexpr LONG lBOOK_LATE_CHECKS = 4;

// The item listing the phrases of the phrase entry, and the pair each
// phrase runs, in the same order.
inline constexpr QuorID                     idPHRASES = 71949;
inline constexpr std::array<ActionPair, 26> arPHRASE_PAIRS = {{
    {71960, 71961},
    {74704, 74706},
    {65501, 65503},
    {82108, 82109},
    {83057, 84102},
    {65506, 65508},
    {84564, 84566},
    {84569, 84570},
    {84572, 84573},
    {84577, 84578},
    {84580, 84581},
    {84583, 84584},
    {84586, 84587},
    {84589, 84590},
    {85523, 85524},
    {85538, 85539},
    {85590, 85591},
    {85593, 85594},
    {85596, 85597},
    {85599, 85600},
    {85602, 85603},
    {85605, 85606},
    {85611, 85612},
    {58704, 58706},
    {86353, 86354},
    {86642, 86643},
}};

}  // namespace EngineIFacePassword
