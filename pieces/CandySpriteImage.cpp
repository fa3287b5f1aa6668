// pieces/CandySpriteImage.cpp: building a piece's image (sprite frame, layout "body" with its timeline, or
// blob border), playing its named animations and keeping blob borders in step with their neighbours.
#include "pieces/CandySprite.h"

#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/Sprite.h"
#include "match/Board.h"
#include "match/BoardGeometry.h"
#include "match/IMatchBoardServices.h"
#include "match/Level.h"
#include "pieces/BorderSprite.h"
#include "pieces/CandyImages.h"

namespace {

// Turns a piece's kind into a picture and keeps that picture up to date. updateImage settles the
// colour and frame name, then buildImage makes one of three nodes: a plain sprite, a blob border,
// or the "body" child of a layout driven by a timeline. Blob borders are drawn from an eight-bit
// mask in which a set bit means that the neighbour on that side is of another type or absent.
// refresh works the mask out from the board and can pass the update on to the adjoining blobs,
// while refreshGlobally reads the neighbours through the board services. playAnim needs the
// timeline, so it does nothing for sprites and borders.
constexpr int kFullMask = 255;

struct Offset {
    int dRow, dCol;
};
// The eight neighbours in Direction8 bit order: up, left, down, right, up-left, down-left, down-right,
// up-right.
constexpr Offset kNeighbours[8] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}, {-1, -1}, {1, -1}, {1, 1}, {-1, 1}};

// At least one character must stand before the extension, so ".csb" alone (4 characters) is
// refused. The size test also keeps size() - 4 from wrapping round on shorter names.
bool endsWithCsb(const std::string& name) {
    return name.size() >= 5 && name.compare(name.size() - 4, 4, ".csb") == 0;
}

BorderSprite* createBorderFor(CandyType type) {
    switch (type) {
        case CandyType::Bubble:
        case CandyType::Oil:
            return BorderSprite2::create();
        case CandyType::Sticky:
            return BorderSprite3::create();
        default:
            return BorderSprite::create();
    }
}

}  // namespace

bool CandySprite::isBlobType(CandyType type) {
    return type == CandyType::Bubble || type == CandyType::Grass || type == CandyType::Oil ||
           type == CandyType::Sticky;
}

void CandySprite::updateImage() {
    // The random colour is written back into kind before the frame name is derived from it, so
    // later calls keep the same colour. Without a level the colour stays None.
    if ((kind.type == CandyType::Color || kind.type == CandyType::Timebomb) &&
        kind.color == CandyColor::None) {
        if (Level* level = currentLevel()) kind.color = level->getRandomColor();
    }
    frameName = getCandySpriteFrameName(kind);
    buildImage();
    // The image can still be null here, after an empty frame name or a layout without a "body"
    // child.
    if (image) {
        image->setPosition(0, 0);
        image->setScale(artScale(gMatchDefCellSize));
    }
}

void CandySprite::buildImage() {
    if (frameName.empty()) return;
    if (!endsWithCsb(frameName)) {
        // An existing sprite just gets the new frame, so its node and children survive a change of
        // kind. An existing image of another class is left as it is.
        if (auto* sprite = dynamic_cast<engine::Sprite*>(image)) {
            sprite->setSpriteFrame(frameName);
        } else if (!image) {
            image = engine::Sprite::createWithSpriteFrameName(frameName);
            addChild(image, 0);
        }
        return;
    }
    // A layout or border image is built once; later calls keep the first node even if the frame
    // name has changed.
    if (image) return;
    if (isBlobType(kind.type)) {
        BorderSprite* border = createBorderFor(kind.type);
        if (!border) return;
        border->initWithCsb(frameName.c_str());
        // A new border starts with all eight edges drawn, until a refresh works out the real
        // neighbours.
        border->setBorder(kFullMask);
        image = border;
        addChild(image, 0);
        return;
    }
    engine::RefPtr<engine::Node> root(engine::LayoutReader::createNode(frameName));
    engine::Node* body = root ? root->getChildByName("body") : nullptr;
    if (!body) return;
    // The root owns the body, so this extra reference keeps the body alive between its removal
    // from the root and addChild. The root itself is freed when the method ends.
    engine::RefPtr<engine::Node> keep(body);
    root->removeChild(body, false);
    image = body;
    timeline = engine::LayoutReader::createTimeline(frameName);
    // This runs each time the node has finished entering the scene, so a piece that is taken off
    // and added again replays "spawn". The timeline is stopped first because it may still be
    // running on the image from the previous entry.
    image->setOnEnterTransitionDidFinishCallback([this] {
        if (!timeline || !image) return;
        engine::Timeline* t = timeline.get();
        image->stopAction(t);
        if (t->hasAnimation("spawn")) {
            // The callback is stored in the timeline it points to, so a plain pointer is enough; a
            // counted one would make the timeline keep itself alive.
            t->setAnimationEndCallFunc("spawn", [t] {
                if (t->hasAnimation("normal")) t->play("normal", true);
            });
            t->play("spawn", false);
        } else if (t->hasAnimation("normal")) {
            t->play("normal", true);
        }
        image->runAction(t);
    });
    addChild(image, 0);
}

void CandySprite::playAnim(const std::string& name, bool loop, std::function<void()> onEnd) {
    // When the animation is missing, onEnd is dropped without being called, so nothing essential
    // may depend on it unless the animation is known to exist.
    if (!timeline || !timeline->hasAnimation(name)) return;
    if (onEnd) timeline->setAnimationEndCallFunc(name, std::move(onEnd));
    timeline->play(name, loop);
}

int CandySprite::calcBorder() const {
    if (destroying || !board) return kFullMask;
    const int layer = layerOf(kind.type);
    int mask = 0;
    // For a piece at row 5, column 3, bit 4 looks at row 4, column 2 and is worth 16. With like
    // neighbours to the left (bit 1) and right (bit 3) only, the mask is 255 - 2 - 8 = 245.
    for (int bit = 0; bit < 8; ++bit) {
        const int r = row + kNeighbours[bit].dRow, c = col + kNeighbours[bit].dCol;
        const CandySprite* like = nullptr;
        if (layer == 1) {
            like = board->getBottomCandyGlobal(r, c);
        } else if (layer == 2) {
            like = board->getTopCandyGlobal(r, c, kind.type);
        } else {
            like = board->getCandyGlobal(r, c);
        }
        // An empty cell counts as a different neighbour. The type is compared because the bottom
        // and middle lookups return whatever piece lies there.
        if (!like || like->kind.type != kind.type) mask |= 1 << bit;
    }
    return mask;
}

// Gives the same mask as calcBorder but reads the neighbours from the services passed in, so it
// needs no board and does not look at the destroying flag.
int CandySprite::calcBorderGlobally(IMatchBoardServices* layer) const {
    if (!layer) return kFullMask;
    const int grid = layerOf(kind.type);
    int mask = 0;
    for (int bit = 0; bit < 8; ++bit) {
        const int r = row + kNeighbours[bit].dRow, c = col + kNeighbours[bit].dCol;
        const CandySprite* like = nullptr;
        if (grid == 1) {
            like = layer->getBottomCandy(r, c);
        } else if (grid == 2) {
            like = layer->getTopCandy(r, c, kind.type);
        } else {
            like = layer->getCandy(r, c);
        }
        if (!like || like->kind.type != kind.type) mask |= 1 << bit;
    }
    return mask;
}

void CandySprite::setBorderMask(int mask) {
    if (auto* border = dynamic_cast<BorderSprite*>(image)) border->setBorder(mask);
}

// Neighbours are refreshed with false, which stops the spread after one ring; otherwise two
// adjoining blobs would refresh each other without end. They read the board again, so a piece that
// leaves must be off the board before its neighbours can draw an edge towards it.
void CandySprite::refresh(bool withNeighbors) {
    if (!isBlobType(kind.type)) return;
    setBorderMask(calcBorder());
    if (!withNeighbors || !board) return;
    const int layer = layerOf(kind.type);
    for (const Offset& offset : kNeighbours) {
        const int r = row + offset.dRow, c = col + offset.dCol;
        CandySprite* like = layer == 1   ? board->getBottomCandyGlobal(r, c)
                            : layer == 2 ? board->getTopCandyGlobal(r, c, kind.type)
                                         : board->getCandyGlobal(r, c);
        if (like && like != this && like->kind.type == kind.type) like->refresh(false);
    }
}

void CandySprite::refreshGlobally(IMatchBoardServices* layer) {
    if (isBlobType(kind.type)) setBorderMask(calcBorderGlobally(layer));
}
