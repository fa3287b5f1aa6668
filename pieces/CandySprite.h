// pieces/CandySprite.h: CandySprite, the base of every board piece: its record, per-kind rules, destroy
// chain, board entry and exit, movement along its path and its image.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "framework/Direction.h"
#include "framework/IntVec2.h"
#include "match/CandyKind.h"
#include "match/ConvertType.h"
#include "pieces/CandyFunction.h"
#include "pieces/CandyPath.h"

#include "engine/layout/Timeline.h"

class Board;
class Cell;
class IMatchBoardServices;
class Level;

class CandySprite : public engine::Node {
public:
    /// Where a piece is in its life on the board: the values of `boardState` (their numbers are kept).
    enum BoardState : int {
        kStateOffBoard = 0,
        kStateConverted = 1,  // just made by a conversion
        kStateSettled = 2,
        kStateMoving = 3,
        kStateDestroying = 4,
    };

    const char* kindName() const override { return "CandySprite"; }

    // --- per-kind rules (the defaults; each class overrides its own) ----------------------------------
    virtual bool initWithKind(const CandyKind& kind, Board* board);
    virtual bool isExplodable() const { return true; }
    virtual bool isSinglyExplodable() const { return false; }
    virtual bool isMovable() const { return false; }
    virtual bool isExplodableByNeighbor(ExplosionReason reason) const { return false; }
    virtual bool isEffectiveToNeighbors() const { return false; }
    virtual bool isConveyable() const { return false; }
    virtual bool isLinearBlockable() const { return false; }
    virtual bool isBottomCoverable() const { return false; }

    // --- the destroy chain --------------------------------------------------------------------------
    virtual void destroy(int uid, ExplosionReason reason, int score, bool onGrass,
                         ExplosionReason neighborReason);
    /// A matched piece sliding into `target` (level coordinates), where a new special is made.
    virtual void destroy(int uid, ExplosionReason reason, int score, bool onGrass,
                         const pro::IntVec2& target);
    virtual void destroyDelay(float delaySeconds, int uid, ExplosionReason reason, int score, bool onGrass,
                              ExplosionReason neighborReason);
    virtual void onEnterBoard(Board* board);
    virtual void onExitBoard();
    /// Redraws a blob piece's border (and its like neighbours' when asked); other kinds do nothing.
    virtual void refresh(bool withNeighbors);
    virtual void refreshGlobally(IMatchBoardServices* layer);
    /// Seconds before the piece is removed, or a negative value when it survives the hit.
    virtual float destroyByFunction(int uid, ExplosionReason reason, bool toGoal, bool onGrass);
    virtual void onAfterDestroy() {}
    virtual void updateImage();

    void destroyImmediately(bool noCredit, bool creditNow) { onDestroy(noCredit, creditNow); }
    /// The end of the chain: the piece leaves its grid, is credited (or flies to its goal) and goes back
    /// to its pool.
    void onDestroy(bool noCredit, bool creditNow);
    /// Gives back one pending destroy; the last one returns a piece in kStateDestroying to kStateSettled.
    void processDelayedDestroy();
    bool destroyTop(int uid, ExplosionReason reason, int score, bool onGrass, ExplosionReason neighborReason);
    void destroyNeighbors(int uid, ExplosionReason reason);
    bool queryExplodableByNeighbor(ExplosionReason reason) const;
    bool hasTop() const;
    bool getBottomGrassFlag() const;
    Cell* getCell() const;

    // --- image ----------------------------------------------------------------------------------------
    /// Plays a named animation of the image's timeline; nothing when there is none of that name.
    void playAnim(const std::string& name, bool loop, std::function<void()> onEnd);
    /// Direction8 mask of the neighbours without a like piece (same type, same layer); 255 when destroying
    /// or off board.
    int calcBorder() const;
    int calcBorderGlobally(IMatchBoardServices* layer) const;
    static bool isBlobType(CandyType type);

    // --- movement -------------------------------------------------------------------------------------
    void reserveMoveTo(int toRow, int toCol);
    /// A new piece entering from a candy source after `delaySeconds`.
    bool addNextMovePos(int toRow, int toCol, float delaySeconds);
    /// A straight or diagonal slide (`tilt` -1, 0 or +1).
    bool addNextMovePos(int toRow, int toCol, bool unused, int tilt);
    /// A pass through a portal: in at the piece's cell from `entrySide`, out at (toRow, toCol).
    bool addNextMovePos(int toRow, int toCol, pro::Direction entrySide, pro::Direction exitSide);
    void startMoving();
    /// The landing bounce.
    void onEndMove();

    // --- the spawn pools' reference ----------------------------------------------------------------------
    /// Hands over the spawn pools' reference that travels with the piece while it is out of its pool (a new
    /// reference when it carries none), for a holder that keeps the piece alive on its own: a flight's end
    /// callback, so that a flight torn down with its screen frees the piece; or the pool it returns to.
    engine::RefPtr<CandySprite> takePoolReference() {
        engine::RefPtr<CandySprite> reference = std::move(_poolReference);
        return reference ? reference : engine::RefPtr<CandySprite>(this);
    }
    /// The piece carries `reference` (the spawn pools') again.
    void keepPoolReference(engine::RefPtr<CandySprite> reference) { _poolReference = std::move(reference); }

    /// The board's grid layer of a type: 0 middle (1..20), 1 bottom (21..23), 2 top (24..27), -1 none.
    static int layerOf(CandyType type);
    bool isMiddleKind() const { return layerOf(kind.type) == 0; }

    CandyKind kind;
    engine::Node* image = nullptr;              // child of the piece
    engine::RefPtr<engine::Timeline> timeline;  // of the layout file the image came from
    std::string frameName;
    int boardState = kStateOffBoard;
    Board* board = nullptr;
    int row = -1;
    int col = -1;
    bool detached = false;
    bool reserved = false;
    CandyPath path;
    int pendingDestroyCount = 0;
    bool destroying = false;
    CandyFunction candyFunction = CandyFunction::Own;
    CandySprite* carriedTop = nullptr;
    ConvertType convertOnDestroy = ConvertType::None;

protected:
    CandySprite() = default;
    ~CandySprite() override;
    /// Every piece's `create` initialises it through `engine::createWithInit`.
    template <typename T, typename... Args>
    friend T* engine::createWithInit(T* object, Args&&... args);
    /// The image for the current frame name; blob kinds and layout files are built here.
    void buildImage();
    void releaseImage();
    Level* currentLevel() const;
    IMatchBoardServices* services() const;

private:
    void giveBackPending();
    bool runLayerRules(int uid, ExplosionReason reason, int score, bool onGrass,
                       ExplosionReason neighborReason, bool& absorbed);
    void commitDestroy(int uid, ExplosionReason reason, int score, bool grass);
    void leaveGrid();
    bool flyToGoal(int goalIndex);
    void moveEnd();
    void setBorderMask(int mask);

    engine::RefPtr<CandySprite> _poolReference;  // the spawn pools' reference, while out of its pool
};
