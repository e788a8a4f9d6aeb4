#pragma once

#include <array>

#include "lib/objectdb/QuorTypes.h"

// Object ids of the title's game data that the e-mail screen names.

// The interface item whose asset list holds the contacts.
inline constexpr QuorID idEMAIL_CONTACT_LIST = 45311;
// The send button, the attachment's name and text items, and the text the
// attachment of an article shows.
inline constexpr QuorID idEMAIL_SEND_BUTTON = 40502;
inline constexpr QuorID idEMAIL_ATTACH_NAME = 40436;
inline constexpr QuorID idEMAIL_ATTACH_TEXT = 40437;
inline constexpr QuorID idEMAIL_ARTICLE_LABEL = 94881;

// The address rows, check marks and page sizes of the address groups.
inline constexpr std::array<QuorID, 5> aidEMAIL_TO_ROWS = {40423, 40424, 40425, 40426, 40427};
inline constexpr std::array<QuorID, 5> aidEMAIL_TO_CHECKS = {40416, 40417, 40418, 40419, 40420};
inline constexpr std::array<QuorID, 5> aidEMAIL_CC_ROWS = {40453, 40454, 40455, 40456, 40457};
inline constexpr std::array<QuorID, 5> aidEMAIL_CC_CHECKS = {40448, 40449, 40450, 40451, 40452};
inline constexpr std::array<QuorID, 9> aidEMAIL_PDA_ROWS = {65031, 65030, 65029, 37215, 37216,
                                                            37217, 37218, 37219, 37220};
inline constexpr std::array<QuorID, 3> aidEMAIL_TO_SHOWN = {40430, 40431, 40432};
inline constexpr std::array<QuorID, 3> aidEMAIL_CC_SHOWN = {40433, 40434, 40435};
inline constexpr std::array<QuorID, 1> aidEMAIL_PDA_SHOWN = {40516};

// The contacts that answer mail, by contact index.
inline constexpr std::array<QuorID, 9> aidEMAIL_RESPONDERS = {45284, 45290, 45298, 45300, 64037,
                                                              45296, 45304, 45294, 45282};

// The pairs that announce unread mail: (trigger, action list) for modes
// 'a' and 'b'.
inline constexpr QuorID idEMAIL_NEWS_A_TRIGGER = 86308;
inline constexpr QuorID idEMAIL_NEWS_A_LIST = 86310;
inline constexpr QuorID idEMAIL_NEWS_B_TRIGGER = 86314;
inline constexpr QuorID idEMAIL_NEWS_B_LIST = 86316;

// The message the inbox never keeps.
inline constexpr QuorID idEMAIL_DROPPED = 63611;

// The three story messages and the items they show.
inline constexpr QuorID idEMAIL_STORY_1 = 61775;
inline constexpr QuorID idEMAIL_STORY_2 = 61765;
inline constexpr QuorID idEMAIL_STORY_3 = 64527;
inline constexpr QuorID idEMAIL_STORY_ITEM = 54950;

// The inbox rows: per column (first header line, second header line, read
// mark) eight items, one set for the screen's 'P' mode and one for the
// others. Unlike the ids above, which items a title uses for these rows is
// not known, and nothing in the title's data names them: these ids are a
// convention of this program and of the titles its writer makes, and a title
// whose e-mail layout uses other items shows an empty inbox.
inline constexpr std::array<QuorID, 8> aidINBOX_FIRST = {40460, 40461, 40462, 40463, 40464, 40465, 40466, 40467};
inline constexpr std::array<QuorID, 8> aidINBOX_SECOND = {40470, 40471, 40472, 40473, 40474, 40475, 40476, 40477};
inline constexpr std::array<QuorID, 8> aidINBOX_READ = {40480, 40481, 40482, 40483, 40484, 40485, 40486, 40487};
inline constexpr std::array<QuorID, 8> aidINBOX_P_FIRST = {65040, 65041, 65042, 65043, 65044, 65045, 65046, 65047};
inline constexpr std::array<QuorID, 8> aidINBOX_P_SECOND = {65050, 65051, 65052, 65053, 65054, 65055, 65056, 65057};
inline constexpr std::array<QuorID, 8> aidINBOX_P_READ = {65060, 65061, 65062, 65063, 65064, 65065, 65066, 65067};
