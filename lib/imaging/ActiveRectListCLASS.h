#pragma once

#include "lib/containers/RectBandCLASS.h"
#include "lib/containers/RectEdgeCLASS.h"
#include "lib/imaging/RectListCLASS.h"

// The rectangles that cross the current y of the rectangle lists' sweep,
// kept in ascending order of left edge (equal lefts in order of arrival).
// Unlike a plain rectangle list it takes empty rectangles, leaves the flags
// alone and deletes one equal rectangle at a time. Made and dropped by one
// sweep; one thread.
class ActiveRectListCLASS final : public RectListCLASS {
public:
    ActiveRectListCLASS() = default;
    ~ActiveRectListCLASS() override = default;

    Boolean Test() override { return TRUE; }
    // Inserts before the first rectangle whose left is greater; the new
    // rectangle becomes current. Answers the insertion's result.
    Boolean Add(const RectCLASS& rc) override;
    // Deletes the first equal rectangle only; FALSE when there is none.
    Boolean Delete(const RectCLASS& rc) override;

    // Replaces the bands by the maximal horizontal intervals the rectangles
    // cover, ascending; touching intervals join. Every band's top is the
    // edge's y. Moves the current rectangle.
    void GetBands(tOrderedSeq<RectBandCLASS>& bands, const RectEdgeCLASS& edge);
};
