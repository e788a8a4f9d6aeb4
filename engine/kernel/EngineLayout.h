#pragma once

#include "gamedata/SLLayoutConstants.h"
#include "lib/core/RectCLASS.h"
#include "lib/core/Types.h"
#include "lib/display/ZOrderCLASS.h"
#include "lib/imaging/RgbColorCLASS.h"

// The engine's layout of the 640 by 480 game frame, beside the game data's
// screen rectangles: a 90-pixel band at the top, the view band from y 90 to
// y 330 and the interface band below it. Built before the program's entry
// runs, never changed.

// The centre strip of the view band, under the engine's own name.
inline const RectCLASS& rcVIEW_CENTRE = rcVIEW_CENTER;
// The display size asked for when the screen mode changes; equal to
// rcSCREEN but a constant of its own.
inline const RectCLASS rcFULL_SCREEN(0, 0, 640, 480);
// The two interface colours.
inline const RgbColorCLASS rgbINTERFACE_BLUE(46, 107, 140, 0);
inline const RgbColorCLASS rgbINTERFACE_GREY(60, 60, 60, 0);
// The view band.
inline const RectCLASS rcVIEW(0, 90, 640, 330);
// The interface depth of layouts and their items, the front-most layer.
inline const ZOrderCLASS zoLAYER(zoLAYER_255);

// The install-folder names: the asset volume's two install levels, the
// engine's own folder, the two folders that hold the fonts folder, and the
// pattern that matches every file.
inline constexpr const CHAR* aszINSTALL_FOLDERS[7] = {"MinInst", "MedInst", "SL", "Core", "Assets", "Fonts", "*.*"};

// The top and the bottom of the view band, as the hit test splits a point.
inline constexpr LONG lVIEW_TOP = 90;
inline constexpr LONG lVIEW_BOTTOM = 330;
