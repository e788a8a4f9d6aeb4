// The wall-clock budget of one fuzz input's walk. The walks have no caps on
// the objects or links they follow: a walk over stored data must end on its
// own, because the database reports a damaged file. The budget is only the
// safety net that turns a walk that would not end into a find: the harness
// reports it and aborts, and the tests that replay inputs fail on it.
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace fuzz {

// Far beyond what any input of the harnesses' lengths takes to walk.
constexpr std::chrono::milliseconds kInputBudget{2000};

// Raised by WalkBudget::check once the budget is spent; never a database
// error, so that no walk mistakes it for a damaged file and goes on.
class BudgetSpent : public std::runtime_error {
public:
    BudgetSpent() : std::runtime_error("the walk of one input ran past its time budget") {}
};

// The budget of the current input, started by Start; checked by the walks
// at every object and link they follow.
class WalkBudget {
public:
    static void Start(std::chrono::milliseconds budget = kInputBudget)
    {
        deadline() = std::chrono::steady_clock::now() + budget;
    }
    static void check()
    {
        if (std::chrono::steady_clock::now() > deadline())
            throw BudgetSpent();
    }

private:
    static std::chrono::steady_clock::time_point& deadline()
    {
        static std::chrono::steady_clock::time_point at = std::chrono::steady_clock::time_point::max();
        return at;
    }
};

// Runs one input's walk under a fresh budget; a walk that spends it is
// reported on standard error and aborts the harness, which keeps the input.
template <class Walk>
void RunWithinBudget(Walk&& walk)
{
    WalkBudget::Start();
    try {
        walk();
    } catch (const BudgetSpent& spent) {
        std::fprintf(stderr, "fuzz: %s\n", spent.what());
        std::abort();
    }
}

}  // namespace fuzz
