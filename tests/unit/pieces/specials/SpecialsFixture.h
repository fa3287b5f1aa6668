// The text-board fixture for the special pieces: a board layer that plays layout-file effects through
// their timelines (so effect ends arrive when the game's would), more piece letters, walls on every cell,
// timing probes and the counters that must come back to 0.
//
// Extra letters: F plane, W colour bomb (rainbow), T carpet roll; the others are BoardFixture's.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "BoardFixture.h"
#include "engine/action/InstantActions.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "pieces/SpecialCandySprites.h"
#include "pieces/TravelTargets.h"

/// Plays every layout-file effect as the board layer does (the named animation or the whole timeline, the
/// done callback at its end, then removal) and records what was shown where.
class EffectPlayingServices : public FakeBoardServices {
public:
    struct Shown {
        std::string file;
        engine::Vec2 position;
        float rotation;
        int frame;  // the frame count of the fixture's clock when it was shown
    };

    EffectPlayingServices(engine::Node* root, Level* level, const int* clock)
        : FakeBoardServices(root, level), _clock(clock) {}

    using FakeBoardServices::showEffect;
    void showEffect(const std::string& file, const NodeCallback& onCreated, const std::string& animation,
                    engine::Vec2 position, float rotation, float scale, const NodeCallback& done,
                    int z) override {
        FakeBoardServices::showEffect(file, onCreated, animation, position, rotation, scale, done, z);
        shown.push_back({file, position, rotation, *_clock});
        engine::Node* node = engine::LayoutReader::createNode(file);
        if (!node) return;
        if (onCreated) onCreated(node);
        auto finish = [node, done] {
            engine::RefPtr<engine::Node> keep(node);
            if (done) done(node);
            node->removeFromParent();
        };
        engine::Timeline* timeline = engine::LayoutReader::createTimeline(file);
        if (!timeline) {
            node->runAction(engine::CallFunc::create(finish));
        } else if (!animation.empty() && timeline->hasAnimation(animation)) {
            timeline->setAnimationEndCallFunc(animation, finish);
            timeline->play(animation, false);
        } else {
            timeline->setLastFrameCallFunc(finish);
            timeline->gotoFrameAndPlay(0, false);
        }
        node->setPosition(position);
        node->setRotation(rotation);
        node->setScale(scale);
        effectLayer->addChild(node, z);
        if (timeline) node->runAction(timeline);
    }

    /// The effects of a file shown so far.
    std::vector<Shown> shownOf(const std::string& file) const {
        std::vector<Shown> out;
        for (const Shown& s : shown) {
            if (s.file == file) out.push_back(s);
        }
        return out;
    }

    std::vector<Shown> shown;

private:
    const int* _clock;
};

class SpecialsFixture : public BoardFixture {
public:
    using Cells = std::set<std::pair<int, int>>;

protected:
    static constexpr float kFrame = 1 / 60.f;
    // A delayed action ends in the first frame at or after its time, and the engine gives an action's
    // first frame no time: so something due at t happens within two frames after t.

    void SetUp() override {
        BoardFixture::SetUp();
        _frames = 0;
        auto playing = std::make_unique<EffectPlayingServices>(sceneRoot(), level.get(), &_frames);
        effects = playing.get();
        services = std::move(playing);
        gPlaneTargets.clear();
    }
    void TearDown() override {
        BoardFixture::TearDown();
        gPlaneTargets.clear();
    }

    /// BoardFixture::build with the extra letters.
    Board& buildBoard(std::vector<std::string> rows) {
        std::vector<std::tuple<int, int, CandyType>> extra;
        for (int r = 0; r < int(rows.size()); ++r) {
            for (int c = 0; c < int(rows[r].size()); ++c) {
                CandyType type = extraType(rows[r][c]);
                if (type == CandyType::None) continue;
                extra.emplace_back(r, c, type);
                rows[r][c] = '.';
            }
        }
        build(rows);
        for (auto [r, c, type] : extra) place(r, c, type);
        return *board;
    }

    CandySprite* place(int row, int col, CandyType type, CandyColor color = CandyColor::None, int param = 0) {
        if (CandySprite* old = piece(row, col)) {
            board->setCandyGlobal(row, col, nullptr);
            old->removeFromParent();
            SpawnManager::getInstance()->returnCandySprite(old);
        }
        return services->addNewCandy(row, col, CandyKind{type, color, param}, board.get());
    }

    /// Every present cell gets a top and a left wall (with the nodes that break).
    void wallEverywhere() {
        for (auto& made : cells) {
            if (!made->present) continue;
            for (auto [bit, name] :
                 {std::pair{pro::TDirection::Top, "top_wall"}, {pro::TDirection::Left, "left_wall"}}) {
                engine::Node* wall = engine::Node::create();
                wall->setName(name);
                sceneRoot()->addChild(wall);
                made->addNode(wall);
                made->walls |= bit;
            }
        }
    }

    /// Sets off a special as the board does for a tapped special (or the acting piece of a pair).
    void setOff(CandySprite* special, CandyFunction function = CandyFunction::Own) {
        special->candyFunction = function;
        special->destroy(++_uid, ExplosionReason::Match, 0, false, ExplosionReason::Match);
    }
    /// A swapped pair: the acting piece goes off carrying `function`, its partner is removed at once with
    /// its goal credited.
    void setOffPair(CandySprite* acting, CandySprite* partner, CandyFunction function) {
        setOff(acting, function);
        partner->destroyImmediately(false, true);
    }

    /// One frame; what happens in it sees now() as the frame's end time.
    void step() {
        ++_frames;
        frame(kFrame);
    }
    float now() const { return float(_frames) * kFrame; }
    void runFor(float seconds) {
        for (int i = 0, n = int(seconds / kFrame + 0.5f); i < n; ++i) step();
    }

    /// Steps frames for `seconds` and notes the first time each listed piece is committed to leaving.
    std::map<CandySprite*, float> destroyTimes(const std::vector<CandySprite*>& watched, float seconds) {
        std::map<CandySprite*, float> times;
        for (int i = 0, n = int(seconds / kFrame + 0.5f); i < n; ++i) {
            step();
            for (CandySprite* p : watched) {
                if (!times.count(p) && (p->destroying || p->getParent() == nullptr)) times[p] = now();
            }
        }
        return times;
    }

    /// `seconds` is when something due at `due` happened, at most `frames` frames late.
    static void expectAt(float seconds, float due, int frames = 2) {
        EXPECT_GE(seconds, due - 1e-4f);
        EXPECT_LE(seconds, due + float(frames) * kFrame + 1e-4f);
    }

    /// The pieces at the cells, in the order given.
    std::vector<CandySprite*> piecesAt(const std::vector<std::pair<int, int>>& at) const {
        std::vector<CandySprite*> out;
        for (auto [r, c] : at) out.push_back(piece(r, c));
        return out;
    }

    /// Cells whose piece is gone or going.
    Cells hitCells() const {
        Cells hit;
        for (int r = 0; r < board->info.rows; ++r) {
            for (int c = 0; c < board->info.cols; ++c) {
                CandySprite* p = piece(r, c);
                if (!p || p->destroying) hit.insert({r, c});
            }
        }
        return hit;
    }

    /// Every wall is broken exactly when it lies between two cells of one of the blasts.
    void expectWallsBrokenBetween(const std::vector<Cells>& blasts) const {
        auto together = [&](std::pair<int, int> a, std::pair<int, int> b) {
            for (const Cells& blast : blasts) {
                if (blast.count(a) && blast.count(b)) return true;
            }
            return false;
        };
        for (int r = 0; r < board->info.rows; ++r) {
            for (int c = 0; c < board->info.cols; ++c) {
                const Cell* at = cell(r, c);
                EXPECT_EQ(!at->hasWall(pro::TDirection::Top), together({r, c}, {r - 1, c}))
                    << "top wall of " << r << "," << c;
                EXPECT_EQ(!at->hasWall(pro::TDirection::Left), together({r, c}, {r, c - 1}))
                    << "left wall of " << r << "," << c;
            }
        }
    }

    void expectCountersBackToZero() const {
        EXPECT_EQ(board->_busyCount, 0);
        EXPECT_EQ(board->_pendingDestroyCount, 0);
        EXPECT_EQ(services->travelCount, 0);
        EXPECT_EQ(gPlaneTargets.count(), 0);
    }

    /// A board of `rows` x `cols` plain pieces in a pattern that holds no match.
    static std::vector<std::string> plainRows(int rows, int cols) {
        static const char* kPattern[] = {"RYGB", "GBRY", "RYGB", "GBRY"};
        std::vector<std::string> out(rows, std::string(cols, '.'));
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) out[r][c] = kPattern[r % 4][c % 4];
        }
        return out;
    }

    EffectPlayingServices* effects = nullptr;

private:
    static CandyType extraType(char code) {
        switch (code) {
            case 'F':
                return CandyType::Plane;
            case 'W':
                return CandyType::Rainbow;
            case 'T':
                return CandyType::Carpetroll;
            default:
                return CandyType::None;
        }
    }

    int _frames = 0;
    int _uid = 100;
};
