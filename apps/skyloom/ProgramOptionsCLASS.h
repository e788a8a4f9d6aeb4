#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The program's command line:
//   skyloom [--game FOLDER] [--headless] [--script FILE] [--frames DIR] [--seed N]
//   skyloom --help | --version
// Each option at most once; "--name=value" is taken as "--name value". A
// plain value; any thread.
class ProgramOptionsCLASS {
public:
    // FALSE, with a one-line reason in the error, when the arguments (the
    // program's name left out) break a rule.
    [[nodiscard]] bool Parse(const std::vector<std::string>& args, std::string& error);

    static std::string Usage();

    bool                         bHelp = false;
    bool                         bVersion = false;
    bool                         bHeadless = false;
    std::optional<std::string>   game;    // the installed title's folder
    std::optional<std::string>   script;  // the input script's file
    std::optional<std::string>   frames;  // where the script's frames go
    std::optional<std::uint32_t> seed;    // the random generator's seed
};
