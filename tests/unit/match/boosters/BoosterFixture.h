// The rules fixture with a board layer whose effects take time: a layout effect or a screen banner ends
// kEffectSeconds after it starts (its end callback runs then), and every one played is recorded. The player
// data starts fresh in each test (2 of every booster).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RulesFixture.h"
#include "app/services/GameData.h"
#include "engine/core/Ref.h"
#include "match/BoardTimers.h"

class BoosterServices : public RulesServices {
public:
    using RulesServices::RulesServices;
    static constexpr float kEffectSeconds = 0.4f;

    struct Played {
        std::string file;
        std::string animation;
        engine::Vec2 position;
        float scale = 0;
    };

    void showEffect(const std::string& file, const NodeCallback& onCreated, const std::string& animation,
                    engine::Vec2 position, float, float scale, const NodeCallback& done, int) override {
        effectFiles.push_back(file);
        played.push_back({file, animation, position, scale});
        engine::RefPtr<engine::Node> node(engine::Node::create());
        if (onCreated) onCreated(node.get());
        timers.after(kEffectSeconds, [node, done] {
            if (done) done(node.get());
        });
    }
    using RulesServices::showEffect;

    void showStaticEffect(const std::string& file, const std::string& animation,
                          std::function<void()> done) override {
        banners.push_back(animation.empty() ? file : file + " " + animation);
        timers.after(kEffectSeconds, std::move(done));
    }

    /// The layout effects played of one file.
    std::vector<Played> playedOf(const std::string& file) const {
        std::vector<Played> found;
        for (const Played& p : played) {
            if (p.file == file) found.push_back(p);
        }
        return found;
    }

    BoardTimers timers;
    std::vector<Played> played;
    std::vector<std::string> banners;
};

class BoosterFixture : public RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        auto made = std::make_unique<BoosterServices>(sceneRoot(), level.get());
        fx = made.get();
        layer = made.get();
        services = std::move(made);
        GameData::destroyInstance();
    }
    void TearDown() override {
        GameData::destroyInstance();
        RulesFixture::TearDown();
    }

    static GameData& data() { return *GameData::getInstance(); }
    static int count(BoosterType type) { return data().getBoosterCount(type); }

    /// Every alive middle piece by its cell, row by row ("R", "G", ... for plain pieces, the type number
    /// otherwise, "." for none).
    std::string pieceCodes() const {
        std::string codes;
        for (int r = 0; r < board->info.rows; ++r) {
            if (r) codes += "/";
            for (int c = 0; c < board->info.cols; ++c) codes += codeOf(piece(r, c));
        }
        return codes;
    }
    static std::string codeOf(const CandySprite* p) {
        if (!p || p->destroying) return ".";
        if (p->kind.type == CandyType::Color) return std::string(1, "?RYGBPC"[int(p->kind.color)]);
        return "<" + std::to_string(int(p->kind.type)) + ">";
    }

    BoosterServices* fx = nullptr;
};
