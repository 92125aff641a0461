/*
 * Builds the widget trees of the two calculator panels and hands the calculator components
 * pointers to the widgets they work with. BuildCalculatorPanel and BuildMiningPanel each create a
 * PanelBuilder, whose constructor makes the root object, then add their component to that root and
 * pass it to the build steps. The steps share root_ and totalBox_: BuildTotalRow sets totalBox_
 * before BuildBonusRows hangs the toggle on it. The keypad comes last, because its target mark has
 * to be drawn over the count fields. The builder does not outlive the call, so listeners capture
 * the component and fields, never the builder.
 */
#include "scenes/calculator_panels.h"

#include <span>
#include <string>

#include "calc/calculator.h"
#include "calc/keypad.h"
#include "calc/mining_cal.h"
#include "calc/unit_values.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/layout_element.h"
#include "platform/render/resources.h"
#include "platform/services/application.h"
#include "platform/ui/ui_factory.h"

namespace scenes {
namespace {

using platform::Color;
using platform::RectTransform;
using platform::Text;
using platform::TextAnchor;
using platform::Transform;
using platform::UiFactory;
using platform::Vector2;

constexpr float kHeadingRoom = 80;     // the panel's heading sits above the content
constexpr float kMargin = 16;
// The keypad's share of the panel's width, on the right; a phone's narrow
// panel leaves more to the count fields, whose five columns then stay a
// finger wide.
float KeypadShare() { return platform::Application::IsPhone() ? 0.32f : 0.36f; }
// The mining blocks start right above this row, 50 from the foot; the fish panel puts three bonus
// rows under it, so its blocks start at 100 + 50 = 150.
constexpr float kTotalRowHeight = 50;
constexpr float kBonusRowHeight = 100.f / 3;
constexpr float kBonusRowsHeight = 3 * kBonusRowHeight;
constexpr float kToggleSize = 40;
constexpr float kIconSize = 64;
constexpr float kIconLeft = 24;     // room for a mirrored half-size picture
constexpr float kBlockInset = 13;   // half of the block's side room
// Insets of 2 x 13 and gaps of 4 x 15 take 86 units of a block's width; the five columns share
// what is left.
constexpr float kColumnGap = 15;    // the rest: four gaps between five columns
constexpr float kBlockGap = 10;

// Plain containers need a RectTransform too: UiTree::Walk goes no deeper at an object without one,
// so nothing below it would be visited. The returned pointer belongs to the new object.
RectTransform* Element(const std::string& name, Transform& parent) {
  return platform::GameObject::Create(name, &parent)->AddComponent<RectTransform>();
}

// Positive offsets move the lower left corner inwards, negative ones the upper right. With anchors
// {0.64, 0} to {1, 1} and offsets {0, 16} and {-16, 0}, the rect starts at 64% of the parent's
// width, 16 above its foot, and ends 16 short of its right side.
void SetCorners(RectTransform& rect, Vector2 anchorMin, Vector2 anchorMax, Vector2 offsetMin, Vector2 offsetMax) {
  rect.SetAnchors(anchorMin, anchorMax);
  rect.pivot = {0.5f, 0.5f};
  rect.sizeDelta = {0, 0};
  rect.anchoredPosition = {0, 0};
  rect.set_offsetMin(offsetMin);
  rect.set_offsetMax(offsetMax);
}

// A strip across the left part of the panel, `height` high, its lower edge
// `bottom` above the panel's.
void PlaceInResultsColumn(RectTransform& rect, float bottom, float height) {
  // In a desktop panel 1000 wide the column is 640 and the strip 608, centred by the pivot, which
  // leaves 16 on either side.
  rect.SetAnchors({0, 0}, {1 - KeypadShare(), 0});
  rect.pivot = {0.5f, 0};
  rect.sizeDelta = {-2 * kMargin, height};
  rect.anchoredPosition = {0, bottom};
}

// `top` counts downwards from the block's upper edge. The caption row and the count row both come
// from here, so their columns line up. No cell size is set here; the grid goes to the panel in
// Kind::grids.
platform::GridLayoutGroup* FiveColumns(const std::string& name, Transform& block, float top, float height) {
  RectTransform* rect = Element(name, block);
  rect->SetAnchors({0, 1}, {1, 1});
  rect->pivot = {0.5f, 1};
  rect->sizeDelta = {0, height};
  rect->anchoredPosition = {0, -top};
  auto* grid = rect->gameObject().AddComponent<platform::GridLayoutGroup>();
  grid->constraint = platform::GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = static_cast<int>(calc::kClassCount);
  grid->padding = {static_cast<int>(kBlockInset), static_cast<int>(kBlockInset), 0, 0};
  grid->spacing = {kColumnGap, 0};
  return grid;
}

// Captions shrink to their cell's width and height, never wrapping onto a
// second line that would fall behind the field below.
void FitOnOneLine(Text& caption, int largest) {
  caption.horizontalOverflow = true;
  caption.resizeTextForBestFit = true;
  caption.resizeTextMinSize = 4;
  caption.resizeTextMaxSize = largest;
}

// The index counts from zero and the caption from one: index 0 with value 2 reads "Class 1 (2)".
std::string ClassCaption(std::size_t classIndex, std::int64_t value) {
  return "Class " + std::to_string(classIndex + 1) + " (" + std::to_string(value) + ")";
}

class PanelBuilder {
 public:
  // Everything the build methods create hangs under this root, which fills the parent except for
  // the heading's 80 units at the top.
  PanelBuilder(Transform& parent, const platform::UiStyle& style, const std::string& name) : ui_(style) {
    root_ = Element(name, parent);
    SetCorners(*root_, {0, 0}, {1, 1}, {0, 0}, {0, -kHeadingRoom});
  }

  platform::GameObject& root() const { return root_->gameObject(); }

  // The new key buttons become the grid's children in the order of kAllKeys, so that order decides
  // their cells. The target mark is a child of the root, not of the keypad, and later siblings are
  // drawn on top; calling this before BuildKinds would put the mark behind the fields.
  void BuildKeypad(calc::KeypadPanel& panel) {
    RectTransform* area = Element("keypad", root_->transform());
    SetCorners(*area, {1 - KeypadShare(), 0}, {1, 1}, {0, kMargin}, {-kMargin, 0});
    RectTransform* gridRect = Element("grid", area->transform());
    auto* grid = gridRect->gameObject().AddComponent<platform::GridLayoutGroup>();
    grid->constraint = platform::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    grid->spacing = {calc::kKeypadGap, calc::kKeypadGap};
    auto* fitter = gridRect->gameObject().AddComponent<platform::ContentSizeFitter>();
    fitter->horizontalFit = platform::ContentSizeFitter::FitMode::PreferredSize;
    fitter->verticalFit = platform::ContentSizeFitter::FitMode::PreferredSize;
    for (calc::Key key : calc::kAllKeys) panel.KeyButton(key) = BuildKey(key, gridRect->transform());
    panel.grid = grid;
    panel.keypadArea = area;
    panel.targetMark = BuildTargetMark();
  }

  // An outline in the app's accent (the style's fill colour), laid by the
  // panel over the field the keypad writes to.
  RectTransform* BuildTargetMark() {
    constexpr float kThickness = 3;
    RectTransform* mark = Element("targetMark", root_->transform());
    struct Edge {
      const char* name;
      Vector2 anchorMin, anchorMax, offsetMin, offsetMax;
    };
    // Each strip is anchored to its own side of the mark and lies inside it, so the outline stays
    // 3 units thick whatever size the mark is given.
    const Edge edges[] = {
        {"top", {0, 1}, {1, 1}, {0, -kThickness}, {0, 0}},
        {"bottom", {0, 0}, {1, 0}, {0, 0}, {0, kThickness}},
        {"left", {0, 0}, {0, 1}, {0, 0}, {kThickness, 0}},
        {"right", {1, 0}, {1, 1}, {-kThickness, 0}, {0, 0}},
    };
    for (const Edge& edge : edges) {
      platform::Image* line = ui_.CreateImage(edge.name, &mark->transform(), nullptr);
      line->color = ui_.style().fillColor;
      // The mark lies over a count field, and its lines must not take the presses meant for that
      // field.
      line->raycastTarget = false;
      SetCorners(*line->rectTransform(), edge.anchorMin, edge.anchorMax, edge.offsetMin, edge.offsetMax);
    }
    mark->gameObject().SetActive(false);
    return mark;
  }

  // `bottom` is the height of the rows kept free below the blocks. The scroll view's content has
  // to carry a GridLayoutGroup already, since it is fetched and used without a check.
  RectTransform* BuildKinds(calc::KeypadPanel& panel, std::span<const calc::ValueRow> rows,
                            const std::string& pictureFolder, const std::string& boxName, float bottom) {
    RectTransform* box = Element(boxName, root_->transform());
    SetCorners(*box, {0, 0}, {1 - KeypadShare(), 1}, {kMargin, bottom}, {-kMargin, 0});
    platform::ScrollRect* scroll = ui_.CreateScrollView(boxName + "Scroll", &box->transform(), true);
    UiFactory::Stretch(*scroll->rectTransform());
    RectTransform* content = scroll->content.assigned();
    auto* kindGrid = content->gameObject().GetComponent<platform::GridLayoutGroup>();
    kindGrid->constraint = platform::GridLayoutGroup::Constraint::FixedColumnCount;
    kindGrid->constraintCount = 1;
    kindGrid->spacing = {0, kBlockGap};
    panel.kindPanel = scroll->viewport.assigned();
    panel.kindGrid = kindGrid;
    panel.fieldColor = ui_.style().fieldColor;
    for (const calc::ValueRow& row : rows) BuildKindBlock(panel, row, pictureFolder, content->transform());
    return box;
  }

  // Sets totalBox_, which BuildBonusRows needs. The size multiplies before it divides, so an
  // integer 30 gives 90 / 4 = 22. The right inset of 40 + 16 = 56 leaves room for the toggle, and
  // stays the same in the mining panel, which has none.
  Text* BuildTotalRow(calc::KeypadPanel& panel, float bottom) {
    totalBox_ = ui_.CreatePanel("totalBox", &root_->transform(), ui_.style().panelColor)->rectTransform();
    PlaceInResultsColumn(*totalBox_, bottom, kTotalRowHeight);
    panel.total = ResultLabel("total", totalBox_->transform(), ui_.style().titleFontSize * 3 / 4);
    UiFactory::Stretch(*panel.total->rectTransform(), {ui_.style().textPadding, int(kToggleSize) + 16, 0, 0});
    return panel.total;
  }

  // Call after BuildTotalRow, because the toggle is a child of totalBox_. The rows are placed from
  // the top down: i = 0 lies at about 66.7, i = 1 at 33.3 and i = 2 at 0.
  void BuildBonusRows(calc::Calculator& calculator) {
    platform::Text** rows[] = {&calculator.perk1, &calculator.perk3, &calculator.perk5};
    const char* names[] = {"perk1", "perk3", "perk5"};
    for (int i = 0; i < 3; ++i) {
      Text* label = ResultLabel(names[i], root_->transform(), ui_.style().fontSize);
      RectTransform& rect = *label->rectTransform();
      PlaceInResultsColumn(rect, (2 - i) * kBonusRowHeight, kBonusRowHeight);
      const float pad = float(ui_.style().textPadding);
      // Narrowing by pad and moving right by half of it shifts just the left edge: with a pad of
      // 12, a strip of 608 becomes 596 and its centre moves by 6, so the right edge stays put.
      rect.sizeDelta.x -= pad;
      rect.anchoredPosition.x = pad / 2;
      *rows[i] = label;
      calculator.perkBox.push_back(&label->gameObject());
    }
    platform::Button* toggle = ui_.CreateButton("toggleBtn", &totalBox_->transform(), "-");
    UiFactory::Place(*toggle->rectTransform(), {1, 0.5f}, {-5, 0}, {kToggleSize, kToggleSize});
    // The label is looked up before it is renamed; afterwards Find("Text") would no longer match
    // it.
    calculator.toggleBtnText = toggle->transform().Find("Text")->gameObject().GetComponent<Text>();
    calculator.toggleBtnText->gameObject().set_name("toggleBtnText");
    toggle->onClick.AddListener([&calculator] { calculator.PerkToggle(); });
    calculator.totalBox = totalBox_;
  }

 private:
  // Clearing keys get the track colour to stand apart from the digits. The double zero leaves the
  // grid's layout, so its size and place have to be set from the top left corner it is anchored
  // to.
  platform::Button* BuildKey(calc::Key key, Transform& grid) {
    platform::Button* button = ui_.CreateButton(std::string(calc::KeyButtonName(key)), &grid,
                                                std::string(calc::KeyCaption(key)));
    FitOnOneLine(*button->transform().Find("Text")->gameObject().GetComponent<Text>(), ui_.style().fontSize);
    if (key == calc::Key::AllClear || key == calc::Key::Clear || key == calc::Key::Delete)
      button->gameObject().GetComponent<platform::Image>()->color = ui_.style().trackColor;
    if (key == calc::Key::DoubleZero) {
      // Placed by the panel under "8" and "9", spanning two cells.
      button->gameObject().AddComponent<platform::LayoutElement>()->ignoreLayout = true;
      button->rectTransform()->SetAnchors({0, 1}, {0, 1});
    }
    return button;
  }

  Text* ResultLabel(const std::string& name, Transform& parent, int size) {
    Text* label = ui_.CreateText(name, &parent, "", size, ui_.style().textColor, TextAnchor::MiddleLeft);
    label->horizontalOverflow = true;
    label->raycastTarget = false;
    return label;
  }

  // From the top down: icon and name from 8 to 72, captions at 80, count fields 4 below the
  // captions. An icon and a kind are added for every row, so kindIcons and kinds share their
  // index.
  void BuildKindBlock(calc::KeypadPanel& panel, const calc::ValueRow& row, const std::string& pictureFolder,
                      Transform& content) {
    const std::string list(row.list);
    Transform& block = ui_.CreatePanel(list + "Block", &content, ui_.style().panelColor)->transform();

    RectTransform* slot = Element(list + "IconSlot", block);
    UiFactory::Place(*slot, {0, 1}, {kIconLeft, -8}, {kIconSize, kIconSize});
    platform::Image* icon =
        ui_.CreateImage(list + "Icon", &slot->transform(), platform::Resources::LoadSprite(pictureFolder + std::string(row.caption)));
    // Without a sprite the image would show as a plain coloured square. It is made transparent but
    // still added to kindIcons, which keeps the indices in step.
    if (!icon->sprite) icon->color = Color::Clear();
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    RectTransform* iconRect = icon->rectTransform();
    iconRect->SetAnchors({0, 0.5f}, {0, 0.5f});
    iconRect->sizeDelta = {kIconSize, kIconSize};
    iconRect->anchoredPosition = {kIconSize / 2, 0};
    panel.kindIcons.push_back(icon);

    Text* name = ui_.CreateText(list + "Name", &block, std::string(row.caption), ui_.style().fontSize,
                                ui_.style().textColor, TextAnchor::MiddleLeft);
    name->fontStyle = platform::FontStyle::Bold;
    name->raycastTarget = false;
    SetCorners(*name->rectTransform(), {0, 1}, {1, 1}, {kIconLeft + kIconSize + 12, -8 - kIconSize},
               {-kBlockInset, -8});

    calc::KeypadPanel::Kind kind{list, {}, {}};
    kind.grids[0] = FiveColumns(list + "Classes", block, 80, calc::kCaptionRowHeight);
    kind.grids[1] = FiveColumns(list + "Counts", block, 80 + calc::kCaptionRowHeight + 4, calc::kCountRowHeight);
    // Caption and field of a class are added in the same pass, so both are child number c of their
    // grid and stand in the same column.
    for (std::size_t c = 0; c < calc::kClassCount; ++c) {
      BuildClassCaption(kind.grids[0]->transform(), list, c, row.values[c]);
      kind.fields.push_back(BuildCountField(panel, kind.grids[1]->transform(), calc::FieldName(row, c)));
    }
    panel.kinds.push_back(std::move(kind));
  }

  void BuildClassCaption(Transform& row, const std::string& list, std::size_t classIndex, std::int64_t value) {
    Text* caption = ui_.CreateText(list + "Class" + std::to_string(classIndex + 1), &row,
                                   ClassCaption(classIndex, value), ui_.style().smallFontSize,
                                   ui_.style().placeholderColor, TextAnchor::MiddleCenter);
    FitOnOneLine(*caption, ui_.style().smallFontSize);
    caption->raycastTarget = false;
  }

  // The listeners hold the panel by reference and the field by pointer. That works because the
  // panel component sits on the root above the field. The text passed with the event is ignored.
  platform::InputField* BuildCountField(calc::KeypadPanel& panel, Transform& row, const std::string& name) {
    // Any typed character reaches the panel, which keeps digits and a
    // leading minus by the keypad's rule.
    platform::InputField* field = ui_.CreateInputField(name, &row, "0");
    // Sets the starting zero without raising a change event.
    field->SetTextWithoutNotify("0");
    if (Text* label = field->textComponent.assigned()) label->alignment = TextAnchor::MiddleCenter;
    field->onSelect.AddListener([&panel, field](const std::string&) { panel.OnInput(*field); });
    field->onDeselect.AddListener([&panel, field](const std::string&) { panel.OffInput(*field); });
    return field;
  }

  UiFactory ui_;
  RectTransform* root_ = nullptr;
  // Null until BuildTotalRow has run.
  RectTransform* totalBox_ = nullptr;
};

}  // namespace

// `parent` must not be null. The component is added first because the build steps write into it.
platform::GameObject* BuildCalculatorPanel(Transform* parent, const platform::UiStyle& style) {
  PanelBuilder builder(*parent, style, "Calculator");
  auto* calculator = builder.root().AddComponent<calc::Calculator>();
  calculator->fishBox = builder.BuildKinds(*calculator, calc::kFishValues, "Calculator/Fish/", "fishBox",
                                           kBonusRowsHeight + kTotalRowHeight);
  builder.BuildTotalRow(*calculator, kBonusRowsHeight);
  builder.BuildBonusRows(*calculator);
  builder.BuildKeypad(*calculator);
  return &builder.root();
}

// There are no bonus rows here, so the total sits at the very foot and the blocks begin 50 above
// it.
platform::GameObject* BuildMiningPanel(Transform* parent, const platform::UiStyle& style) {
  PanelBuilder builder(*parent, style, "Mining Calculator");
  auto* mining = builder.root().AddComponent<calc::MiningCal>();
  builder.BuildKinds(*mining, calc::kMiningValues, "Calculator/Gems/", "gemBox", kTotalRowHeight);
  builder.BuildTotalRow(*mining, 0);
  builder.BuildKeypad(*mining);
  return &builder.root();
}

}  // namespace scenes
