#pragma once
// Adds the backend side of the main scene: the backend managers (login, statistics, player data, currencies,
// catalog, leaderboards, push, the error sink), the energy and server-clock countdowns, the powerup and
// fragment records the loads fill, the potion rows, the leaderboard list with its pooled rows, the energy
// labels and the "can't reach the game server" message with its retry control. Call it while building, after
// the match, the presentation managers and the buff records exist; it wires the managers to the services.
namespace engine
{
class Scene;
}

class BackendServices;

class BackendScene
{
public:
    static void f_Build(engine::Scene& p_Scene, BackendServices& p_Services);
};
