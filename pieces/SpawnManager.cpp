// pieces/SpawnManager.cpp: piece, effect and score-label pools, the start-up preload and the piece factory.
#include "pieces/SpawnManager.h"

#include <array>
#include <utility>

#include "engine/action/InstantActions.h"
#include "engine/assets/FontCache.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/Label.h"
#include "framework/Util.h"
#include "match/BoardGeometry.h"
#include "pieces/BigCandySprite.h"
#include "pieces/ColorCandySprite.h"
#include "pieces/LayerCandySprites.h"
#include "pieces/ObstacleCandySprites.h"
#include "pieces/SpecialCandySprites.h"
#include "pieces/SpecialEffects.h"

namespace {

struct EffectEntry {
    const char* file;
    int preload;
};
// Looked up by the numeric value of EffectType, so the entries must stay in the enum's order. A
// new effect needs a new row as well as a higher kEffectTypeCount, or its file name would be null.
constexpr std::array<EffectEntry, kEffectTypeCount> kEffects{{
    {"effects/explode_hori_center.csb", 20},
    {"effects/explode_hori_right.csb", 40},
    {"effects/explode_plane.csb", 20},
    {"elems/plane_flying.csb", 20},
    {"effects/explode_bomb.csb", 20},
    {"effects/explode_bomblinear.csb", 1},
}};

constexpr const char* kScoreFont = "fonts/fnt_common.fnt";
// Held for each of the four special types filled at start-up, 80 pieces in all; 20 fit into a
// pool's initial room of 64.
constexpr int kPreloadedSpecials = 20;

// The check made before a type indexes the effect table or the effect pools; values cast from
// outside the enum are turned away here.
bool isEffectType(int type) {
    return type >= 0 && type < kEffectTypeCount;
}

std::string scoreText(int score) {
    return pro::Util::getCommaString(score, ",");
}

}  // namespace

SpawnManager::SpawnManager() : _labelPool(kPoolCapacity) {
    // The arrays start with default-made lists; each is replaced by one with room for 64 entries,
    // so that pools do not grow during ordinary play.
    for (auto& pool : _candyPools) pool = Pool<CandySprite>(kPoolCapacity);
    for (auto& pool : _effectPools) pool = Pool<engine::Node>(kPoolCapacity);
}

SpawnManager::~SpawnManager() {
    // The pools are emptied while the manager is still whole. The instance pointer is cleared only
    // if it names this object, so destroying another one leaves the singleton reachable.
    clear();
    if (_instance == this) _instance = nullptr;
}

template <typename T>
void SpawnManager::push(Pool<T>& pool, engine::RefPtr<T> item) {
    // Room is made before adding: the 65th object raises it from 64 to 80. There is no upper
    // limit, and the pool keeps the added room even after clear.
    if (pool.count() == pool.capacity()) pool.setSize(pool.capacity() + kPoolGrowStep);
    pool.add(std::move(item));
}

template <typename T>
engine::RefPtr<T> SpawnManager::pop(Pool<T>& pool) {
    if (pool.empty()) return {};
    // The reference is moved out before its slot is removed, so the object does not lose its hold
    // in between. Taking the last entry means the object returned most recently is reused first,
    // and no entries have to shift.
    engine::RefPtr<T> item = std::move(pool[pool.count() - 1]);
    pool.removeAt(pool.count() - 1);
    return item;
}

// Plain pointers without references: they hold good only while the objects stay pooled or are
// otherwise kept alive.
template <typename T>
pro::List<T*> SpawnManager::contents(const Pool<T>& pool) {
    pro::List<T*> objects(pool.capacity());
    for (const engine::RefPtr<T>& item : pool) objects.add(item.get());
    return objects;
}

void SpawnManager::preloadResources() {
    // The sprite sheets are registered before the pools are filled, so the pieces made below can
    // find their frames.
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::instance();
    frames.addSpriteFramesWithFile("images/img_game_board.plist");
    frames.addSpriteFramesWithFile("images/img_game_candy.plist");
    // The score font and its page are read now, so the first score label of a level costs no load.
    engine::FontCache::instance().bitmapFont(kScoreFont);
    // Only these four types are made ahead; pieces of other types are created when first asked for
    // and join their pools once returned.
    for (CandyType type : {CandyType::Horizontal, CandyType::Vertical, CandyType::Plane, CandyType::Bomb}) {
        fillCandyPool(type, kPreloadedSpecials);
    }
    for (int type = 0; type < kEffectTypeCount; ++type) {
        fillEffectPool(static_cast<EffectType>(type), kEffects[type].preload);
    }
}

// Tops the pool up to `count` instead of adding that many: with 5 pieces pooled and 20 wanted it
// makes 15, and a second preload adds none. The type is not range-checked here, so callers must
// pass one that has a pool.
void SpawnManager::fillCandyPool(CandyType type, int count) {
    Pool<CandySprite>& pool = _candyPools[static_cast<int>(type)];
    while (pool.count() < count) {
        engine::RefPtr<CandySprite> piece(createCandySprite(type));
        // Stopping here matters: a type that cannot be created would leave the count unchanged and
        // the loop endless.
        if (!piece) return;
        push(pool, std::move(piece));
    }
}

void SpawnManager::fillEffectPool(EffectType type, int count) {
    Pool<engine::Node>& pool = _effectPools[static_cast<int>(type)];
    while (pool.count() < count) {
        // Made with the pool tag, without which returnEffect could not find the pool again after
        // the first use.
        engine::RefPtr<engine::Node> node(createEffect(type, true));
        if (!node) return;
        push(pool, std::move(node));
    }
}

// The one place that ties a type to its class. A new type needs a case here, and a kCandyPoolCount
// above its value if its pieces are to be reused.
CandySprite* SpawnManager::createCandySprite(CandyType type) {
    switch (type) {
        case CandyType::Color:
            return ColorCandySprite::create();
        case CandyType::Vertical:
            return VerticalCandySprite::create();
        case CandyType::Horizontal:
            return HorizontalCandySprite::create();
        case CandyType::Bomb:
            return BombCandySprite::create();
        case CandyType::Timebomb:
            return TimebombCandySprite::create();
        case CandyType::Plane:
            return PlaneCandySprite::create();
        case CandyType::Rainbow:
            return RainbowCandySprite::create();
        case CandyType::Carpetroll:
            return CarpetrollCandySprite::create();
        case CandyType::Drop:
            return DropCandySprite::create();
        case CandyType::Apple:
            return AppleCandySprite::create();
        case CandyType::Sculpture:
            return SculptureCandySprite::create();
        case CandyType::Paperbox:
            return PaperboxCandySprite::create();
        case CandyType::Blocker:
            return BlockerCandySprite::create();
        case CandyType::Nut:
            return NutCandySprite::create();
        case CandyType::Bubble:
            return BubbleCandySprite::create();
        case CandyType::Giftbox:
            return GiftboxCandySprite::create();
        case CandyType::Ribbon:
            return RibbonCandySprite::create();
        case CandyType::PearPlatter:
            return PearPlatterCandySprite::create();
        case CandyType::Dropbaker:
            return DropbakerCandySprite::create();
        case CandyType::Grass:
            return GrassCandySprite::create();
        case CandyType::Oil:
            return OilCandySprite::create();
        case CandyType::Marble:
            return MarbleCandySprite::create();
        case CandyType::Frozen:
            return FrozenCandySprite::create();
        case CandyType::Sticky:
            return StickyCandySprite::create();
        case CandyType::Tied:
            return TiedCandySprite::create();
        case CandyType::Shutter:
            return ShutterCandySprite::create();
        default:
            return nullptr;
    }
}

// Takes a pooled piece or makes one, then resets it. A type outside the pool range skips the pools
// and goes straight to the factory, whose null result is passed on to the caller.
CandySprite* SpawnManager::spawnCandySprite(const CandyKind& kind, Board* board) {
    const int type = static_cast<int>(kind.type);
    engine::RefPtr<CandySprite> reference;
    if (type >= 0 && type < kCandyPoolCount) reference = pop(_candyPools[type]);
    if (!reference) reference = createCandySprite(kind.type);
    CandySprite* piece = reference.get();
    if (!piece) return nullptr;
    // The raw pointer was read above because this move empties `reference`. From here the piece
    // holds itself through its own reference, so it survives until it is returned or the reference
    // is taken off, even with no parent yet.
    piece->keepPoolReference(std::move(reference));
    piece->initWithKind(kind, board);
    // A reused piece may come back turned or hidden from its last use; these two are reset here
    // for every class of piece.
    piece->setRotation(0);
    piece->setVisible(true);
    return piece;
}

void SpawnManager::returnCandySprite(CandySprite* piece) {
    // Taking the reference off the piece leaves it with none, so a second return of the same piece
    // yields an empty reference and the overload below ignores it.
    if (piece) returnCandySprite(piece->takePoolReference());
}

void SpawnManager::returnCandySprite(engine::RefPtr<CandySprite> piece) {
    if (!piece) return;
    // The pool is picked by the current kind, not by the class, so the kind must still match the
    // class the piece was created as; otherwise a later spawn would get a piece of the wrong
    // class.
    const int type = static_cast<int>(piece->kind.type);
    if (type < 0 || type >= kCandyPoolCount) return;  // no pool for it: the manager's reference goes
    push(_candyPools[type], std::move(piece));
}

const char* SpawnManager::getEffectFile(EffectType type) {
    return isEffectType(static_cast<int>(type)) ? kEffects[static_cast<int>(type)].file : "";
}

int SpawnManager::getEffectPreloadCount(EffectType type) {
    return isEffectType(static_cast<int>(type)) ? kEffects[static_cast<int>(type)].preload : 0;
}

engine::Node* SpawnManager::createEffect(EffectType type, bool pooled) {
    if (!isEffectType(static_cast<int>(type))) return nullptr;
    engine::Node* node = engine::LayoutReader::createNode(getEffectFile(type));
    if (!node) return nullptr;
    special::setTrailsFree(node, type);
    // The tag is the type's number, which returnEffect reads back as the pool index.
    if (pooled) node->setUserData(static_cast<intptr_t>(type));
    return node;
}

// An empty result means an unknown type or a layout that could not be loaded; otherwise the caller
// owns the reference and has to hand it back through returnEffect.
engine::RefPtr<engine::Node> SpawnManager::spawnEffect(EffectType type) {
    if (!isEffectType(static_cast<int>(type))) return {};
    engine::RefPtr<engine::Node> node = pop(_effectPools[static_cast<int>(type)]);
    return node ? node : engine::RefPtr<engine::Node>(createEffect(type, true));
}

engine::Node* SpawnManager::spawnEffect(EffectType type, const std::string& animation, EffectCallback done) {
    engine::RefPtr<engine::Node> playing = spawnEffect(type);
    engine::Node* node = playing.get();
    // In this case `done` is not called, so a caller that waits for it has to check the result.
    if (!node) return nullptr;
    // While the effect plays, the manager's reference rides on its end callback: an effect whose scene is
    // torn down before the end goes with its actions instead of waiting for a return that never comes.
    engine::Timeline* timeline = engine::LayoutReader::createTimeline(getEffectFile(type));
    // The order counts: `done` sees the node still attached, the timeline is rewound so the next
    // use starts at frame 0, and the node leaves its parent before it is pooled, as a pooled node
    // must be free to attach elsewhere. The callback also holds the manager itself, which
    // therefore has to outlive the effects that are playing.
    auto finish = [this, playing, done = std::move(done), timeline] {
        engine::Node* effect = playing.get();
        if (done) done(effect);
        if (timeline) timeline->gotoFrameAndPause(0);
        effect->removeFromParent();
        returnEffect(playing);
    };
    if (!timeline) {
        // A layout without a timeline has nothing to play: the effect ends at its first frame.
        node->runAction(engine::CallFunc::create(finish));
        return node;
    }
    timeline->gotoFrameAndPause(0);
    // A name the layout does not have falls back to the whole timeline, so the effect still ends
    // and comes back. Neither way loops: a looping effect would not reach a proper end.
    if (!animation.empty() && timeline->hasAnimation(animation)) {
        timeline->setAnimationEndCallFunc(animation, finish);
        timeline->play(animation, false);
    } else {
        timeline->setLastFrameCallFunc(finish);
        timeline->gotoFrameAndPlay(0, false);
    }
    // The end callback is already set when the timeline starts running. The node is returned
    // unattached, and the caller adds it to the scene.
    node->runAction(timeline);
    return node;
}

void SpawnManager::returnEffect(engine::RefPtr<engine::Node> node) {
    if (!node) return;
    const intptr_t type = node->getUserData();
    // Checked before indexing: a tag that names no pool drops the reference, and the node is freed
    // unless someone else holds it.
    if (type < 0 || type >= kEffectTypeCount) return;
    push(_effectPools[type], std::move(node));
}

engine::RefPtr<engine::Label> SpawnManager::spawnScoreLabel(int score, CandyColor color) {
    engine::RefPtr<engine::Label> label = pop(_labelPool);
    if (!label) return createScoreLabel(score, color);
    // A reused label gets what differs between scores, and full opacity in case it was faded out.
    // The scale is set only at creation, so a label keeps whatever scale it was returned with.
    label->setString(scoreText(score));
    label->setColor(candyTint(color));
    label->setOpacity(255);
    return label;
}

engine::RefPtr<engine::Label> SpawnManager::createScoreLabel(int score, CandyColor color) {
    engine::RefPtr<engine::Label> label = engine::Label::createWithBMFont(
        kScoreFont, scoreText(score), engine::TextAlign::Center, 0, engine::Vec2::ZERO);
    // An empty result when the font cannot be used; spawnScoreLabel passes it on, so its callers
    // must check too.
    if (!label) return {};
    label->setColor(candyTint(color));
    label->setScale(kScoreLabelScale);
    return label;
}

void SpawnManager::returnScoreLabel(engine::RefPtr<engine::Label> label) {
    if (label) push(_labelPool, std::move(label));
}

void SpawnManager::clear() {
    // Each pool lets its objects go from its end, as they would be taken; the room stays.
    for (auto& pool : _candyPools) {
        while (!pool.empty()) pop(pool);
    }
    // The popped reference is a temporary that is dropped at once, which frees the object unless
    // it is held elsewhere. Pieces and effects out in play are untouched and may still be returned
    // afterwards.
    for (auto& pool : _effectPools) {
        while (!pool.empty()) pop(pool);
    }
    while (!_labelPool.empty()) pop(_labelPool);
}

pro::List<CandySprite*> SpawnManager::getCandyPool(CandyType type) const {
    const int index = static_cast<int>(type);
    // A type without a pool gives an empty list with no room, which differs from an empty pool's
    // list, whose capacity is at least 64.
    return index >= 0 && index < kCandyPoolCount ? contents(_candyPools[index]) : pro::List<CandySprite*>(0);
}

pro::List<engine::Node*> SpawnManager::getEffectPool(EffectType type) const {
    const int index = static_cast<int>(type);
    return isEffectType(index) ? contents(_effectPools[index]) : pro::List<engine::Node*>(0);
}

pro::List<engine::Label*> SpawnManager::getLabelPool() const {
    return contents(_labelPool);
}
