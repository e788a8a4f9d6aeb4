#pragma once

// Input scripts of the sample title that save and load games in its data
// folder, for the tests that run the program.
namespace testsupport {

// Start, skip the start movie, walk to the stairs, save there as game1.sl,
// walk back to the hall, load game1.sl from there and quit.
inline constexpr const char* pszSAVE_THEN_LOAD = "at 300 click 320 240\n"
                                                 "at 900 click 320 200\n"
                                                 "at 2500 answer game1.sl\n"
                                                 "at 2600 click 320 110\n"
                                                 "at 3000 click 450 320\n"
                                                 "at 3700 answer game1.sl\n"
                                                 "at 3800 click 320 110\n"
                                                 "at 4500 key alt+x\n";
// Start, load game1.sl from the hall, walk on, save as game2.sl and quit.
inline constexpr const char* pszLOAD_THEN_SAVE = "at 300 click 320 240\n"
                                                 "at 900 answer game1.sl\n"
                                                 "at 1000 click 320 110\n"
                                                 "at 1600 click 320 200\n"
                                                 "at 3200 answer game2.sl\n"
                                                 "at 3300 click 320 110\n"
                                                 "at 4000 key alt+x\n";

}  // namespace testsupport
