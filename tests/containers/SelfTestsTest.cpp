/*
 * Runs the self-tests built into the containers as one parameterized test per table row. A row
 * pairs a name with a lambda that builds a small object and hands back the answer of its Test().
 * The fixture passes the row to the test body, which calls the lambda while a scoped host is
 * alive.
 */
#include <gtest/gtest.h>

#include "lib/containers/BitCLASS.h"
#include "lib/containers/LinkCLASS.h"
#include "lib/containers/NodeListCLASS.h"
#include "lib/containers/RectEdgeCLASS.h"
#include "lib/containers/SeqIndexCLASS.h"
#include "lib/containers/tAutoPtr.h"
#include "lib/containers/tDynArray.h"
#include "lib/containers/tLinkedList.h"
#include "lib/containers/tSmartPtr.h"
#include "lib/containers/tSortedList.h"
#include "lib/containers/tStaticArray.h"
#include "tests/support/TestSupport.h"
#include "tests/support/SelfTestTable.h"

// Every container class's own self-test, run with the recording assertion
// handler: a self-test passes when it answers TRUE and reports nothing.
namespace {

// A shared object for the shared holder's row.
struct SharedCounted : public RefCountCLASS {};

// Buffers such as al and dw are declared before the object that uses them, so they outlive it. The
// Collection row qualifies its call, so tCollection's own Test() runs even where the list
// overrides it.
const SelfTest kSelfTests[] = {
    {"Link", [] { LinkCLASS link; return link.Test(); }},
    {"NodeList", [] { NodeListCLASS nodes; return nodes.Test(); }},
    {"RectEdge", [] { RectEdgeCLASS edge; return edge.Test(); }},
    {"SeqIndex", [] { SeqIndexCLASS cursor; return cursor.Test(); }},
    {"Collection", [] { tLinkedList<LONG> list; return list.tCollection<LONG>::Test(); }},
    {"LinkedList", [] { tLinkedList<LONG> list; return list.Test(); }},
    {"SortedList", [] { tSortedList<ULONG> list; return list.Test(); }},
    {"Array", [] { LONG al[1]; tArray<LONG> arr(al, 0, 1); return arr.Test(); }},
    {"SmartPtr", [] { tSmartPtr<SharedCounted> sp; return sp.Test(); }},
    {"StaticArray", [] { tStaticArray<LONG, 12> arr; return arr.Test(); }},
    {"Bit", [] { BitCLASS<24> bits; return bits.Test(); }},
    {"BitArray", [] { DWORD dw = 0; BitArrayCLASS bits(&dw, 1, 32); return bits.Test(); }},
    {"AutoPtr", [] { tAutoPtr<BYTE> ap; return ap.Test(); }},
    {"DynArray", [] { tDynArray<LONG> arr(1, 0, ulDEFAULT_GROW); return arr.Test(); }},
};

class ContainersSelfTest : public ::testing::TestWithParam<SelfTest> {};

TEST_P(ContainersSelfTest, PassesWithoutReports)
{
    // Declared first, so it is in place while the lambda constructs, tests and destroys its
    // object.
    testsupport::ScopedHost host;
    EXPECT_TRUE(GetParam().run());
}

// Googletest needs unique test names made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Containers, ContainersSelfTest, ::testing::ValuesIn(kSelfTests), SelfTestName);

}  // namespace
