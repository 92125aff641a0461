/*
 * Runs the outfit scene in an engine with a temporary home, loading it before each test. The
 * handle is searched for in the active scene on every call, so it stays right after a reload, and
 * records and visibility are both read through it. Both therefore need a scene that holds a
 * handle.
 */
#pragma once
// The outfit scene with the shipped wearables, driven as a user drives it,
// with words for reaching the character and its records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "outfit/equip_handle.h"
#include "platform/core/engine.h"
#include "platform/render/resources.h"
#include "scenes/scenes.h"
#include "support/temp_home.h"
#include "support/ui_driver.h"

namespace outfittest {

class OutfitSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Resources::SetRoot(QT_RESOURCES_DIR);
    engine.screen = {1280, 800};
    scenes::RegisterScenes(engine.scenes);
    OpenDesigner();
  }

  void OpenDesigner() {
    engine.scenes.LoadSceneNow(scenes::kSetScene);
    ui.Frames(2);
  }
  outfit::EquipHandle* Handle() {
    std::vector<outfit::EquipHandle*> found;
    for (auto& root : engine.scenes.GetActiveScene().roots()) root->GetComponentsInChildren(found, true);
    return found.empty() ? nullptr : found[0];
  }
  const outfit::WearablesData& Record(int list, const std::string& name) {
    const auto* wd = Handle()->rules().catalogue().Find(list, name);
    if (!wd) {
      ADD_FAILURE() << "no " << name;
      // A reference must be returned and there is no record to refer to, so the run stops here.
      std::abort();
    }
    return *wd;
  }
  bool Shown(int id) { return Handle()->object(id)->activeInHierarchy(); }

  // Declared first, so the home is made before the engine and removed after it.
  testsupport::TempHome home;
  platform::Engine engine;
  testsupport::UiDriver ui{engine};
};

}  // namespace outfittest
