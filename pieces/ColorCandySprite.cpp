// pieces/ColorCandySprite.cpp: the plain piece's reset and destroy effect, and the timebomb's picture and
// countdown text.
#include "pieces/ColorCandySprite.h"

#include <array>
#include <new>

#include "engine/action/IntervalActions.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Text.h"
#include "framework/Util.h"
#include "match/Board.h"
#include "match/BoardGeometry.h"
#include "match/IMatchBoardServices.h"

namespace {
// Resets coloured pieces, starts their removal effect and chooses the timebomb's art. Both
// initWithKind methods let their base class build the image first and then adjust what it made:
// the plain piece reorders its mask, and the timebomb swaps the frame and fills in the countdown.
// destroyByFunction does not remove the piece; it starts the effects and returns how long they
// take. The timebomb's pictures and explosions come from two tables indexed by colour.
constexpr float kRemoveSeconds = 0.13f;
// Used with ScaleBy, so it multiplies the current scale: a piece shown at 0.5 shrinks to 0.08.
constexpr float kShrinkFactor = 0.16f;
constexpr const char* kRainbowBurst = "effects/explode_rainbow_simple.csb";

// Indexed directly by the colour's numeric value, with slot 0 left blank. The order must match
// CandyColor and the explosion table below, or a bomb would burst in another colour than it shows.
constexpr std::array<const char*, 7> kTimebombFrames{"",
                                                     "images/game/candy/time_red.png",
                                                     "images/game/candy/time_yellow.png",
                                                     "images/game/candy/time_green.png",
                                                     "images/game/candy/time_blue.png",
                                                     "images/game/candy/time_purple.png",
                                                     "images/game/candy/time_cyan.png"};
constexpr std::array<const char*, 7> kTimebombExplosions{"",
                                                         "effects/explode_time_red.csb",
                                                         "effects/explode_time_yellow.csb",
                                                         "effects/explode_time_green.csb",
                                                         "effects/explode_time_blue.csb",
                                                         "effects/explode_time_purple.csb",
                                                         "effects/explode_time_cyan.csb"};
}  // namespace

const char* getTimebombFrameName(CandyColor color) {
    // The colour check guards the array index. A refused colour gives an empty string and not
    // null, so callers can test the first character without a null check.
    return isCandyColor(color) ? kTimebombFrames[static_cast<int>(color)] : "";
}

const char* getTimebombExplosionFile(CandyColor color) {
    return isCandyColor(color) ? kTimebombExplosions[static_cast<int>(color)] : "";
}

ColorCandySprite* ColorCandySprite::create() {
    return engine::createWithInit(new (std::nothrow) ColorCandySprite());
}

bool ColorCandySprite::initWithKind(const CandyKind& newKind, Board* newBoard) {
    CandySprite::initWithKind(newKind, newBoard);
    if (image) {
        // The negative z order draws the mask behind the rest of the picture. Layouts without a
        // mask are left alone.
        if (engine::Node* mask = image->getChildByName("mask")) mask->setLocalZOrder(-1);
    }
    return true;
}

float ColorCandySprite::destroyByFunction(int, ExplosionReason reason, bool toGoal, bool) {
    // This branch shrinks the piece whatever toGoal says; for other reasons a piece bound for its
    // goal keeps its size. The returned time is the same in each case.
    if (reason == ExplosionReason::Rainbow) {
        IMatchBoardServices* layer = services();
        // Without services there is no layer to show the burst on, so it is not even created, but
        // the piece still shrinks.
        engine::Node* burst = layer ? engine::LayoutReader::createNode(kRainbowBurst) : nullptr;
        if (burst) {
            if (engine::Node* circle = burst->getChildByName("circle"))
                circle->setColor(candyTint(kind.color));
            if (auto* particle = burst->findByName<engine::ParticleSystem>("particle")) {
                const engine::Color4F tint = engine::Color4F::from(engine::Color4B(candyTint(kind.color), 255));
                particle->setStartColor(tint);
                // The end colour keeps the same red, green and blue with alpha 0, so the particles
                // fade out without changing hue.
                particle->setEndColor({tint.r, tint.g, tint.b, 0});
            }
            // The burst goes to the board layer and not under this piece, so it is not shrunk
            // along with it.
            layer->showBelowEffect(burst, getPosition(), 0, artScale(layer->getCellSize()), nullptr, 0);
            if (engine::Timeline* t = engine::LayoutReader::createTimeline(kRainbowBurst)) {
                // The burst takes itself off the layer at its last frame. The callback is set
                // before playback starts so that the end cannot be missed.
                t->setLastFrameCallFunc([burst] { burst->removeFromParent(); });
                t->gotoFrameAndPlay(0, false);
                burst->runAction(t);
            }
        }
        runAction(engine::ScaleBy::create(kRemoveSeconds, kShrinkFactor));
    } else if (!toGoal) {
        runAction(engine::ScaleBy::create(kRemoveSeconds, kShrinkFactor));
    }
    return kRemoveSeconds;
}

TimebombCandySprite* TimebombCandySprite::create() {
    return engine::createWithInit(new (std::nothrow) TimebombCandySprite());
}

bool TimebombCandySprite::initWithKind(const CandyKind& newKind, Board* newBoard) {
    ColorCandySprite::initWithKind(newKind, newBoard);
    // Cleared first, so a reset that yields no image or no "time" child does not leave a pointer
    // to an earlier text.
    _timeText = nullptr;
    if (auto* picture = dynamic_cast<engine::Sprite*>(image)) {
        // A colour outside the table has no timebomb picture: the body is left empty.
        const char* frame = getTimebombFrameName(kind.color);
        // The lookup returns "" for a colour outside the table, so testing the first character is
        // enough.
        if (*frame) {
            picture->setSpriteFrame(frame);
        } else {
            // The cast selects the overload that takes a frame object rather than a frame name.
            picture->setSpriteFrame(static_cast<engine::SpriteFrame*>(nullptr));
        }
    }
    if (image) {
        // The text is optional: a missing node or one of another class gives null, and the
        // countdown is then not shown. With param 9 the text reads 9.
        _timeText = dynamic_cast<engine::Text*>(image->findByName("time"));
        if (_timeText) _timeText->setString(pro::Util::getString(kind.param));
    }
    return true;
}
