#pragma once

#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

// One row of a subsystem's table of class self-tests: the class's name and
// a call that makes an instance and answers its Test. Each subsystem's table
// runs as one parameterised test named by the rows.
struct SelfTest {
    const char*           name;
    std::function<bool()> run;
};

// Shows a row by its name in test output.
inline void PrintTo(const SelfTest& test, std::ostream* os)
{
    *os << test.name;
}

// Names each instance of a self-test table after its row.
inline std::string SelfTestName(const ::testing::TestParamInfo<SelfTest>& info)
{
    return info.param.name;
}

// Self-test of a reference-counted stored object: made on the heap, tested,
// released.
template <class T>
bool RunStoredSelfTest()
{
    T*         object = new T();
    const bool ok = object->Test();
    object->release();
    return ok;
}
