// The gravity arrows end at the cells where collectables leave the board, and run on through the cells that
// pieces come out of a portal at.
#include <gtest/gtest.h>

#include <functional>

#include "RulesFixture.h"

namespace {

using pro::Direction;

class GravityArrows : public RulesFixture {
protected:
    void writeArrowLayout() {
        writeAsset(
            "effects/drop_flow.csb",
            R"({"format": "roomvista-layout", "version": 1, "root": {"kind": "Node", "name": "arrow"}})");
    }
};

TEST_F(GravityArrows, StopAtExitCellsOnly) {
    struct Case {
        const char* name;
        std::function<void(Cell*)> mark;  // applied to the middle cell
        size_t arrows;
    };
    const Case cases[] = {
        {"a plain column", [](Cell*) {}, 3},
        {"an exit in the middle", [](Cell* middle) { middle->exit = true; }, 2},
        {"a portal's way out in the middle", [](Cell* middle) { middle->portalOut = 5; }, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startOver();
        writeArrowLayout();
        make({"R", "G", "B"});
        for (int r = 0; r < 3; ++r) setGravity(r, 0, Direction::Down);  // pieces come up from below
        c.mark(cell(1, 0));
        board->showGravityMap();
        EXPECT_EQ(services->effectLayer->getChildrenCount(), c.arrows);
    }
}

}  // namespace
