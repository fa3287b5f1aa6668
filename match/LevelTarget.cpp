// match/LevelTarget.cpp: which pieces and pairs a goal counts, and crediting it.
#include "match/LevelTarget.h"

// Matches destroyed pieces and swapped pairs against the goal code and counts them off in two
// separate counters. Accepting lowers only `remaining` and reserving lowers only `unreserved`, so
// a unit reserved for a piece on its way must still be accepted later. Both test their counter
// first and so never take it below zero.
bool LevelTarget::isAcceptable(const CandyKind& kind) const {
    int code32 = static_cast<int>(code);
    // The goal code is compared with the colour's own number, so CandyColor and TargetType must
    // keep the same numbering for 1 to 6. A piece of colour number 3 counts for Green whatever its
    // type.
    if (code32 >= static_cast<int>(TargetType::Red) && code32 <= static_cast<int>(TargetType::Cyan)) {
        return static_cast<int>(kind.color) == code32;
    }
    switch (code) {
        case TargetType::Line:
            return isLineType(kind.type);
        case TargetType::Bomb:
            return kind.type == CandyType::Bomb;
        case TargetType::Plane:
            return kind.type == CandyType::Plane;
        case TargetType::Rainbow:
            return kind.type == CandyType::Rainbow;
        case TargetType::Special:
            return isSpecialType(kind.type);
        case TargetType::Apple:
            return kind.type == CandyType::Apple;
        case TargetType::PearPlatter:
            return kind.type == CandyType::PearPlatter;
        case TargetType::Sculpture:
            return kind.type == CandyType::Sculpture;
        case TargetType::Paperbox:
            return kind.type == CandyType::Paperbox;
        case TargetType::Drop:
            return kind.type == CandyType::Drop;
        case TargetType::Blocker:
            return kind.type == CandyType::Blocker;
        case TargetType::Nut:
            return kind.type == CandyType::Nut;
        case TargetType::Bubble:
            return kind.type == CandyType::Bubble;
        case TargetType::Grass:
            return kind.type == CandyType::Grass;
        case TargetType::Oil:
            return kind.type == CandyType::Oil;
        case TargetType::Tie:
            return kind.type == CandyType::Tied;
        case TargetType::Frozen:
            return kind.type == CandyType::Frozen;
        case TargetType::Marble:
            return kind.type == CandyType::Marble;
        // No goal, the pair codes and numbers outside the enum count no single piece.
        default:
            return false;
    }
}

bool LevelTarget::isAcceptable(const CandyKind& a, const CandyKind& b) const {
    bool aLine = isLineType(a.type);
    bool bLine = isLineType(b.type);
    bool aBomb = a.type == CandyType::Bomb;
    bool bBomb = b.type == CandyType::Bomb;
    switch (code) {
        case TargetType::LineLine:
            return aLine && bLine;
        case TargetType::LineBomb:
            return (aLine && bBomb) || (aBomb && bLine);
        case TargetType::BombBomb:
            return aBomb && bBomb;
        default:
            return false;
    }
}

bool LevelTarget::accept(const CandyKind& kind) {
    if (remaining <= 0 || !isAcceptable(kind)) return false;
    --remaining;
    return true;
}

bool LevelTarget::accept(const CandyKind& a, const CandyKind& b) {
    if (remaining <= 0 || !isAcceptable(a, b)) return false;
    --remaining;
    return true;
}

// Example: with both counts at 2, two reservations bring `unreserved` to 0 and a third returns
// false, while `remaining` stays 2 until pieces are accepted.
bool LevelTarget::reserve(const CandyKind& kind) {
    if (unreserved <= 0 || !isAcceptable(kind)) return false;
    --unreserved;
    return true;
}

bool LevelTarget::reserve(const CandyKind& a, const CandyKind& b) {
    if (unreserved <= 0 || !isAcceptable(a, b)) return false;
    --unreserved;
    return true;
}

bool LevelTarget::add(const CandyKind& kind, int n) {
    // A count of 0 or less is refused: it would lower the goal instead of raising it.
    if (n <= 0 || !isAcceptable(kind)) return false;
    // Raising both by the same n keeps the number of promised units: 3 remaining and 1 unreserved
    // become 5 and 3 for n = 2.
    remaining += n;
    unreserved += n;
    return true;
}
