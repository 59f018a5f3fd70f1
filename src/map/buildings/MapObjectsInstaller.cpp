/*
 * Creates the map's buildings on demand and hands out the same instance afterwards. Each accessor
 * checks its cached pointer and, while that is null, has Make instantiate the template and look up
 * the building's component.
 */
#include "map/buildings/MapObjectsInstaller.h"

#include "map/buildings/AcademyObject.h"
#include "map/buildings/Castle.h"
#include "map/buildings/PortObj.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TemplateLibrary.h"

#include <stdexcept>
#include <utility>

namespace Environment::Map::Object {

MapObjectsInstaller::MapObjectsInstaller(Platform::Scene::TemplateLibrary& container,
                                         TuvraClient::Network::SessionController& sessionController,
                                         Templates templates)
    : _container(container), _sessionController(sessionController),
      _castleTemplate(std::move(templates.Castle)), _portTemplate(std::move(templates.Port)),
      _academyTemplate(std::move(templates.Academy)) {}

template <class Building>
Building& MapObjectsInstaller::Make(const std::string& templateName, const char* kind) {
    Platform::Scene::GameObject& object = _container.Instantiate(templateName);
    if (Building* building = object.GetComponent<Building>()) {
        return *building;
    }
    // Make has already put the object in the scene, so it is removed before throwing; otherwise
    // every retry would leave another copy behind.
    object.GetScene().Destroy(object);
    throw std::runtime_error("Template " + templateName + " has no " + kind + " component");
}

Castle& MapObjectsInstaller::Castle() {
    if (_castle == nullptr) {
        // Make throws before the assignment, so a failure leaves _castle null and the next call
        // retries. Object:: is needed because the member function Castle hides the class name
        // here.
        _castle = &Make<Object::Castle>(_castleTemplate, "Castle");
    }
    return *_castle;
}

PortObj& MapObjectsInstaller::Port() {
    if (_port == nullptr) {
        _port = &Make<PortObj>(_portTemplate, "PortObj");
    }
    return *_port;
}

AcademyObject& MapObjectsInstaller::Academy() {
    if (_academy == nullptr) {
        _academy = &Make<AcademyObject>(_academyTemplate, "AcademyObject");
        // Done only on creation, so repeated calls do not subscribe to the activator again.
        _academy->Construct(_sessionController);
    }
    return *_academy;
}

} // namespace Environment::Map::Object
