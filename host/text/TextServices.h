#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/text/FontFinder.h"

struct FT_LibraryRec_;

namespace host::text {

// A face of a font file added while the program runs.
struct AddedFace {
    std::string path;
    int         index = 0;
    std::string family;
    bool        bold = false;
    bool        italic = false;
};

// An added font file: its faces and how many times it was added.
struct AddedFile {
    int                    count = 0;
    std::vector<AddedFace> faces;
};

// A face of a font file opened once and shared by the fonts made of it.
struct OpenedFace;

// The text layer's process-wide state in one object: the FreeType library,
// the finder of the installed faces, the font files added while the program
// runs (by path), the faces opened (by path and face number) and the faces
// already told missing. Made on first use, when it registers its reset with
// the host's access point. The library is kept for the whole process, since
// live fonts hold faces of it; a reset forgets the added files, the opened
// faces (live fonts keep theirs), the finder's faces and folders and what
// was told. Main thread only.
struct TextServices {
    FT_LibraryRec_*                                                    library = nullptr;  // null when FreeType could not start
    FontFinder                                                         finder;
    std::map<std::string, AddedFile>                                   addedFiles;
    std::map<std::pair<std::string, int>, std::shared_ptr<OpenedFace>> faces;
    std::set<std::string>                                              toldMissing;  // requested face names, lower case
};

TextServices& GetTextServices();

// Forgets every added font file, the faces found and the faces told
// missing (host::ResetServices calls it).
void ResetTextServices();

}  // namespace host::text
