/*
 * Answers file dialogs from one queue, whatever the request asks, before turning to the wrapped
 * dialogs.
 */
#include "apps/skyloom/ScriptedDialogsCLASS.h"

int ScriptedDialogsCLASS::ShowMessageBox(const host::MessageBoxRequest& request)
{
    return m_pBackend->ShowMessageBox(request);
}

bool ScriptedDialogsCLASS::ChooseFile(const host::FileDialogRequest& request, std::string& path)
{
    if (m_answers.empty())
        return m_pBackend->ChooseFile(request, path);
    path = std::move(m_answers.front());
    // Left queued, the moved-from string would answer the next dialog.
    m_answers.pop_front();
    return true;
}
