// pieces/BorderSprite.cpp: loading the outline parts and choosing them by the neighbour mask.
#include "pieces/BorderSprite.h"

#include <new>
#include <vector>

#include "engine/layout/LayoutReader.h"

namespace {

// One bit per neighbour, so masks combine with |. A cell with nothing above, to the left or
// up-left has 1 + 2 + 16 = 19.
constexpr int kUp = 1, kLeft = 2, kDown = 4, kRight = 8, kUpLeft = 16, kDownLeft = 32, kDownRight = 64,
              kUpRight = 128;

// True only when all the given bits are set, that is, when all those neighbours are missing.
bool has(int mask, int bits) {
    return (mask & bits) == bits;
}
// True only when none of the given bits is set. This is not the opposite of has: for mask 1 and
// kUp | kLeft both return false.
bool lacks(int mask, int bits) {
    return (mask & bits) == 0;
}

}  // namespace

// Creation has no set-up of its own: the parts come with initWithCsb.
BorderSprite* BorderSprite::create() {
    return engine::createWithInit(new (std::nothrow) BorderSprite(), true);
}
BorderSprite2* BorderSprite2::create() {
    return engine::createWithInit(new (std::nothrow) BorderSprite2(), true);
}
BorderSprite3* BorderSprite3::create() {
    return engine::createWithInit(new (std::nothrow) BorderSprite3(), true);
}

void BorderSprite::loadParts(const char* path) {
    engine::RefPtr<engine::Node> root(engine::LayoutReader::createNode(path ? path : ""));
    // Reset before the null check, so the next setBorder is applied even when its mask equals the
    // one used before loading.
    _mask = kNoMask;
    if (!root) return;
    // Works on a copy, because removeChild changes the list being walked. The RefPtrs keep each
    // part alive between leaving the root and joining this node.
    std::vector<engine::RefPtr<engine::Node>> parts(root->getChildren().begin(), root->getChildren().end());
    for (const engine::RefPtr<engine::Node>& part : parts) {
        root->removeChild(part.get(), false);
        part->setVisible(isShownAtLoad(part->getName()));
        addChild(part.get(), part->getLocalZOrder());
    }
}

bool BorderSprite::initWithCsb(const char* path) {
    loadParts(path);
    return true;
}

bool BorderSprite2::initWithCsb(const char* path) {
    loadParts(path);
    return true;
}

bool BorderSprite3::initWithCsb(const char* path) {
    loadParts(path);
    return true;
}

void BorderSprite::showOnly(const std::string& name) {
    for (engine::Node* child : getChildren()) child->setVisible(child->getName() == name);
}

// Can only turn a part on, so callers must hide the parts first. A layout without the named part
// is accepted.
void BorderSprite::show(const char* name, bool when) {
    if (!when) return;
    if (engine::Node* part = getChildByName(name)) part->setVisible(true);
}

void BorderSprite::setBorder(int m) {
    if (m == _mask) return;
    _mask = m;
    // Clears what the previous mask showed; the calls below only add parts.
    showOnly("bg");
    show("edge_top", has(m, kUp));
    // The right neighbour is present and also open at the top, as with mask 129, so the edge runs
    // straight on. There is no link for the left side: there the left neighbour meets this same
    // condition and draws the join.
    show("edge_top_link", has(m, kUp) && has(m, kUpRight) && lacks(m, kRight));
    show("corner_lt", has(m, kUp | kLeft | kUpLeft));
    show("corner_rt", has(m, kUp | kRight | kUpRight));
    // The cell up-left is present, so the top edge ends against it. Left is not tested. Inner
    // parts exist for the two upper diagonals only.
    show("inner_tl", has(m, kUp) && lacks(m, kUpLeft));
    show("inner_tr", has(m, kUp) && lacks(m, kUpRight));
    show("edge_left", has(m, kLeft));
    show("edge_left_link", has(m, kLeft) && has(m, kDownLeft) && lacks(m, kDown));
    show("inner_lt", has(m, kLeft) && lacks(m, kUpLeft));
    show("edge_bottom", has(m, kDown));
    show("edge_bottom_link", has(m, kDown) && has(m, kDownRight) && lacks(m, kRight));
    show("corner_lb", has(m, kDown | kLeft | kDownLeft));
    show("corner_rb", has(m, kDown | kRight | kDownRight));
    show("edge_right", has(m, kRight));
    show("edge_right_link", has(m, kRight) && has(m, kDownRight) && lacks(m, kDown));
    show("inner_rt", has(m, kRight) && lacks(m, kUpRight));
}

void BorderSprite2::setBorder(int m) {
    if (m == _mask) return;
    _mask = m;
    // The mask's bits do not matter here: any new mask shows every part, all hidden since loading.
    for (engine::Node* child : getChildren()) child->setVisible(true);
}

void BorderSprite3::setBorder(int m) {
    if (m == _mask) return;
    _mask = m;
    for (engine::Node* child : getChildren()) child->setVisible(false);
    show("bg_lt", lacks(m, kUp | kLeft));
    show("bg_rt", lacks(m, kUp | kRight));
    // Shows when at least two of left, down-left and down are present. With only left missing
    // (mask 2) this part shows, while bg_lt is hidden because it needs both up and left.
    show("bg_lb", lacks(m, kLeft | kDownLeft) || lacks(m, kDownLeft | kDown) || lacks(m, kLeft | kDown));
    show("bg_rb", lacks(m, kRight | kDownRight) || lacks(m, kDownRight | kDown) || lacks(m, kRight | kDown));
    // With up missing, exactly one top-left part shows: corner_lt if left is missing too, this
    // link if left is present but up-left is missing (mask 17), inner_tl if both are present (mask
    // 1).
    show("edge_top_link_l", has(m, kUp | kUpLeft) && lacks(m, kLeft));
    show("edge_top_link_r", has(m, kUp | kUpRight) && lacks(m, kRight));
    show("corner_lt", has(m, kUp | kLeft));
    show("corner_rt", has(m, kUp | kRight));
    show("inner_tl", has(m, kUp) && lacks(m, kLeft | kUpLeft));
    show("inner_tr", has(m, kUp) && lacks(m, kRight | kUpRight));
    show("edge_left_link_t", has(m, kLeft | kUpLeft) && lacks(m, kUp));
    show("edge_left_link_b", has(m, kLeft | kDownLeft) && lacks(m, kDown));
    show("inner_lt", has(m, kLeft) && lacks(m, kUp | kUpLeft));
    // The bottom has no inner parts. With down missing but left and down-left present, no
    // bottom-left edge part shows, and bg_lb fills that corner.
    show("edge_bottom_link_l", has(m, kDown | kDownLeft) && lacks(m, kLeft));
    show("edge_bottom_link_r", has(m, kDown | kDownRight) && lacks(m, kRight));
    show("corner_lb", has(m, kDown | kLeft));
    // A cell with no neighbours at all (mask 255) shows just the four corner parts, since the
    // backing, links and inner parts each need some neighbour present.
    show("corner_rb", has(m, kDown | kRight));
    show("edge_right_link_t", has(m, kRight | kUpRight) && lacks(m, kUp));
    show("edge_right_link_b", has(m, kRight | kDownRight) && lacks(m, kDown));
    show("inner_rt", has(m, kRight) && lacks(m, kUp | kUpRight));
}
