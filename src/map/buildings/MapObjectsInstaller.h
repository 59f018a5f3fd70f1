#pragma once

#include <string>

namespace Platform::Scene {
class TemplateLibrary;
}
namespace TuvraClient::Network {
class SessionController;
}

namespace Environment::Map::Object {

class AcademyObject;
class Castle;
class PortObj;

// The buildings of the central map: each is made once, from its template, the first time it is asked for,
// and lives as long as the game scene. The templates place the buildings where they stand on the map.
class MapObjectsInstaller {
public:
    struct Templates {
        std::string Castle = "buildings/castle";
        std::string Port = "buildings/port";
        std::string Academy = "buildings/academy";
    };

    MapObjectsInstaller(Platform::Scene::TemplateLibrary& container,
                        TuvraClient::Network::SessionController& sessionController, Templates templates);
    MapObjectsInstaller(const MapObjectsInstaller&) = delete;
    MapObjectsInstaller& operator=(const MapObjectsInstaller&) = delete;

    // Throw the template library's TemplateError, or std::runtime_error for a template without the
    // building's component; a later call tries again.
    Object::Castle& Castle();
    PortObj& Port();
    AcademyObject& Academy();

private:
    template <class Building> Building& Make(const std::string& templateName, const char* kind);

    Platform::Scene::TemplateLibrary& _container;
    TuvraClient::Network::SessionController& _sessionController;
    std::string _castleTemplate;
    std::string _portTemplate;
    std::string _academyTemplate;
    Object::Castle* _castle = nullptr;
    PortObj* _port = nullptr;
    AcademyObject* _academy = nullptr;
};

} // namespace Environment::Map::Object
