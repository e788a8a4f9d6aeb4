#pragma once

#include <vector>

#include "lib/core/RectCLASS.h"

#include "lib/objectdb/QuorTypes.h"
#include "tools/titlewriter/GameWorldWriter.h"

namespace titlewriter {

// The ids of the mail screens' own game data that no screen code names:
// the three layouts, their panels and the message reading pane.
namespace mailscreens {
inline constexpr QuorID kEmailLayout = 30000;
inline constexpr QuorID kEmailPanel = 30010;
inline constexpr QuorID kPDALayout = 30100;
inline constexpr QuorID kPDAPanel = 30110;
inline constexpr QuorID kNotepadLayout = 30200;
inline constexpr QuorID kNotepadPanel = 30210;
inline constexpr QuorID kReadPane = 40490;
// A note of the last page, which has no key note.
inline constexpr QuorID kLastPageNote = 63380;
// The contacts of the e-mail screen, in the order of its list.
inline constexpr QuorID kContacts[] = {45290, 45284, 45298, 45300, 64037, 45296};
// The cards of the PDA, in the order of its list.
inline constexpr QuorID kCards[] = {45282, 42906, 42908};
// The variable the title's scripts keep the shown message in, then the
// variables the notepad and the PDA read.
inline constexpr QuorID kVarShownMessage = 5120;
inline constexpr QuorID kVariables[] = {kVarShownMessage, 5122, 5325, 5328, 5329, 5330};
}  // namespace mailscreens

// What the mail screens' writer made besides the fixed ids: the messages
// (text assets whose second and third lines are the inbox headers) and the
// replies of the first notepad page, one per contact index.
struct MailScreensMade {
    std::vector<QuorID> messages;
    std::vector<QuorID> pageReplies;
};

// A link of a view that opens the e-mail screen: its click shows the
// layout, whose panel's activation opens the screen, sends the first three
// messages, moves them into the inbox and shows it with the To page. The
// link (its hot spot takes the id before it) is added first.
struct MailClick {
    SLViewCLASS* pView = nullptr;
    QuorID       idNav = 0;
    QuorID       idCursor = 0;
    RectCLASS    rect;
};

// Adds the game data of the e-mail screen, the PDA and the notepad to the
// world: the layouts and items at the ids their code names, the contacts,
// cards, notes, contact notes and labels as text assets, the notepad's 23
// day pages, the variables (dynamic database) and the enable records of the
// items that are shown and hidden. Every fixed id must lie above what the
// world handed out so far; the static ids start at 30000, the variables at
// 5122. Answers the ids of the messages and replies it made.
MailScreensMade WriteMailScreens(GameWorldWriter& world, ULONG ulMessages = 12, const MailClick* pClick = nullptr);

}  // namespace titlewriter
