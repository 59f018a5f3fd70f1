/*
 * Builds the world map screen and runs it: taps, typed coordinates and the player's place become
 * marker positions, scrolling and teleport events. Create makes the widgets, and Construct must
 * follow before taps or map pictures take effect. The steps share one measure, picture units from
 * the lower-left corner with ChunkUnits to a chunk: PlaceArrow multiplies by it and SetPointer
 * divides by it. Two quick taps lead through OnMapClicked to SetPointer, which stores the chunk
 * that the teleport button later raises.
 */
#include "panels/map/MapPanel.h"

#include "core/fsm/ApplicationFSM.h"
#include "panels/components/PanelWidgets.h"
#include "panels/components/WidgetBuilder.h"
#include "panels/map/IMapPanelWorld.h"
#include "panels/map/MapViewer.h"
#include "platform/common/Log.h"
#include "platform/scene/Clock.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace TuvraClient::UI {
namespace {

using Components::PanelWidgets;
using Components::WidgetBuilder;
using Platform::Scene::GameObject;
using Platform::Scene::Vector2;
using Platform::UI::RectTransform;

// The column of controls right of the map.
constexpr float ColumnX = 810.0f;
// Centred on -130 and 1580 wide, the view reaches from -920 to 660, which leaves the column at 810
// to the controls. Check the column when changing either value.
constexpr Vector2 ViewCenter{-130.0f, 0.0f};
constexpr Vector2 ViewSize{1580.0f, 1000.0f};
constexpr Vector2 MarkerSize{64.0f, 64.0f};

// A marker placed in the picture's units: from its lower-left corner, by the marker's centre.
RectTransform& Marker(GameObject& picture, std::string name) {
    RectTransform& marker = *RectTransform::Of(
        PanelWidgets::Picture(picture, std::move(name), Vector2(0.0f), MarkerSize).gameObject());
    // Both anchors sit in the lower-left corner, so an anchored position is directly a picture
    // coordinate: chunk (12, 7) lies at (120, 70).
    marker.SetAnchors(Vector2(0.0f), Vector2(0.0f));
    return marker;
}

void BuildMap(GameObject& root, MapPanel& panel) {
    GameObject& view = WidgetBuilder::Rect(root, "MapView", ViewCenter, ViewSize);
    WidgetBuilder::Background(view, {0.10f, 0.12f, 0.16f, 1.0f});
    // The view's size is only a starting value; MapViewer::SetTexture resizes the object to the
    // picture it is given.
    Platform::UI::Image& picture = PanelWidgets::Picture(view, "Map", Vector2(0.0f), ViewSize);
    panel.Map = &picture.gameObject().AddComponent<MapViewer>();
    panel.MapView = &view.AddComponent<Platform::UI::ScrollRect>();
    panel.MapView->SetContent(RectTransform::Of(picture.gameObject()));
    panel.MapView->SetHorizontal(true);
    panel.MapView->SetVertical(true);
    // Both markers are children of the picture, so they move with it when the view scrolls and
    // need no update during a drag.
    panel.Arrow = &Marker(picture.gameObject(), "Arrow");
    panel.Circle = &Marker(picture.gameObject(), "Circle");
    panel.Circle->gameObject().SetActive(false);
}

void BuildTeleportTo(GameObject& root, MapPanel& panel) {
    GameObject& box = PanelWidgets::Box(root, "TeleportToPanel", {ColumnX, -160.0f}, {220.0f, 400.0f});
    box.SetActive(false);
    panel.TeleportToPanel = &box;
    // The world's x and z, each under its letter.
    PanelWidgets::Text(box, "TeleportXLabel", "X", {0.0f, 160.0f}, {180.0f, 30.0f});
    panel.TeleportX = &WidgetBuilder::Input(box, "TeleportX", {0.0f, 115.0f}, {180.0f, 60.0f});
    panel.TeleportX->SetPlaceholder("X");
    PanelWidgets::Text(box, "TeleportYLabel", "Z", {0.0f, 60.0f}, {180.0f, 30.0f});
    // The field named Y takes the world's z, and TypedPoint returns it as the vector's y.
    panel.TeleportY = &WidgetBuilder::Input(box, "TeleportY", {0.0f, 15.0f}, {180.0f, 60.0f});
    panel.TeleportY->SetPlaceholder("Z");
    panel.TeleportToButton =
        &WidgetBuilder::Button(box, "TeleportToButton", "Перейти", {0.0f, -110.0f}, {180.0f, 70.0f});
    Platform::UI::FocusScope::Of(box).SetDefaultButton(panel.TeleportToButton);
}

void SetPicture(RectTransform& marker, const Platform::UI::Picture& picture) {
    if (!picture.IsEmpty()) {
        marker.gameObject().GetComponent<Platform::UI::Image>()->SetPicture(picture);
    }
}

} // namespace

MapPanel& MapPanel::Create(GameObject& parent) {
    GameObject& root = PanelWidgets::Screen(parent, "MapPanel", true);
    auto& panel = root.AddComponent<MapPanel>();
    BuildMap(root, panel);
    panel.CloseButton = &PanelWidgets::CloseButton(root, "CloseButton");
    panel.TeleportButton = &WidgetBuilder::Button(root, "TeleportButton", "Телепорт", {ColumnX, 365.0f},
                                                  PanelWidgets::ButtonSize);
    // Stays hidden until SetPointer has marked a chunk without water, so it can't be pressed
    // before there is a selection.
    panel.TeleportButton->gameObject().SetActive(false);
    BuildTeleportTo(root, panel);
    return panel;
}

// The controls are the panel's children and live as long as it: plain subscriptions suffice.
void MapPanel::Construct(Dependencies dependencies) {
    // Dependencies has reference members and can't be assigned, so it is built in place. The
    // world, the state machine, the state and the clock are held by reference and must outlive the
    // panel's use of them.
    _dependencies.emplace(std::move(dependencies));
    SetPicture(*Arrow, _dependencies->ArrowPicture);
    SetPicture(*Circle, _dependencies->CirclePicture);
    CloseButton->OnClick.Subscribe(
        [this] { _dependencies->ApplicationFsm.ChangeState(_dependencies->GameplayState); });
    Map->Clicked.Subscribe([this](const Platform::UI::PointerEvent& event) { OnMapClicked(event.Position); });
    // The chunk is read when the button is pressed, so the event carries the latest mark.
    TeleportButton->OnClick.Subscribe([this] { Teleported.Raise(_selectedPoint); });
    TeleportToButton->OnClick.Subscribe([this] {
        if (const std::optional<Vector2> point = TypedPoint()) {
            TeleportedTo.Raise(*point);
        }
    });
    // Replays a map number that arrived before the dependencies did; ChangeMap could only store it
    // then.
    ChangeMap(_map);
}

void MapPanel::Show(bool shown) {
    if (!shown) {
        gameObject().SetActive(false);
        return;
    }
    Circle->gameObject().SetActive(false);
    TeleportButton->gameObject().SetActive(false);
    if (_dependencies) {
        // Must come before ScrollToArrow, which reads the arrow's position.
        PlaceArrow();
    }
    gameObject().SetActive(true);
    ScrollToArrow();
}

void MapPanel::ShowTeleportToPanel(bool shown) {
    if (TeleportToPanel != nullptr) {
        TeleportToPanel->SetActive(shown);
    }
}

void MapPanel::ChangeMap(int map) {
    // Stored even when no picture can be shown, so CurrentMap follows the request and not the
    // picture on screen.
    _map = map;
    if (!_dependencies) {
        return;
    }
    // Calling an empty std::function would throw, so a missing Maps is treated as a map without a
    // picture.
    const Platform::UI::Picture picture =
        _dependencies->MapSettings.Maps ? _dependencies->MapSettings.Maps(map) : Platform::UI::Picture{};
    if (picture.IsEmpty()) {
        Platform::Log::Warning("MapPanel: no picture of map " + std::to_string(map));
        return;
    }
    Map->SetTexture(picture);
}

void MapPanel::OnMapClicked(Vector2 position) {
    if (!_dependencies) {
        return;
    }
    const double now = _dependencies->Clock.Time();
    // The first tap has no predecessor and marks nothing. Taps at 10.0 and 10.2 are 0.2 apart,
    // under 0.3, so the second one marks.
    if (_clickTs && now - *_clickTs < DoubleTapSeconds && _allowTeleport) {
        SetPointer(position);
    }
    // Each tap becomes the start of the next pair, even while teleporting is not allowed; a third
    // quick tap therefore marks again.
    _clickTs = now;
}

void MapPanel::SetPointer(Vector2 position) {
    Circle->gameObject().SetActive(true);
    const RectTransform& picture = *RectTransform::Of(Map->gameObject());
    const Platform::UI::Rect rect = picture.Rect();
    if (!rect.Contains(position)) {
        return;
    }
    // The tap relative to the picture's pivot. Adding half the size below turns it into a distance
    // from the lower-left corner, which relies on a centred pivot.
    const Vector2 local = position - (rect.Min() + picture.Pivot() * rect.Size());
    const int width = static_cast<int>(rect.Width);
    const int height = static_cast<int>(rect.Height);
    // On a 2000 by 1000 picture, a local point (-250.6, 30.2) gives d = -250 + 1000 = 750 and e =
    // 30 + 500 = 530, which is chunk (75, 53).
    const int d = static_cast<int>(local.x) + width / 2;
    const int e = static_cast<int>(local.y) + height / 2;
    Circle->SetAnchoredPosition({static_cast<float>(d), static_cast<float>(e)});
    _selectedPoint = {d / ChunkUnits, e / ChunkUnits};
    // Decided anew for each mark, so moving the mark from land to water hides the button again.
    TeleportButton->gameObject().SetActive(!_dependencies->World.ChunkContainsWater(_selectedPoint));
}

std::optional<Vector2> MapPanel::TypedPoint() const {
    const std::optional<float> x = ParseCoordinate(TeleportX->Text());
    const std::optional<float> y = ParseCoordinate(TeleportY->Text());
    if (!x || !y) {
        return std::nullopt;
    }
    return Vector2(*x, *y);
}

std::optional<float> MapPanel::ParseCoordinate(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    // std::from_chars accepts a minus sign but no leading plus, so the plus is dropped first.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
    }
    float value = 0.0f;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    // The whole text must be used up: "12.5" passes, while "12a" and "1e5" stop early and are
    // refused. The finite check turns away "inf" and "nan", which from_chars can parse.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

float MapPanel::ArrowAngle() const {
    float degrees = Arrow->LocalEulerAngles().z;
    // Maps the upper half of the turn to negative angles: 270 becomes -90, while 180 stays.
    if (degrees > 180.0f) {
        degrees -= 360.0f;
    }
    return degrees;
}

void MapPanel::PlaceArrow() {
    const Network::IntPoint chunk = _dependencies->World.PlayerChunk();
    Arrow->SetAnchoredPosition(
        {static_cast<float>(chunk.x * ChunkUnits), static_cast<float>(chunk.y * ChunkUnits)});
    // The arrow picture is symmetric about its upright axis, so the mirrored turn (0, 180, yaw) a map
    // seen from above calls for looks exactly like an in-plane turn by -yaw: north up, a player facing
    // east (90) gets an arrow pointing right.
    Arrow->SetLocalEulerAngles({0.0f, 0.0f, -_dependencies->World.PlayerYaw()});
}

// Brings the arrow to the middle of the view, as far as the picture's edges allow.
void MapPanel::ScrollToArrow() {
    const Vector2 picture = RectTransform::Of(Map->gameObject())->Size();
    const Vector2 view = RectTransform::Of(MapView->gameObject())->Size();
    const Vector2 arrow = Arrow->AnchoredPosition();
    auto axis = [](float at, float content, float shown) {
        // The length that doesn't fit in the view; when there is none, the early 0 avoids dividing
        // by zero. With the arrow at 1000, a 3000 picture and a 1580 view, (1000 - 790) / 1420 is
        // about 0.15. An arrow at 500 gives a negative value, clamped to 0.
        const float hidden = content - shown;
        return hidden <= 0.0f ? 0.0f : std::clamp((at - shown * 0.5f) / hidden, 0.0f, 1.0f);
    };
    MapView->SetNormalizedPosition({axis(arrow.x, picture.x, view.x), axis(arrow.y, picture.y, view.y)});
}

} // namespace TuvraClient::UI
