#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine::Services {
struct RemoteFetch;
}

namespace TavikSdk::Internal::Managers {

class FirebaseManager;

// Hands the defaults to remote configuration, starts the fetch and, once the fetched values are active,
// copies every parameter into the preferences ("tavik" + name), where the readers find them at every launch.
class RemoteConfigManager : public Engine::Component {
public:
    void Initialize(FirebaseManager* firebaseManager, bool isDebug);
    std::shared_ptr<Engine::Services::RemoteFetch> InitializeRemoteConfig();
    void SaveRemoteConfigs();
    void SaveStringParameterValue(const std::string& name);
    void SaveBoolParameterValue(const std::string& name);
    void SaveIntParameterValue(const std::string& name);
    void SaveDoubleParameterValue(const std::string& name);
    void SaveLongParameterValue(const std::string& name);
    void PrintRemoteConfigs();
    void PrintDeviceInstanceId();

private:
    bool isDebug = false;
    Engine::Ref<FirebaseManager> firebaseManager;
};

}  // namespace TavikSdk::Internal::Managers
