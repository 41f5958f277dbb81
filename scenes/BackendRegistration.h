#pragma once
// The backend's part of the application: the services behind the backend components (the embedded title
// service unless --backend URL or --title-id ID names another backend, the PlayFab client, the local sign-in
// and messaging), polled once per frame before the scene steps; "settle" waits while a request is in flight
// or a sign-in answer is awaited; and a state reporter for every backend singleton. The main scene's builder
// opens the services and adds the backend side with BackendScene::f_Build.
#include <memory>

namespace engine
{
class Application;
class Scene;
} // namespace engine

class BackendServices;

std::shared_ptr<BackendServices> registerBackend(engine::Application& p_App);

// Opens the services (once) for the running application and adds the backend side to a scene being built.
void buildBackend(engine::Application& p_App, BackendServices& p_Services, engine::Scene& p_Scene);
