#include "engine/app/EngineGameLinksCLASS.h"

#include <string>

#include "engine/app/SLEngineAppCLASS.h"

StrCLASS EngineGameLinksCLASS::ErrorText(ULONG ulNumber, const StrCLASS& scArg1, const StrCLASS& scArg2)
{
    StrCLASS              scPattern;
    SLEngineAppCLASS*     pApp = SLEngineAppCLASS::GetEngineApp();
    TextResourceCLASS*    pTexts = pApp != nullptr ? pApp->GameErrorText() : nullptr;
    const Boolean         bRead = pTexts != nullptr && pTexts->ReadText(ulNumber, scPattern);
    const std::string     pattern = bRead ? std::string(static_cast<const CHAR*>(scPattern)) : std::string();
    const StrCLASS* const args[] = {&scArg1, &scArg2};
    // Only "%s" is filled in, in order; a text with any other placeholder,
    // or more than the arguments, is shown as it is, arguments after it.
    std::string text;
    std::size_t used = 0;
    bool        bPlain = !bRead;
    for (std::size_t i = 0; !bPlain && i < pattern.size(); ++i) {
        if (pattern[i] != '%') {
            text += pattern[i];
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '%') {
            text += '%';
            ++i;
        } else if (i + 1 < pattern.size() && pattern[i + 1] == 's' && used < 2) {
            const CHAR* psz = *args[used++];
            text += psz != nullptr ? psz : "";
            ++i;
        } else {
            bPlain = true;
        }
    }
    if (bPlain) {
        text = bRead ? pattern : "Error " + std::to_string(ulNumber);
        for (const StrCLASS* pArg : args) {
            const CHAR* psz = *pArg;
            if (psz != nullptr && *psz != '\0')
                text += std::string(" ") + psz;
        }
    }
    return StrCLASS(text.c_str());
}
