#pragma once
// The whole game booted as the app boots it, in a small software window: a data folder of
// its own, the outside services faked, the screen and the sprites' density following the
// window before the UI draws.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/CommandLine.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/io/FileWriteQueue.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/ui/CanvasUnits.h"
#include "engine/ui/UIRenderer.h"
#include "platform/DeepLinkService.h"
#include "platform/LocalPlayerModelService.h"
#include "support/FakeDeepLinkService.h"
#include "support/FakePlayerModelService.h"
#include "support/FakeRemoteConfigService.h"
#include "support/WholeFrameCheck.h"

class GameRunFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "fd-game-XXXXXX").string();
        folder = mkdtemp(tmpl.data());
        engine::Application::SetPersistentDataPath(folder);
        engine::Debug::SetQuiet(true);
        RemoteConfigService::Install(std::make_unique<FakeRemoteConfigService>());
        PlayerModelService::Install(std::make_unique<FakePlayerModelService>());
        DeepLinkService::Install(std::make_unique<FakeDeepLinkService>());
        engine::CommandLine::Clear();
    }
    void TearDown() override {
        engine::Engine::RemoveHook(syncHook);
        engine::FileWriteQueue::Shared().Flush();
        engine::Engine::Shutdown();
        engine::SceneManager::ClearRegistry();
        engine::CommandLine::Clear();
        RemoteConfigService::Reset();
        PlayerModelService::Reset();
        DeepLinkService::Reset();
        engine::UIRenderer::clearColor = engine::Color::black();
        engine::Sprites::Clear();
        engine::Renderer::SetCurrent(nullptr);
        renderer.reset();
        engine::Screen::SetSize(1080, 1920);
        engine::Debug::SetQuiet(false);
        std::filesystem::remove_all(folder);
    }

    // A small window keeps the software renderer quick; the game fits any size. As the
    // app does: the screen and the sprites' density follow the window, then the UI draws.
    void OpenWindow() {
        renderer = CurrentRendererDrawingEveryFrame(270, 480);
        ASSERT_TRUE(renderer);
        syncHook = engine::Engine::AddHook(engine::Engine::Phase::Render, [this] {
            engine::Screen::SetSize(renderer->pixelWidth(), renderer->pixelHeight());
            engine::Sprites::SetPixelScale(engine::CanvasUnits::scaleFactor());
            engine::Sprites::RefreshStale();
        });
        engine::Screen::SetSize(270, 480);
        engine::UIRenderer::Install();
    }

    std::string folder;
    std::unique_ptr<engine::SdlRenderer> renderer;
    int syncHook = 0;
};
