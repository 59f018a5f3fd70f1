/*
 * Builds the battle panel's controls and stores their addresses in the panel's public fields,
 * which the panel later wires and fills. Build first makes the round line, both fighters, the log
 * and the action buttons, then the pop-ups, whose order decides what covers what. The helpers
 * return the main control and hand a second one back through a reference parameter where two
 * belong together, such as a log label and its scroll view. Positions are offsets from the
 * parent's centre with y pointing up, so moving a box moves its contents along.
 */
#include "battle/BattlePanelLayout.h"

#include "battle/BattlePanel.h"
#include "battle/FieldArt.h"
#include "panels/components/PanelWidgets.h"
#include "panels/components/WidgetBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/ScrollRect.h"

#include <array>
#include <memory>
#include <vector>

namespace TuvraClient::Battle {
namespace {

using Platform::Scene::Color;
using Platform::Scene::GameObject;
using Platform::Scene::Vector2;
using Platform::UI::RectTransform;
using TuvraClient::UI::Components::PanelWidgets;
using TuvraClient::UI::Components::WidgetBuilder;

// The fighters stand left (0) and right (1) of the field, which takes the middle of the screen.
constexpr float StatsPanelX = 700.0f;
// With the centres at 700 to either side, a panel reaches from 480 to 920, which leaves 960 units
// between the two fighters for the field.
constexpr Vector2 StatsPanelSize{440.0f, 560.0f};
constexpr Vector2 BarSize{400.0f, 26.0f};
constexpr Vector2 BodyPartSize{100.0f, 52.0f};
const Color HealthColor{0.75f, 0.15f, 0.15f, 1.0f};
const Color ManaColor{0.20f, 0.35f, 0.85f, 1.0f};
// Unhurt, scratched, wounded, badly wounded.
const std::vector<Color> WoundColors{{0.55f, 0.78f, 0.45f, 1.0f},
                                     {0.93f, 0.80f, 0.30f, 1.0f},
                                     {0.90f, 0.50f, 0.20f, 1.0f},
                                     {0.78f, 0.20f, 0.18f, 1.0f}};

// A scroll view whose content is the log label itself, so the label grows with the log.
Platform::UI::RichText& BuildLog(GameObject& parent, Platform::UI::ScrollRect*& view, std::string name,
                                 std::string labelName, Vector2 center, Vector2 size) {
    // Sets the caller's pointer to the view, while the label is the return value.
    view = &PanelWidgets::ScrollView(parent, std::move(name), std::move(labelName), center, size);
    // The label sits on the content object itself, so when the panel sets the content's height to
    // the text's height, the label and the scroll range grow together.
    auto& label = view->Content()->gameObject().AddComponent<Platform::UI::RichText>();
    label.SetFontSize(PanelWidgets::TextFontSize);
    return label;
}

// A small figure: head, chest, belly, waist and legs from the top, each tinted by its wound state.
PlayerBodyPartsConfig BuildBodyParts(GameObject& stats) {
    // The figure stands to the right of the fighter's picture: the picture ends at x 40, the area
    // begins at 90.
    GameObject& area = WidgetBuilder::Rect(stats, "BodyParts", {140.0f, 60.0f}, {BodyPartSize.x, 300.0f});
    struct Place {
        Vector2 Center;
        Vector2 Size;
    };
    // Centre and size of each part within the area, in the order of the injuries. The head reaches
    // up to 118 + 25 = 143 and the legs down to -80 - 48 = -128, so the figure stays inside the
    // area's 150 either way.
    constexpr std::array<Place, TurnTargetSelector::BodyPartCount> places{{{{0.0f, 118.0f}, {50.0f, 50.0f}},
                                                                           {{0.0f, 62.0f}, {96.0f, 58.0f}},
                                                                           {{0.0f, 12.0f}, {76.0f, 42.0f}},
                                                                           {{0.0f, -19.0f}, {80.0f, 20.0f}},
                                                                           {{0.0f, -80.0f}, {80.0f, 96.0f}}}};
    const std::shared_ptr<const FieldArt> art = FieldArt::Default();
    PlayerBodyPartsConfig config;
    for (std::size_t i = 0; i < config.Parts.size(); ++i) {
        // The objects are named from 1 while the array counts from 0: Parts[0] is the object "1",
        // the head.
        Platform::UI::Image& part =
            PanelWidgets::Picture(area, std::to_string(i + 1), places[i].Center, places[i].Size);
        part.SetPicture(Platform::UI::Picture::FromImage(art->BodyPart(i)));
        // A fighter looks unhurt until ColorBodyParts gets injuries for it.
        part.SetColor(WoundColors.front());
        config.Parts[i] = &part;
    }
    return config;
}

// A bar with its value written over it.
Platform::UI::RichText& BuildValueBar(GameObject& stats, Platform::UI::Image*& bar, const std::string& name,
                                      float y, const Color& color) {
    // The bar and its label share centre and size, and the label is created second so that the
    // value is drawn over the bar. Its object name is derived: "Health" gives "HealthLabel".
    bar = &PanelWidgets::Bar(stats, name, {0.0f, y}, BarSize, color);
    return PanelWidgets::Text(stats, name + "Label", "", {0.0f, y}, BarSize, 22.0f);
}

void BuildFighter(GameObject& root, BattlePanel& panel, std::size_t i) {
    // The only difference between the two fighters; everything else lies relative to the stats box
    // and is the same for both.
    const float x = i == 0 ? -StatsPanelX : StatsPanelX;
    // Centred at 160 and 560 high, the box spans y from -120 to 440, which keeps it below the
    // round line (from 460) and above the log (up to -200).
    GameObject& stats =
        PanelWidgets::Box(root, "PlayerStatsPanel" + std::to_string(i), {x, 160.0f}, StatsPanelSize);
    panel.PlayerStatsPanel[i] = &stats;
    panel.Username[i] = &PanelWidgets::Text(stats, "Username", "", {0.0f, 240.0f}, {400.0f, 50.0f});
    panel.Picture[i] = &PanelWidgets::Picture(stats, "Picture", {-70.0f, 60.0f}, {220.0f, 300.0f});
    panel.BodyParts[i] = BuildBodyParts(stats);
    panel.LHandPic[i] = &PanelWidgets::Picture(stats, "LHandPic", {-125.0f, -140.0f}, {90.0f, 90.0f});
    panel.RHandPic[i] = &PanelWidgets::Picture(stats, "RHandPic", {-15.0f, -140.0f}, {90.0f, 90.0f});
    panel.PlayerInfoButton[i] =
        &WidgetBuilder::Button(stats, "PlayerInfoButton", "Инфо", {140.0f, -140.0f}, {100.0f, 90.0f});
    // The bars are 26 high and 38 apart, leaving a gap of 12; the lower one ends at -261, inside
    // the box's edge at -280.
    panel.HealthLabel[i] = &BuildValueBar(stats, panel.Health[i], "Health", -210.0f, HealthColor);
    panel.ManaLabel[i] = &BuildValueBar(stats, panel.Mana[i], "Mana", -248.0f, ManaColor);
}

void BuildActions(GameObject& root, BattlePanel& panel) {
    // Each entry gives the object's name, its caption and the panel field that receives the
    // button. A button left out here would leave its field null, and WireButtons dereferences them
    // all.
    PanelWidgets::ButtonRow(root,
                            {{"BagButton", "Сумка", &panel.BagButton},
                             {"MagicButton", "Магия", &panel.MagicButton},
                             {"AbilsButton", "Умения", &panel.AbilsButton},
                             {"PartSelectorButton", "Удар и блок", &panel.PartSelectorButton},
                             {"AcceptTurnButton", "Ход", &panel.AcceptTurnButton},
                             {"CapitulateButton", "Сдаться", &panel.CapitulateButton}},
                            {0.0f, -465.0f}, PanelWidgets::ButtonSize, 40.0f);
}

void BuildPartSelector(GameObject& root, BattlePanel& panel) {
    panel.TurnTargetSelector = &TurnTargetSelector::Create(root, {0.0f, 60.0f});
    // A child of the selector, so it appears and disappears with it and needs no switching of its
    // own.
    panel.ClosePartSelectorButton =
        &WidgetBuilder::Button(panel.TurnTargetSelector->gameObject(), "ClosePartSelectorButton", "Готово",
                               {0.0f, -265.0f}, PanelWidgets::ButtonSize);
}

void BuildTacticSelector(GameObject& root, BattlePanel& panel) {
    GameObject& box = PanelWidgets::Box(root, "TacticSelectorPanel", {0.0f, 60.0f}, {600.0f, 440.0f});
    box.SetActive(false);
    // The panel keeps the rectangle rather than the object, because it tests presses against it to
    // close the pop-up.
    panel.TacticSelectorPanel = RectTransform::Of(box);
    PanelWidgets::Title(box, "Тактика");
    // Tactics 0 .. 3, top down.
    const std::array<PanelWidgets::ButtonEntry, 4> tactics{
        {{"TacticStandardButton", "Обычная", &panel.TacticStandardButton},
         {"TacticDefenceButton", "Защитная", &panel.TacticDefenceButton},
         {"TacticAttackButton", "Атакующая", &panel.TacticAttackButton},
         {"TacticAgressiveButton", "Агрессивная", &panel.TacticAgressiveButton}}};
    // The centres are 60, -20, -100 and -180. With buttons 60 high this leaves gaps of 20, and the
    // last button ends at -210, just inside the box's lower edge at -220.
    float y = 60.0f;
    for (const PanelWidgets::ButtonEntry& tactic : tactics) {
        *tactic.Into = &WidgetBuilder::Button(box, tactic.Name, tactic.Caption, {0.0f, y}, {400.0f, 60.0f});
        y -= 80.0f;
    }
}

// Covers the panel, so nothing can be pressed while the accepted turn waits for the next state.
void BuildBlockingOverlay(GameObject& root, BattlePanel& panel) {
    // Stretched over the whole root instead of having a fixed size, so no control at the edge
    // stays uncovered.
    GameObject& overlay = WidgetBuilder::Stretched(root, "BlockingOverlay");
    WidgetBuilder::Background(overlay, {0.0f, 0.0f, 0.0f, 0.35f});
    overlay.SetActive(false);
    panel.BlockingOverlay = &overlay;
}

void BuildCompletePanel(GameObject& root, BattlePanel& panel) {
    GameObject& box = PanelWidgets::Box(root, "CompletePanel", Vector2(0.0f), {1200.0f, 800.0f});
    box.SetActive(false);
    panel.CompletePanel = &box;
    panel.CompleteMessage = &PanelWidgets::Text(box, "CompleteMessage", "", {0.0f, 320.0f}, {1100.0f, 60.0f},
                                                PanelWidgets::TitleFontSize);
    // Holds the same text as the log on the main screen, because this box covers that one when the
    // battle ends.
    panel.CompleteLog = &BuildLog(box, panel.CompleteLogScrollRect, "CompleteLogScrollRect", "CompleteLog",
                                  {0.0f, 10.0f}, {1100.0f, 520.0f});
    panel.CompletePanelCloseButton = &WidgetBuilder::Button(box, "CompletePanelCloseButton", "Закрыть",
                                                            {0.0f, -330.0f}, PanelWidgets::ButtonSize);
}

// The info text of a fighter on a button as large as the text: a press anywhere on it closes it.
void BuildPlayerInfo(GameObject& root, BattlePanel& panel) {
    // The text is a child of the button, so hiding the button hides both. It is 60 smaller each
    // way, which leaves a margin of 30 on every side.
    panel.PlayerInfoPanel =
        &WidgetBuilder::Button(root, "PlayerInfoPanel", "", Vector2(0.0f), {900.0f, 600.0f});
    panel.PlayerInfoPanel->gameObject().SetActive(false);
    panel.PlayerInfoText = &PanelWidgets::Text(panel.PlayerInfoPanel->gameObject(), "PlayerInfoText", "",
                                               Vector2(0.0f), {840.0f, 540.0f});
}

} // namespace

void BattlePanelLayout::Build(GameObject& root, BattlePanel& panel) {
    panel.RoundInfo = &PanelWidgets::Text(root, "RoundInfo", "", {0.0f, 490.0f}, {800.0f, 60.0f},
                                          PanelWidgets::TitleFontSize);
    for (std::size_t i = 0; i < BattlePanel::FighterCount; ++i) {
        BuildFighter(root, panel, i);
    }
    // Its width of 1840 reaches 920 to either side, in line with the outer edges of the fighters'
    // boxes.
    panel.LogText =
        &BuildLog(root, panel.LogScrollRect, "LogScrollRect", "LogText", {0.0f, -300.0f}, {1840.0f, 200.0f});
    BuildActions(root, panel);
    // The pop-ups last, so they are drawn over the rest.
    BuildPartSelector(root, panel);
    // It has the same centre as the part selector and is built after it, so it lies on top if both
    // are open.
    BuildTacticSelector(root, panel);
    // Built after the two selectors, so it covers them as well, but before the result and the
    // fighter info, which stay above it and can still be closed.
    BuildBlockingOverlay(root, panel);
    BuildCompletePanel(root, panel);
    BuildPlayerInfo(root, panel);
    // ColorBodyParts does nothing while this table is empty. Its four entries serve wound states 0
    // to 3.
    panel.InjStateColors = WoundColors;
}

} // namespace TuvraClient::Battle
