/*
 * Turns library patterns and typed arguments into the texts shown to the player. A text is read by
 * number, its placeholders are checked against the arguments one by one, and a mismatch falls back
 * to the raw pattern with the arguments appended, so the values still reach the player. Built-in
 * English texts cover a missing library or number.
 */
#include "engine/app/EngineTexts.h"

#include <string>

#include "lib/core/AppLinkCLASS.h"
#include "lib/platform/PlatformText.h"

namespace {

using Kind = StrFormatArgCLASS::Kind;

std::string ArgText(const StrFormatArgCLASS& arg)
{
    switch (arg.GetKind()) {
    case Kind::Text:
        return arg.GetText() != nullptr ? arg.GetText() : "";
    case Kind::Character:
        return std::string(1, static_cast<char>(arg.GetWord()));
    case Kind::Signed:
        // The cast brings the sign back: an argument of -1 prints as -1, not as a large unsigned
        // number.
        return std::to_string(static_cast<LONG>(arg.GetWord()));
    case Kind::Unsigned:
        return std::to_string(arg.GetWord());
    }
    return {};
}

// Whether the placeholder's conversion takes the argument.
bool Takes(char chType, const StrFormatArgCLASS& arg)
{
    switch (chType) {
    case 's':
        return arg.GetKind() == Kind::Text;
    case 'd':
        return arg.GetKind() == Kind::Signed || arg.GetKind() == Kind::Unsigned;
    case 'u':
        // A signed 5 passes for %u, a signed -5 does not.
        return arg.GetKind() == Kind::Unsigned ||
               (arg.GetKind() == Kind::Signed && static_cast<LONG>(arg.GetWord()) >= 0);
    // Widths and flags end up here too: %5d is refused at the 5.
    default:
        return false;
    }
}

// The pattern filled in, or false when its placeholders do not match.
bool Fill(const std::string& pattern, std::span<const StrFormatArgCLASS> args, std::string& out)
{
    std::size_t next = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') {
            out += pattern[i];
            continue;
        }
        // Steps onto the conversion character; a lone percent sign at the end of the pattern is a
        // mismatch.
        if (++i == pattern.size())
            return false;
        const char chType = pattern[i];
        if (chType == '%') {
            out += '%';
            continue;
        }
        if (next >= args.size() || !Takes(chType, args[next]))
            return false;
        out += ArgText(args[next++]);
    }
    // Arguments left over are a mismatch as well. "%s: %d%%" with "A" and 5 gives "A: 5%" and uses
    // up both.
    return next == args.size();
}

}  // namespace

Boolean qfFormatLibraryText(const StrCLASS& scPattern, std::span<const StrFormatArgCLASS> args, StrCLASS& scText)
{
    const std::string pattern = qfToStd(scPattern);
    std::string       text;
    if (Fill(pattern, args, text)) {
        scText = text.c_str();
        return TRUE;
    }
    // Overwrites whatever Fill had put in before it failed. "Disc %s" with the number 2 becomes
    // "Disc %s 2".
    text = pattern;
    for (const StrFormatArgCLASS& arg : args) {
        text += ' ';
        text += ArgText(arg);
    }
    scText = text.c_str();
    return FALSE;
}

Boolean qfReadLibraryText(TextResourceCLASS* pLibrary, ULONG ulNumber, std::span<const StrFormatArgCLASS> args,
                          StrCLASS& scText)
{
    StrCLASS scPattern;
    if (pLibrary == nullptr || !pLibrary->ReadText(ulNumber, scPattern)) {
        scText = ("Text " + std::to_string(ulNumber) + " is missing from the text library.").c_str();
        return FALSE;
    }
    // A text given no arguments is shown exactly as read, percent signs too.
    if (args.empty()) {
        scText = scPattern;
        return TRUE;
    }
    (void)qfFormatLibraryText(scPattern, args, scText);
    // TRUE says that the text was read, even if its placeholders did not match.
    return TRUE;
}

Boolean qfOpenTextLibrary(TextResourceCLASS& library, const FileSpecCLASS& fs, StrCLASS& scError)
{
    if (library.Open(fs)) {
        scError = "";
        return TRUE;
    }
    scError = qfFormatText(StrCLASS(pszNO_LIBRARY_TEXT), fs.GetFileName(), pszENGINE_NAME);
    return FALSE;
}

std::string qfBoxCaption()
{
    const AppLinkCLASS* pApp = AppLinkCLASS::Get();
    const CHAR*         pszName = pApp != nullptr ? pApp->GetAppNameText() : nullptr;
    // No application, a null name and an empty name all lead to the engine name.
    return pszName != nullptr && *pszName != 0 ? std::string(pszName) : std::string(pszENGINE_NAME);
}
