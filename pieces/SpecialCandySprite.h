// pieces/SpecialCandySprite.h: SpecialCandySprite, the rules the five special pieces share.
#pragma once

#include "pieces/CandySprite.h"

/// Explodable, set off by a tap (the rainbow overrides this), movable, conveyable.
class SpecialCandySprite : public CandySprite {
public:
    bool isSinglyExplodable() const override { return true; }
    bool isMovable() const override { return true; }
    bool isConveyable() const override { return true; }

protected:
    SpecialCandySprite() = default;
};
