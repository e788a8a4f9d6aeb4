#include "engine/app/EngineGameLinksCLASS.h"

#include <vector>

#include "engine/app/EngineTexts.h"

StrCLASS EngineGameLinksCLASS::ErrorText(ULONG ulNumber, const StrCLASS& scArg1, const StrCLASS& scArg2)
{
    // The arguments given (an empty one stands for none), filled in only
    // where the text's placeholders match them.
    std::vector<StrFormatArgCLASS> args;
    for (const StrCLASS* pArg : {&scArg1, &scArg2}) {
        if (!pArg->IsEmpty())
            args.emplace_back(*pArg);
    }
    StrCLASS scText;
    (void)qfReadLibraryText(ErrorLibrary(), ulNumber, args, scText);
    return scText;
}

StrCLASS EngineGameLinksCLASS::FormatErrorText(ULONG ulNumber, std::span<const StrFormatArgCLASS> args)
{
    StrCLASS scText;
    (void)qfReadLibraryText(ErrorLibrary(), ulNumber, args, scText);
    return scText;
}
