#pragma once

#include "tools/titlewriter/TitleBuilder.h"

class SLTitleCLASS;

namespace titlewriter {

// The inventory of a title: one carried item, the camera, which the player
// takes in hand by clicking it in the inventory row and which photographs
// the view with the next click; the title's activation registers the
// camera's viewfinder.
class ToolScreensBuilder : public TitleBuilder {
public:
    using TitleBuilder::TitleBuilder;

    // Adds the camera item and the registration to the title.
    void Add(SLTitleCLASS& title);
};

}  // namespace titlewriter
