#pragma once

#include <deque>
#include <memory>
#include <string>

#include "host/Dialogs.h"

// The program's dialogs: message boxes are the backend's, and the Save and
// Load dialogs take the input script's answers first, one each, in their
// order; without one waiting the backend chooses. Main thread only.
class ScriptedDialogsCLASS final : public host::Dialogs {
public:
    explicit ScriptedDialogsCLASS(std::unique_ptr<host::Dialogs> pBackend) : m_pBackend(std::move(pBackend)) {}

    int  ShowMessageBox(const host::MessageBoxRequest& request) override;
    bool ChooseFile(const host::FileDialogRequest& request, std::string& path) override;
    // The next file dialog answers the file (in drive-letter form).
    void QueueAnswer(std::string path) { m_answers.push_back(std::move(path)); }

private:
    std::unique_ptr<host::Dialogs> m_pBackend;
    std::deque<std::string>        m_answers;
};
