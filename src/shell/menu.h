#pragma once
// The menu screen's controller on "Middle Panel": the loading overlay and
// the loads of the planner and the outfit designer, the version label and
// the new-world prompt. At start it leaves full screen, scales the screen
// for phones and sends the platform's usage event.
#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/render/texture.h"

namespace platform {
class Button;
class CanvasScaler;
class GameObject;
class InputField;
class Slider;
class Text;
class Transform;
}  // namespace platform

namespace shell {

class PlannerSlot;
class WorldList;

class Menu : public platform::Component {
 public:
  static constexpr const char* kObjectName = "Middle Panel";
  static constexpr int kPlannerScene = 1;
  static constexpr int kSetScene = 2;

  platform::CanvasScaler* canvas = nullptr;
  platform::GameObject* loading = nullptr;
  platform::Slider* slider = nullptr;
  platform::Text* version = nullptr;
  platform::GameObject* namePrompt = nullptr;

  // The world list and its shared delete confirmation. The list container
  // (`grid`) carries the WorldList that builds the entries in view.
  platform::Transform* grid = nullptr;
  WorldList* worldList = nullptr;
  // Makes one list entry (named after its world) in the list container.
  std::function<PlannerSlot*(platform::Transform& grid, const std::string& world)> entryTemplate;
  platform::GameObject* prompt = nullptr;
  platform::Text* promptQuestion = nullptr;
  platform::Button* yesBtn = nullptr;
  platform::Button* noBtn = nullptr;
  // The new-world dialog.
  platform::InputField* nameInput = nullptr;
  platform::Text* errorText = nullptr;
  std::string newWorld;
  // What the world list has to tell: legacy worlds converted in part or not
  // at all, copies kept when a save failed, worlds that could not be deleted.
  platform::Text* notes = nullptr;
  // What a new custom block folder starts with.
  platform::TexturePtr exampleImg;
  platform::TexturePtr exampleImg1;
  std::string exampleText;

  void Start() override;

  void CreateCustom();
  void SetName();
  void CancelName();
  bool NameCheck(const std::string& name);
  // "Saved as MY BASE" for "My Base"; empty when the name stays as typed.
  static std::string NameHint(const std::string& typed);
  void AddNote(const std::string& note);

  void NewClick();
  void LoadPlannerClick();
  void NewSet();

  platform::Routine LoadAsyncPlanner();
  platform::Routine LoadAsyncSet();

 private:
  void FillWorldList();
  void ShowNameError(const std::string& message);
};

}  // namespace shell
