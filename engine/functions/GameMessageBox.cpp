#include "engine/functions/GameMessageBox.h"

#include "engine/app/SLEngineAppCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "lib/platform/CursorCLASS.h"

namespace {

// The system's arrow, shown, while a box is up: the game's own cursor
// belongs to the picture under the box.
void ShowArrowCursor()
{
    if (ApplicationCLASS* pApp = ApplicationCLASS::GetAppPtr())
        (void)pApp->Cursor().LoadSetStandard(Cursor_Arrow);
    (void)CursorCLASS::Show(TRUE);
}

// Gives the game its cursor back once the box has closed; answers the box's
// result.
INT RestoreGameCursor(const EngineContextCLASS& context, INT iResult, MessageListCLASS* pList)
{
    if (pList != nullptr) {
        pList->PostType17Message(1, GetCursorPosInView(context.App()), nullptr);
        return iResult;
    }
    if (ApplicationCLASS* pApp = ApplicationCLASS::GetAppPtr())
        (void)pApp->Cursor().LoadSet(SLEngineAppCLASS::usGAME_CURSOR);
    (void)CursorCLASS::Show(TRUE);
    return iResult;
}

}  // namespace

INT GameMessageBox(EngineContextCLASS& context, const StrCLASS& scText, ULONG ulStyle, MessageListCLASS* pList)
{
    ShowArrowCursor();
    return RestoreGameCursor(context, qfMessageBox(scText, ulStyle), pList);
}

INT GameMessageBox3(EngineContextCLASS& context, const StrCLASS& scText, const StrCLASS& scCaption, ULONG ulStyle,
                    MessageListCLASS* pList)
{
    ShowArrowCursor();
    return RestoreGameCursor(context, qfMessageBox(scText, scCaption, ulStyle), pList);
}

Boolean GameQuestionBox(EngineContextCLASS& context, const StrCLASS& scQuestion, MessageListCLASS* pList)
{
    ShowArrowCursor();
    const Boolean bYes = qfAskQuestion(scQuestion);
    (void)RestoreGameCursor(context, 0, pList);
    return bYes;
}
