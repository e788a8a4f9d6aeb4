// The time budget of one fuzz input's walk. The walks have no caps on
// the objects or links they follow: a walk over stored data must end on its
// own, because the database reports a damaged file. The budget is only the
// safety net that turns a walk that would not end into a find: the harness
// reports it and aborts, and the tests that replay inputs fail on it. The
// budget counts the processor time the walk spends, not the wall clock: a
// loaded machine or a slow disk must not turn a short walk into a find.
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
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
        deadline() = std::clock() + std::clock_t(budget.count() * CLOCKS_PER_SEC / 1000);
    }
    static void check()
    {
        if (std::clock() > deadline())
            throw BudgetSpent();
    }

private:
    // In processor-clock ticks; none until the first Start.
    static std::clock_t& deadline()
    {
        static std::clock_t at = std::numeric_limits<std::clock_t>::max();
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
