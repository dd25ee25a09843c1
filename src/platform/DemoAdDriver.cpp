#include "platform/DemoAdDriver.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "platform/DemoAdNetwork.h"

DemoAdDriver* DemoAdDriver::Ensure() {
    if (current_) return current_;
    DemoAdNetwork::RestartFillStream();  // a new run of the game: the same fills for the same run
    GameObject* go = GameObject::Create("DemoAdNetworks");
    GameObject::DontDestroyOnLoad(go);
    current_ = go->AddComponent<DemoAdDriver>();
    return current_;
}

void DemoAdDriver::Update() { DemoAdNetwork::Tick(Time::deltaTime); }

void DemoAdDriver::OnDestroy() {
    if (current_ == this) current_ = nullptr;
}
