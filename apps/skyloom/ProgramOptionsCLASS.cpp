/*
 * Reads the command line into the option members and keeps the text shown as help. Parse walks the
 * arguments once, splits off a "=value" part, and passes each option to one of two local helpers:
 * flag for switches, text for options with a value. Both refuse a repeat by looking at the member
 * they are about to set, so the members serve as result and as memory of what was given. Parse
 * therefore expects a fresh object.
 */
#include "apps/skyloom/ProgramOptionsCLASS.h"

#include <charconv>

namespace {

// A whole decimal number that fits 32 bits.
bool ReadSeed(const std::string& text, std::uint32_t& value)
{
    // Allowing digits alone shuts out signs and blanks, and the limit of ten keeps the number well
    // within 64 bits, so the range test below sees its true value.
    if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    std::uint64_t wide = 0;
    const auto    result = std::from_chars(text.data(), text.data() + text.size(), wide);
    if (result.ec != std::errc() || wide > 0xFFFFFFFFu)
        return false;
    value = static_cast<std::uint32_t>(wide);
    return true;
}

}  // namespace

std::string ProgramOptionsCLASS::Usage()
{
    return "usage: skyloom [--game FOLDER] [--headless] [--script FILE] [--frames DIR] [--seed N]\n"
           "       skyloom --help | --version\n"
           "\n"
           "  --game FOLDER  the installed title to play (default: the folder \"title\"\n"
           "                 beside the program, else ../share/skyloom/title from it)\n"
           "  --headless     run without a window, on a virtual clock that never sleeps;\n"
           "                 the run ends when the script does\n"
           "  --script FILE  feed the time-stamped input of FILE (see the README)\n"
           "  --frames DIR   write the frames the script asks for as DIR/<name>.png\n"
           "  --seed N       seed the random numbers with N (0 to 4294967295)\n"
           "  --help         show this text\n"
           "  --version      show the version\n";
}

bool ProgramOptionsCLASS::Parse(const std::vector<std::string>& args, std::string& error)
{
    // Members are set as the arguments are read; after a failure, those set by earlier arguments
    // keep their values.
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string                name = args[i];
        std::optional<std::string> value;
        if (name.rfind("--", 0) == 0) {
            // Splits at the first '=' alone, so "--game=a=b" gives the value "a=b".
            const std::size_t equals = name.find('=');
            if (equals != std::string::npos) {
                value = name.substr(equals + 1);
                name = name.substr(0, equals);
            }
        }
        auto flag = [&](bool& set) {
            // An empty value counts as a value as well: "--help=" is refused.
            if (value) {
                error = "option " + name + " takes no value";
                return false;
            }
            if (set) {
                error = "option " + name + " given twice";
                return false;
            }
            set = true;
            return true;
        };
        auto text = [&](std::optional<std::string>& set) {
            if (set) {
                error = "option " + name + " given twice";
                return false;
            }
            if (!value) {
                if (i + 1 >= args.size()) {
                    error = "option " + name + " needs a value";
                    return false;
                }
                // Takes the next argument whatever it looks like, so "--game --headless" names a
                // folder "--headless". Advancing i keeps the outer loop from reading it again as
                // an option.
                value = args[++i];
            }
            // Reached by "--game=" and by an empty argument after "--game".
            if (value->empty()) {
                error = "option " + name + " needs a value";
                return false;
            }
            set = value;
            return true;
        };
        bool ok = false;
        if (name == "--help" || name == "-h")
            ok = flag(bHelp);
        else if (name == "--version")
            ok = flag(bVersion);
        else if (name == "--headless")
            ok = flag(bHeadless);
        else if (name == "--game")
            ok = text(game);
        else if (name == "--script")
            ok = text(script);
        else if (name == "--frames")
            ok = text(frames);
        else if (name == "--seed") {
            std::optional<std::string> seedText;
            // seedText is new on each turn, so text cannot notice a repeat; the seed member is
            // checked here instead, and the message is set separately.
            ok = !seed && text(seedText);
            if (seed)
                error = "option --seed given twice";
            std::uint32_t parsed = 0;
            if (ok && !ReadSeed(*seedText, parsed)) {
                error = "the seed '" + *seedText + "' is not a whole number from 0 to 4294967295";
                ok = false;
            }
            if (ok)
                seed = parsed;
        } else if (name.size() > 1 && name[0] == '-') {
            // Here ok stays false, so the message ends the parse. A lone "-" is too short for this
            // branch and is reported as an unexpected argument.
            error = "unknown option '" + name + "'";
        } else {
            error = "unexpected argument '" + name + "'";
        }
        if (!ok)
            return false;
    }
    return true;
}
