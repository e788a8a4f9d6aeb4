#include "engine/app/EngineGameLinksCLASS.h"

#include <vector>

#include "engine/app/EngineTexts.h"
#include "engine/app/SLEngineAppCLASS.h"

StrCLASS EngineGameLinksCLASS::ErrorText(ULONG ulNumber, const StrCLASS& scArg1, const StrCLASS& scArg2)
{
    SLEngineAppCLASS*  pApp = SLEngineAppCLASS::GetEngineApp();
    TextResourceCLASS* pTexts = pApp != nullptr ? pApp->GameErrorText() : nullptr;
    // The arguments given (an empty one stands for none), filled in only
    // where the text's placeholders match them.
    std::vector<StrFormatArgCLASS> args;
    for (const StrCLASS* pArg : {&scArg1, &scArg2}) {
        if (!pArg->IsEmpty())
            args.emplace_back(*pArg);
    }
    StrCLASS scText;
    (void)qfReadLibraryText(pTexts, ulNumber, args, scText);
    return scText;
}
