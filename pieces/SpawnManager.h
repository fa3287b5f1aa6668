// pieces/SpawnManager.h: SpawnManager, the pools of reusable level-play nodes: pieces by CandyType, explosion
// effects by EffectType and score labels.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "framework/List.h"
#include "framework/ProcessService.h"
#include "match/CandyKind.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

class Board;
class CandySprite;

/// The pooled explosion effects; each names its layout file.
enum class EffectType : int32_t {
    HoriCenter = 0,   // "effects/explode_hori_center.csb": burst at a line piece
    HoriRight = 1,    // "effects/explode_hori_right.csb": the beam along the line
    Plane = 2,        // "effects/explode_plane.csb"
    PlaneFlying = 3,  // "elems/plane_flying.csb": the flying plane body
    Bomb = 4,         // "effects/explode_bomb.csb"
    BombLinear = 5,   // "effects/explode_bomblinear.csb"
};
constexpr int kEffectTypeCount = 6;
constexpr int kCandyPoolCount = 28;  // CandyType 0 to 27 (0 and 5 stay empty)

/// Every pooled object is held by one reference of the manager's, an engine::RefPtr in its pool. Taking an
/// object out moves that reference along: a piece carries it itself (CandySprite::takePoolReference), an
/// effect node or a score label goes to the caller as a RefPtr, and giving the object back moves it into the
/// pool again. None of the return operations detaches the node: callers remove it from the scene first.
class SpawnManager : public pro::ProcessService<SpawnManager> {
public:
    static constexpr int kPoolCapacity = 64;
    static constexpr int kPoolGrowStep = 16;

    using EffectCallback = std::function<void(engine::Node*)>;

    // The singleton (getInstance, destroyInstance) is made on first use with empty pools; destroying it
    // (at exit, and between tests) releases every pooled object.

    /// Loads the board and piece sheets and fills the pools the first explosions need.
    void preloadResources();

    /// A fresh piece of the class of the type (not retained, not pooled); none for 5 and values
    /// outside 1..27.
    static CandySprite* createCandySprite(CandyType type);
    /// A pooled piece (a new one when the pool is empty) reset for the kind and board, unturned and visible;
    /// it carries the manager's reference while it is out of its pool.
    CandySprite* spawnCandySprite(const CandyKind& kind, Board* board);
    /// Puts the piece back into the pool of its type with the reference it carries.
    void returnCandySprite(CandySprite* piece);
    /// Puts the piece back with a reference that was taken off it (a flight's); with no pool for its type the
    /// reference goes.
    void returnCandySprite(engine::RefPtr<CandySprite> piece);

    static const char* getEffectFile(EffectType type);
    static int getEffectPreloadCount(EffectType type);
    /// The type's layout node (autoreleased); with `pooled`, tagged with its type for returnEffect. None
    /// above 5 or when the file cannot be loaded.
    engine::Node* createEffect(EffectType type, bool pooled);
    /// A pooled effect node without a running timeline; the manager's reference comes with it.
    engine::RefPtr<engine::Node> spawnEffect(EffectType type);
    /// A pooled effect node playing `animation` (the whole timeline when empty or missing); at its end the
    /// done callback sees the node still attached, then the node is detached and pooled again. Until then
    /// the manager's reference is held by the playing actions, so an effect cleaned up early is freed.
    engine::Node* spawnEffect(EffectType type, const std::string& animation, EffectCallback done);
    /// Puts an effect node into the pool its tag names; a node without a pool tag is let go.
    void returnEffect(engine::RefPtr<engine::Node> node);

    /// Score labels are drawn at this scale of the bitmap font (digits about 20 points high), so the labels of
    /// pieces in neighbouring cells read apart: a three-digit score is well under a cell wide.
    static constexpr float kScoreLabelScale = 0.5f;

    /// A pooled score label (a new one when the pool is empty); the manager's reference comes with it.
    engine::RefPtr<engine::Label> spawnScoreLabel(int score, CandyColor color);
    engine::RefPtr<engine::Label> createScoreLabel(int score, CandyColor color);
    void returnScoreLabel(engine::RefPtr<engine::Label> label);

    /// Releases and removes every pooled object of every pool.
    void clear();

    // What a pool holds now, in pool order and with the pool's capacity, for tests and diagnostics.
    pro::List<CandySprite*> getCandyPool(CandyType type) const;
    pro::List<engine::Node*> getEffectPool(EffectType type) const;
    pro::List<engine::Label*> getLabelPool() const;

    ~SpawnManager();

private:
    friend class pro::ProcessService<SpawnManager>;
    SpawnManager();
    SpawnManager(const SpawnManager&) = delete;
    SpawnManager& operator=(const SpawnManager&) = delete;

    template <typename T>
    using Pool = pro::List<engine::RefPtr<T>>;
    /// Pushes onto a pool, growing its room by 16 when it is full.
    template <typename T>
    static void push(Pool<T>& pool, engine::RefPtr<T> item);
    /// The last entry of a pool, taken out; none when the pool is empty.
    template <typename T>
    static engine::RefPtr<T> pop(Pool<T>& pool);
    template <typename T>
    static pro::List<T*> contents(const Pool<T>& pool);
    void fillCandyPool(CandyType type, int count);
    void fillEffectPool(EffectType type, int count);

    std::array<Pool<CandySprite>, kCandyPoolCount> _candyPools;
    std::array<Pool<engine::Node>, kEffectTypeCount> _effectPools;
    Pool<engine::Label> _labelPool;
};
