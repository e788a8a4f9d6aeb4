#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// Message-box styles and answers, with the platform's numeric values, since
// the system passes and compares them as numbers.
namespace Box {
inline constexpr std::uint32_t OK = 0x0000;
inline constexpr std::uint32_t OKCANCEL = 0x0001;
inline constexpr std::uint32_t ABORTRETRYIGNORE = 0x0002;
inline constexpr std::uint32_t YESNOCANCEL = 0x0003;
inline constexpr std::uint32_t YESNO = 0x0004;
inline constexpr std::uint32_t RETRYCANCEL = 0x0005;
inline constexpr std::uint32_t BUTTONS_MASK = 0x000F;
inline constexpr std::uint32_t ICONSTOP = 0x0010;
inline constexpr std::uint32_t ICONQUESTION = 0x0020;
inline constexpr std::uint32_t ICONEXCLAMATION = 0x0030;
inline constexpr std::uint32_t ICONINFORMATION = 0x0040;
inline constexpr std::uint32_t DEFBUTTON2 = 0x0100;
inline constexpr std::uint32_t SYSTEMMODAL = 0x1000;
inline constexpr std::uint32_t TASKMODAL = 0x2000;

inline constexpr int FAILED = 0;
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;
}  // namespace Box

struct MessageBoxRequest {
    std::string    text;
    std::string    caption;
    std::uint32_t  style = 0;
    std::uintptr_t owner = 0;  // window handle, 0 for none
};

// A request to choose a file to load (an existing one) or to save under.
struct FileDialogRequest {
    bool                     save = false;
    std::string              title;
    std::vector<std::string> patterns;          // "*.sl", first the one shown
    std::string              defaultExtension;  // without the dot
    std::string              folder;            // drive-letter form, where the chooser opens
};

// The text of a box with every line longer than the columns broken at its
// last blank within them, or, in a word longer than a line, at the limit.
// A character of UTF-8 counts as one column and is never split. Zero
// columns keep the text as it is.
std::string WrapBoxText(std::string_view text, std::size_t columns);

// Modal questions to the user. Answers one of the Box::ID values, or
// Box::FAILED when no box could be shown.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual int ShowMessageBox(const MessageBoxRequest& request) = 0;
    // The chosen file in drive-letter form; false when the user chose none
    // or no chooser can be shown.
    virtual bool ChooseFile(const FileDialogRequest& /*request*/, std::string& /*path*/) { return false; }
};

// Dialogs without a display: every request is recorded and answered from a
// script, or, when the script is empty, with the unattended answer (Ignore for
// Abort/Retry/Ignore, No for Yes/No questions, OK otherwise; no file).
class HeadlessDialogs final : public Dialogs {
public:
    int ShowMessageBox(const MessageBoxRequest& request) override;
    // Answers from the file script; with an empty script the user chooses
    // none.
    bool ChooseFile(const FileDialogRequest& request, std::string& path) override;

    void ScriptAnswer(int answer);  // answers the next request; Box::FAILED simulates a failed box
    void SetEcho(bool echo);        // also print every box to standard error

    const std::vector<MessageBoxRequest>& Requests() const;
    void                                  ClearRequests();

    static int UnattendedAnswer(std::uint32_t style);

    void                                  ScriptFile(std::string path);  // the next chooser answers it; empty: chooses none
    const std::vector<FileDialogRequest>& FileRequests() const { return m_fileRequests; }

private:
    std::vector<MessageBoxRequest> m_requests;
    std::vector<FileDialogRequest> m_fileRequests;
    std::deque<std::string>        m_fileScript;
    std::deque<int>                m_script;
    bool                           m_echo = false;
};

}  // namespace host
