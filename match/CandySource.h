// match/CandySource.h: CandySource, the generator of new pieces at an entry cell of the enabled board.
#pragma once

#include "engine/core/Ref.h"
#include "engine/layout/Timeline.h"
#include "framework/List.h"
#include "match/CandyKind.h"

namespace engine {
class Node;
}  // namespace engine

class Board;
class CandySprite;
class Cell;
class Level;
class SpawnManager;

class CandySource {
public:
    static constexpr float kSpawnSpacingSeconds = 0.13f;  // each spawned piece waits this much longer

    CandySource();
    ~CandySource();
    CandySource(const CandySource&) = delete;
    CandySource& operator=(const CandySource&) = delete;

    /// Binds the source to its entry cell and builds its draw table and generator picture.
    void initWithCell(Cell* cell, Board* board, Level* level);
    /// Counts the spawn delay down by the frame time.
    void update(float dt);
    /// The next piece, placed at the spawn point and faded out; `delay` receives the seconds it must wait
    /// before it moves. None when the pools give none.
    CandySprite* spawnNewCandy(float& delay);
    CandyKind getNextKind();
    /// Recomputes the spawn point from the cell's gravity.
    void resetPos();

    Board* _board = nullptr;
    Cell* _cell = nullptr;
    Level* _level = nullptr;
    SpawnManager* _spawnManager = nullptr;
    int _spawnRow = 0;
    int _spawnCol = 0;
    float _delay = 0;
    engine::Node* _generatorNode = nullptr;      // borrowed: a decoration node of the cell
    engine::RefPtr<engine::Timeline> _timeline;  // "elems/generator.csb" running on that node
    pro::List<CandyKind> _kinds;
    int _lastIndex = 0;

private:
    void buildGenerator(int kindCount);
};
