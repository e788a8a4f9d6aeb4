/*
 * Turns numeric movie and streaming error codes into text and shows that text to the user.
 * GetErrorText looks the code up in a constant table and falls back to printing the number;
 * ShowError puts the result in a message box and reports whether there was an error at all.
 */
#include <array>

#include "host/Dialogs.h"
#include "lib/media/QtCLASS.h"

namespace {

// One row of the table. The text is a string literal, so nothing has to free it.
struct ErrorText {
    LONG        lCode;
    const CHAR* pszText;
};

// The texts of the streaming error codes, spelling kept as shown to players.
constexpr std::array<ErrorText, 58> aErrorTexts{{
    {-5421, "QTS Error: Address busy"},
    {-5420, "QTS Error: Connection to server failed"},
    {-5408, "QTS Error: Timeout"},
    {-5407, "QTS Error: Unknown value"},
    {-5406, "QTS Error: Too much data"},
    {-5405, "QTS Error: Unsupported feature"},
    {-5404, "QTS Error: Unsupported rate"},
    {-5403, "QTS Error: Unsupported data"},
    {-5402, "QTS Error: Bad data"},
    {-5401, "QTS Error: Bad state"},
    {-5400, "QTS Error: Bad sector"},
    {-3285, "QTS Error: Lost connection"},
    {-2049, "QTS Error: Not enough data"},
    {-2048, "QTS Error: No movie found - check modem connection and/or server path"},
    {-2004, "QTS Error: cannot open a handler"},
    {-2003, "QTS Error: cannot locate a handler"},
    {-2002, "QTS Error: movie file corrupted"},
    {-2001, "QTS Error: problem with an image description"},
    {23, "QTS Error: Empty start time"},
    {400, "QTS Error: Bad request"},
    {401, "QTS Error: Unauthorized"},
    {402, "QTS Error: payment required"},
    {403, "QTS Error: Forbidden"},
    {404, "QTS Error: Specified movie not found on the server"},
    {405, "QTS Error: Method not allowed"},
    {406, "QTS Error: Not acceptible"},
    {407, "QTS Error: Proxy authentication required"},
    {408, "QTS Error: Request time-out"},
    {409, "QTS Error: Conflict"},
    {410, "QTS Error: Gone"},
    {411, "QTS Error: Length Required"},
    {412, "QTS Error: Precondition failed"},
    {413, "QTS Error: Request entity too large"},
    {414, "QTS Error: Request URL too large"},
    {415, "QTS Error: Unsupported Media Type"},
    {451, "QTS Error: Parameter not understood"},
    {452, "QTS Error: Converence not found"},
    {453, "QTS Error: Not enough bandwidth"},
    {454, "QTS Error: session not found"},
    {455, "QTS Error: Method not valid in this state"},
    {456, "QTS Error: Header field not valid for resource"},
    {457, "QTS Error: Invalid range"},
    {458, "QTS Error: Parameter is read only"},
    {459, "QTS Error: Aggregate operation not allowed"},
    {460, "QTS Error: Only aggregate operation allowed"},
    {461, "QTS Error: Unsupported transport"},
    {462, "QTS Error: Destination unreachable"},
    {500, "QTS Error: Internal server error"},
    {501, "QTS Error: not implemented"},
    {502, "QTS Error: Bad gateway"},
    {503, "QTS Error: Service unavailable"},
    {504, "QTS Error: Gateway timeout"},
    {505, "QTS Error: Version not supported"},
    {551, "QTS Error: Option not supported"},
    {10060, "QTS Error: Unable to Connect to ISP"},
    {10061, "QTS Error: Unable to Connect to Server"},
    {10065, "QTS Error: No route to host - check modem connection"},
    {11001, "QTS Error: Server Not Found"},
}};

}  // namespace

StrCLASS QtCLASS::GetErrorText(LONG lError)
{
    // A linear search, so rows may stand in any order; if a code were entered twice, the first row
    // would win.
    for (const ErrorText& et : aErrorTexts) {
        if (et.lCode == lError)
            return StrCLASS(et.pszText);
    }
    StrCLASS sc;
    // A code without a row still yields a usable text: 12345 gives "QTS Error: 12345".
    sc.Format("QTS Error: %ld", lError);
    return sc;
}

// Returns TRUE for "no error", so a caller can pass on the result as its own success value. For
// example, 0 shows nothing and gives TRUE, while -5408 shows "QTS Error: Timeout" and gives FALSE.
Boolean QtCLASS::ShowError(LONG lError)
{
    // Tested before the lookup, because zero has no row and would otherwise be shown as "QTS
    // Error: 0".
    if (lError == 0)
        return TRUE;
    qfMessageBox(GetErrorText(lError), host::Box::OK);
    return FALSE;
}
