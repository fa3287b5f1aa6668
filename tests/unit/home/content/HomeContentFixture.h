// A temporary asset folder for the home content readers, with the global tables emptied before and after.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "../../framework/services/ServiceTestFolder.h"
#include "app/services/GameData.h"
#include "home/DwellcraftData.h"
#include "home/RoomData.h"

class HomeContentFixture : public ::testing::Test {
protected:
    void SetUp() override {
        clearTables();
        // Only the test's own files: the shipped content is not looked at.
        _previousRoot = engine::FileSystem::instance().resourceRoot();
        engine::FileSystem::instance().setResourceRoot(folder.root() + "/assets");
    }
    void TearDown() override {
        clearTables();
        engine::FileSystem::instance().setResourceRoot(_previousRoot);
    }
    static void clearTables() {
        g_mapMultiLang.clear();
        g_vecRoomsInfo.clear();
        g_CurrentLanguage = 0;
        g_bShowCamera = true;
    }
    ServiceTestFolder folder;

private:
    std::string _previousRoot;
};
