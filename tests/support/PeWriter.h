#pragma once

// The resource-library writer of the title writer, under the names the
// tests use.

#include "tools/titlewriter/PeResourceWriter.h"

namespace petest {

using titlewriter::pe::Build;
using titlewriter::pe::kSectionRva;
using titlewriter::pe::Layout;
using titlewriter::pe::Put16;
using titlewriter::pe::Put32;
using titlewriter::pe::Resource;
using titlewriter::pe::TextBlock;
using titlewriter::pe::Wrap;

}  // namespace petest
