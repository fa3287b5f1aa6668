// match/CandyList.h: CandyList, a match group: the pieces exploded together under one uid.
#pragma once

#include "framework/Direction.h"
#include "framework/List.h"
#include "match/ConvertType.h"
#include "pieces/CandyFunction.h"

class CandySprite;

class CandyList {
public:
    /// A new group with the next uid and room for `capacity` members (8 when below 1).
    explicit CandyList(int capacity = 8);

    /// The next uid of the process-wide counter (the first is 1).
    static int generateUid();
    /// Starts the counter again, so the next group gets 1 (between tests).
    static void resetUids() { _lastUid = 0; }

    /// onGrass := some member stands on grass.
    void calcBottomGrassFlag();
    /// onGrass := one of the two pieces (either may be none) stands on grass.
    void calcBottomGrassFlag(CandySprite* a, CandySprite* b);

    int uid = 0;
    bool keepFirst = false;
    ExplosionReason reason = ExplosionReason::Match;
    pro::Direction direction = pro::Direction::None;
    ConvertType convertType = ConvertType::None;
    pro::List<CandySprite*> candies;
    bool onGrass = false;

private:
    static inline int _lastUid = 0;
};
