/*
 * Wraps message text to a width and answers dialogs without a display. HeadlessDialogs records
 * each request first, then takes the next answer from a queue filled beforehand, one queue for
 * boxes and one for files. When the box queue is empty, the answer follows from the button style;
 * when the file queue is empty, nothing is chosen.
 */
#include "host/Dialogs.h"

#include <cstdio>

namespace host {

std::string WrapBoxText(std::string_view text, std::size_t columns)
{
    if (columns == 0)
        return std::string(text);
    std::string out;
    out.reserve(text.size() + text.size() / columns + 1);
    std::size_t count = 0;                  // characters on the line
    std::size_t blank = std::string::npos;  // in out, the line's last blank
    std::size_t afterBlank = 0;             // characters on the line after it
    for (const char c : text) {
        const bool starts = (static_cast<unsigned char>(c) & 0xC0) != 0x80;  // not a continuation byte
        // A blank that falls just past a full line becomes the break itself, so the next line does
        // not start with it.
        if (c == '\n' || (c == ' ' && count == columns)) {
            out += '\n';
            count = 0;
            blank = std::string::npos;
            continue;
        }
        if (starts && count == columns) {
            if (blank != std::string::npos) {
                // The blank is overwritten and the characters after it move to the new line. With
                // 4 columns, "ab cde" reaches d with afterBlank at 1, so the result is "ab" and
                // "cde".
                out[blank] = '\n';
                count = afterBlank;
            } else {
                out += '\n';
                count = 0;
            }
            // The old blank now lies on an earlier line; breaking there again would split the
            // wrong line.
            blank = std::string::npos;
        }
        if (starts)
            ++count;
        if (c == ' ') {
            blank = out.size();
            afterBlank = 0;
        } else if (starts) {
            ++afterBlank;
        }
        out += c;
    }
    return out;
}

int HeadlessDialogs::ShowMessageBox(const MessageBoxRequest& request)
{
    m_requests.push_back(request);
    if (m_echo)
        std::fprintf(stderr, "[%s] %s\n", request.caption.c_str(), request.text.c_str());
    if (!m_script.empty()) {
        int answer = m_script.front();
        m_script.pop_front();
        return answer;
    }
    return UnattendedAnswer(request.style);
}

void HeadlessDialogs::ScriptAnswer(int answer)
{
    m_script.push_back(answer);
}

void HeadlessDialogs::SetEcho(bool echo)
{
    m_echo = echo;
}

const std::vector<MessageBoxRequest>& HeadlessDialogs::Requests() const
{
    return m_requests;
}

void HeadlessDialogs::ClearRequests()
{
    // Only the box records go; file requests and both scripts stay.
    m_requests.clear();
}

int HeadlessDialogs::UnattendedAnswer(std::uint32_t style)
{
    // The mask removes icon and modality bits: 0x0034 leaves 4, Yes/No, which answers No.
    // OK/Cancel and Retry/Cancel answer Cancel.
    switch (style & Box::BUTTONS_MASK) {
    case Box::ABORTRETRYIGNORE: return Box::IDIGNORE;
    case Box::YESNO:
    case Box::YESNOCANCEL: return Box::IDNO;
    case Box::RETRYCANCEL:
    case Box::OKCANCEL: return Box::IDCANCEL;
    default: return Box::IDOK;
    }
}

}  // namespace host

namespace host {

bool HeadlessDialogs::ChooseFile(const FileDialogRequest& request, std::string& path)
{
    m_fileRequests.push_back(request);
    // With no script left the caller's path is untouched, whereas a scripted empty path overwrites
    // it and also answers false.
    if (m_fileScript.empty())
        return false;
    path = std::move(m_fileScript.front());
    m_fileScript.pop_front();
    return !path.empty();
}

void HeadlessDialogs::ScriptFile(std::string path)
{
    m_fileScript.push_back(std::move(path));
}

}  // namespace host
