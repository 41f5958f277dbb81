#pragma once
// The real game, headless, drawn by the application's own off-screen renderer (the one its screenshots use):
// the tests drive it to a screen with the player's taps and clicks, draw one frame, then read what was drawn
// (object, kind, sprite or text, screen rect) and the pixels themselves. The game signs in to its embedded
// title service at start; the frames and the controls are the game fixture's.
#include "engine/app/Application.h"
#include "engine/app/HeadlessBackend.h"
#include "engine/app/Options.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawnItem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Label.h"
#include "game/match/Enemy_GameObject.h"
#include "game/match/GameManager_Manager.h"
#include "game/match/Player_GameObject.h"
#include "tests/scenes/GameFixture.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

class ScreenFixture : public GameFixture
{
protected:
    using Item = engine::DrawnItem;
    using State = Enumerator::GAME_STATE;

    void SetUp() override
    {
        GameFixture::SetUp();
        backend_ = dynamic_cast<engine::HeadlessBackend*>(app_.backend());
        ASSERT_NE(backend_, nullptr);
        ASSERT_EQ(backend_->width(), 720);
        ASSERT_EQ(backend_->height(), 1280) << "the checks below measure in reference pixels";
    }

    GameManager_Manager& match() { return *GameManager_Manager::m_Instance; }
    Player_GameObject& hero() { return *Player_GameObject::m_Instance; }
    engine::GameObject* object(std::string_view p_Name) { return app_.scene()->find(std::string(p_Name)); }

    // --- driving -------------------------------------------------------------------------------------------

    // Runs frames, a few milliseconds apart, until the predicate holds; false if it has not within 20 s. For
    // what arrives on a wall-clock timer of an outside service (an advertisement's load), without running
    // many seconds of game time meanwhile.
    template <class Predicate> bool arrives(Predicate p_Done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!p_Done() && std::chrono::steady_clock::now() < deadline)
        {
            app_.runFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return p_Done();
    }

    // The menu once the sign-in has settled, its loading overlay has gone and the banner the player data
    // shows has loaded, with the start control in reach.
    void openMenu()
    {
        settle();
        ASSERT_FALSE(object("LoadingScreen")->activeInHierarchy());
        ASSERT_TRUE(arrives([&] { return object("HouseAdBanner")->activeInHierarchy(); }))
            << "the banner shows once the player data has loaded";
        engine::Vec2 point;
        std::string error;
        ASSERT_TRUE(app_.controlPoint("PlayButton", point, error)) << error;
    }

    // From the menu through the countdown into a match whose six enemies have glided onto their lines.
    void startMatch()
    {
        openMenu();
        click("PlayButton");
        ASSERT_TRUE(until([&] { return match().m_GameState == State::GAME; }, 6.0));
        settle();
        seconds(1.0);
    }

    // The side that strikes the front enemy: its own side, or the other one for an INVERSE enemy.
    bool correctSide()
    {
        const Enemy_GameObject* front = match().m_ListActiveEnemies.front();
        return front->m_Type == Enumerator::ENEMY_TYPE::NORMAL ? front->m_Right : !front->m_Right;
    }

    // Taps the correct half; returns the side struck.
    bool strike()
    {
        const bool right = correctSide();
        const float w = static_cast<float>(app_.input().screenWidth());
        tapAt(engine::Vec2(right ? w * 0.75f : w * 0.25f, app_.input().screenHeight() * 0.7f));
        return right;
    }

    // --- what was drawn ------------------------------------------------------------------------------------

    const std::vector<Item>& render()
    {
        backend_->draw(*app_.scene());
        return backend_->renderer()->drawnItems();
    }

    const std::vector<Item>& drawn() const { return backend_->renderer()->drawnItems(); }

    // The first item drawn for the object of this name, or nullptr.
    const Item* named(std::string_view p_Name) const
    {
        for (const Item& item : drawn())
        {
            if (item.name == p_Name)
            {
                return &item;
            }
        }
        return nullptr;
    }

    // Every world sprite whose id starts with the prefix, in draw order.
    std::vector<const Item*> sprites(std::string_view p_Prefix) const
    {
        std::vector<const Item*> found;
        for (const Item& item : drawn())
        {
            if (item.kind == Item::Kind::Sprite && item.content.substr(0, p_Prefix.size()) == p_Prefix)
            {
                found.push_back(&item);
            }
        }
        return found;
    }

    std::size_t indexOf(const Item* p_Item) const
    {
        return static_cast<std::size_t>(p_Item - drawn().data());
    }

    // Where a world point lands on the screen now (the camera may lean or shake).
    engine::Vec2 onScreen(engine::Vec3 p_World)
    {
        const auto* camera = object("MainCamera")->getComponent<engine::Camera>();
        return camera->worldToScreen(p_World, backend_->renderer()->letterbox());
    }

    // --- the pixels ----------------------------------------------------------------------------------------

    struct Colours
    {
        std::size_t distinct = 0; // colours after keeping the top 4 bits of each channel
        double commonest = 0.0;   // share of the pixels that the commonest of them covers
    };

    Colours colours() const
    {
        SDL_Surface* shot = backend_->renderer()->capture();
        Colours result;
        if (shot == nullptr)
        {
            ADD_FAILURE() << "no capture of the frame";
            return result;
        }
        std::unordered_map<Uint32, std::size_t> counts;
        const auto* pixels = static_cast<const Uint8*>(shot->pixels);
        for (int y = 0; y < shot->h; ++y)
        {
            const auto* row =
                reinterpret_cast<const Uint32*>(pixels + static_cast<std::ptrdiff_t>(y) * shot->pitch);
            for (int x = 0; x < shot->w; ++x)
            {
                ++counts[row[x] & 0x00F0F0F0u];
            }
        }
        std::size_t top = 0;
        for (const auto& [colour, count] : counts)
        {
            top = std::max(top, count);
        }
        result.distinct = counts.size();
        result.commonest = static_cast<double>(top) / (static_cast<double>(shot->w) * shot->h);
        SDL_FreeSurface(shot);
        return result;
    }

    engine::HeadlessBackend* backend_ = nullptr;
};
