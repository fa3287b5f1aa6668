// The text-board fixture of the piece tests, extended for the board rules: a board layer that keeps the
// turn (turn number, combo, turn score, booster flag), more piece codes, candy sources on the entry cells,
// the silent audio backend recording the sounds played, and a folder for test assets.
//
// Extra piece codes: W rainbow, L plane, T red timebomb (3 moves), m red carpet roll, n green carpet roll.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "engine/assets/FileSystem.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudio.h"
#include "engine/store/Settings.h"
#include "framework/SoundManager.h"
#include "framework/SoundTable.h"
#include "match/CandySource.h"

class RulesServices : public FakeBoardServices {
public:
    using FakeBoardServices::FakeBoardServices;

    int getTurn() const override { return turn; }
    int getCombo() const override { return combo; }
    void setCombo(int value) override { combo = value; }
    void addTurnScore(int score) override { turnScore += score; }
    bool isBoosterApplied() const override { return boosterApplied; }

    int turn = 0;
    int combo = 0;
    int turnScore = 0;
    bool boosterApplied = false;
};

class RulesFixture : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        auto rules = std::make_unique<RulesServices>(sceneRoot(), level.get());
        layer = rules.get();
        services = std::move(rules);

        _folder = std::filesystem::path(::testing::TempDir()) /
                  ("rules-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(_folder / "assets");
        engine::Settings::destroyInstance();
        engine::FileSystem::instance().setWritablePath((_folder / "data").string());
        engine::FileSystem::instance().addSearchPath((_folder / "assets").string(), true);

        auto silent = std::make_unique<engine::SilentAudio>();
        audio = silent.get();
        engine::Audio::setBackend(std::move(silent));
        pro::SoundManager::init(kMusicFileCount, gszMusicFilenames, kSoundFileCount, gszSoundFilenames);
        audio->clearCalls();
    }

    void TearDown() override {
        board.reset();  // before the sources and cells it borrows
        sources.clear();
        BoardFixture::TearDown();
        engine::Audio::setBackend(nullptr);
        engine::Settings::destroyInstance();
        engine::FileSystem::instance().clearSearchPaths();
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }

    /// Builds the board (see BoardFixture::build) and places the pieces of the extra codes.
    Board& make(const std::vector<std::string>& rows, int startRow = 0, int startCol = 0) {
        build(rows, startRow, startCol);
        for (int r = 0; r < int(rows.size()); ++r) {
            for (int c = 0; c < int(rows[r].size()); ++c) {
                CandyKind kind = extraKind(rows[r][c]);
                if (kind.type != CandyType::None)
                    services->addNewCandy(startRow + r, startCol + c, kind, board.get());
            }
        }
        return *board;
    }

    static CandyKind extraKind(char code) {
        switch (code) {
            case 'W':
                return {CandyType::Rainbow, CandyColor::None, 0};
            case 'L':
                return {CandyType::Plane, CandyColor::None, 0};
            case 'T':
                return {CandyType::Timebomb, CandyColor::Red, 3};
            case 'm':
                return {CandyType::Carpetroll, CandyColor::Red, 1};
            case 'n':
                return {CandyType::Carpetroll, CandyColor::Green, 1};
            default:
                return {};
        }
    }

    /// A candy source on every entry cell of the board (what enabling a board does).
    void addSources() {
        for (auto& made : cells) {
            if (!made->_enabled) continue;
            sources.push_back(BoardBuilder::buildCandySource(made.get(), board.get(), level.get()));
            made->_candySource = sources.back().get();
        }
    }

    /// Sets the gravity of a cell (the side its pieces come from) and decides the entry cells again.
    void setGravity(int row, int col, pro::Direction gravity) {
        cell(row, col)->gravity = gravity;
        enableCells();
    }

    /// Links a portal: pieces falling out of `entry` come out at `exit` (level positions).
    void linkPortal(pro::IntVec2 entry, pro::IntVec2 exit, int id) {
        Cell* in = cell(entry.x, entry.y);
        Cell* out = cell(exit.x, exit.y);
        in->portalIn = id;
        out->portalOut = id;
        in->_portalExit = out;
        out->_portalEntry = in;
        enableCells();
    }

    /// Writes a test asset at a game path; it is found before the shipped resources.
    void writeAsset(const std::string& gamePath, const std::string& text) const {
        std::filesystem::path file = _folder / "assets" / gamePath;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    /// How many times effect sound `n` was played.
    int soundCount(int n) const {
        const std::string call = std::string("playEffect ") + gszSoundFilenames[n] + " ";
        return int(std::count_if(audio->calls().begin(), audio->calls().end(),
                                 [&](const std::string& line) { return line.rfind(call, 0) == 0; }));
    }

    /// The effect sounds played, by number, in order (a file shared by several numbers gives the first).
    std::vector<int> soundsPlayed() const {
        std::vector<int> played;
        for (const std::string& line : audio->calls()) {
            for (int n = 0; n < kSoundFileCount; ++n) {
                if (line.rfind(std::string("playEffect ") + gszSoundFilenames[n] + " ", 0) == 0) {
                    played.push_back(n);
                    break;
                }
            }
        }
        return played;
    }

    static pro::IntVec2 at(int row, int col) { return {row, col}; }

    /// Everything back to a fresh start, for the next case of a table.
    void startOver() {
        TearDown();
        SetUp();
    }

    RulesServices* layer = nullptr;
    engine::SilentAudio* audio = nullptr;
    std::vector<std::unique_ptr<CandySource>> sources;

private:
    std::filesystem::path _folder;
};
