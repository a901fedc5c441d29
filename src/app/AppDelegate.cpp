#include "app/AppDelegate.h"

#include "app/LoadingLayer.h"
#include "bridge/CJniCALLMgr.h"
#include "common/CAudioMgr.h"
#include "data/CConfigFileMgr.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "progress/CGameStatusMgr.h"
#include "progress/CUserDataMgr.h"
#include "progress/DesktopSettings.h"

AppDelegate::~AppDelegate() { CAudioMgr::instance().End(); }

bool AppDelegate::applicationDidFinishLaunching() {
    mc::Director& director = mc::Director::instance();
    // Step 1, attaching the view, is the host's: it hands the director its renderer and frame
    // size before calling here.
    director.setDesignResolution(800.f, 480.f);
    // Later steps rely on earlier ones: the day change needs the task groups, the level
    // override writes into the loaded status. The data result is deliberately ignored.
    CConfigFileMgr::instance().LoadConfigFiles();
    CUserDataMgr::instance().LoadData();
    desktopsettings::StartUp();
    CConfigFileMgr::instance().LoadSKillLevelConfig();
    if (CGameStatusMgr::instance().GetSignInStatus() == 0) CJniCALLMgr::instance().SendGooglePlayEvent(7, 0, 0);
    director.setAnimationInterval(1.0 / 60.0);
    mc::Scene* first = firstScene_ ? firstScene_() : nullptr;
    if (!first) first = LoadingLayer::scene();
    director.runWithScene(first);
    // Step 9, the perspective projection, has no counterpart: the renderer draws the design
    // area flat with the exact-fit stretch.
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    mc::Director::instance().pause();
    CAudioMgr::instance().PauseBgMusic();
}

void AppDelegate::applicationWillEnterForeground() {
    mc::Director::instance().resume();
    CAudioMgr::instance().ResumeBgMusic();
}
