#pragma once

#include <array>

#include "lib/objectdb/QuorTypes.h"

// Object ids of the title's game data that the notepad names.

inline constexpr ULONG ulNOTEPAD_DAYS = 23;
// The pages 0 to 22: the page item, the reply item (0: none) and the key
// note that shows the forward item (0: none).
struct NotepadPage {
    QuorID idItem;
    QuorID idReplies;
    QuorID idKeyNote;
};
inline constexpr std::array<NotepadPage, ulNOTEPAD_DAYS> aNOTEPAD_PAGES = {{
    {45344, 63620, 63249},
    {45345, 63664, 63273},
    {45346, 63628, 63280},
    {45348, 63636, 63292},
    {45347, 63658, 63290},
    {45349, 63638, 63300},
    {45350, 63634, 63312},
    {50378, 63656, 63324},
    {63395, 63622, 63332},
    {63389, 63632, 63336},
    {63393, 63614, 63338},
    {63397, 63660, 63340},
    {63399, 63618, 63346},
    {63401, 63626, 63348},
    {63403, 63646, 63352},
    {63405, 63642, 63354},
    {63409, 63654, 63358},
    {63411, 63598, 63362},
    {63413, 63620, 63364},
    {63415, 63648, 63366},
    {63417, 63650, 63370},
    {63419, 63644, 63379},
    {63421, 0, 0},
}};
// Day 2's forward item also needs these two notes.
inline constexpr std::array<QuorID, 2> aidNOTEPAD_DAY2_NOTES = {63282, 63284};

// The contact notes: (day, contact, note, label).
struct NotepadContactNote {
    ULONG  ulDay;
    QuorID idContact;
    QuorID idNote;
    QuorID idLabel;
};
inline constexpr std::array<NotepadContactNote, 7> aNOTEPAD_CONTACT_NOTES = {{
    {5, 45298, 61766, 67075},
    {6, 45300, 61770, 67083},
    {6, 45298, 61767, 67077},
    {10, 45284, 61771, 67085},
    {16, 45298, 61774, 67091},
    {19, 45298, 61772, 67087},
    {21, 45298, 61773, 67089},
}};

// Items: the notes' scroll text, the day number, the forward item and the
// contact label; the default contact label.
inline constexpr QuorID idNOTEPAD_SCROLL = 51444;
inline constexpr QuorID idNOTEPAD_DAY_NUMBER = 67486;
inline constexpr QuorID idNOTEPAD_FORWARD = 63423;
inline constexpr QuorID idNOTEPAD_LABEL = 40873;
inline constexpr QuorID idNOTEPAD_DEFAULT_LABEL = 67431;

// The story variables that rewrite the day table.
inline constexpr QuorID idNOTEPAD_VAR_SWAP_5_6 = 5328;
inline constexpr QuorID idNOTEPAD_VAR_SWAP_5_7 = 5329;
inline constexpr QuorID idNOTEPAD_VAR_SWAP_5_8 = 5330;
inline constexpr QuorID idNOTEPAD_VAR_SWAP_13_14 = 5325;

// The contact picked on days 1 and 4, the variable of day 1, and that
// day's label and note; day 4's contact, notes and label.
inline constexpr QuorID idNOTEPAD_CONTACT_COUNTED = 45290;
inline constexpr QuorID idNOTEPAD_VAR_DAY1 = 1980;
inline constexpr QuorID idNOTEPAD_DAY1_LABEL = 67073;
inline constexpr QuorID idNOTEPAD_DAY1_NOTE = 61776;
inline constexpr QuorID idNOTEPAD_DAY4_CONTACT = 45298;
inline constexpr QuorID idNOTEPAD_DAY4_KEY = 63288;
inline constexpr QuorID idNOTEPAD_DAY4_LABEL = 67079;
inline constexpr QuorID idNOTEPAD_DAY4_NOTE_KNOWN = 61769;
inline constexpr QuorID idNOTEPAD_DAY4_NOTE = 61768;

// The reply item with the one exception, its pair and its extra message.
inline constexpr QuorID idNOTEPAD_SPECIAL_REPLIES = 63664;
inline constexpr QuorID idNOTEPAD_SPECIAL_TRIGGER = 44085;
inline constexpr QuorID idNOTEPAD_SPECIAL_LIST = 44089;
inline constexpr QuorID idNOTEPAD_SPECIAL_MESSAGE = 64526;
