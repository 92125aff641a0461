// World names the system's file system refuses (on Windows its device
// names, a trailing dot or blank, < > : " | ? *) are refused for a world
// with the file system's reason; elsewhere they are world names as any.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/services/file_names.h"
#include "storage/world_folder.h"

namespace storage {
namespace {

TEST(WorldNames, NamesTheFileSystemRefusesAreRefusedWithItsReason) {
  for (const std::string name : {"CON", "aux", "COM1", "TOWN.", "TOWN ", "A<B", "A:B", "WHAT?"}) {
    const std::optional<std::string> refusal = platform::FileNameRefusal(name);
    EXPECT_EQ(RefusedWorldName(name), refusal ? std::optional("A world name " + *refusal + ".") : std::nullopt) << name;
  }
  EXPECT_EQ(RefusedWorldName("ÇA VA"), std::nullopt);
}

}  // namespace
}  // namespace storage
