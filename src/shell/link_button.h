#pragma once
// Outside links of the menu: the host game's pages in four stores, the
// app's Patreon page, the community pages and the update notice's
// download. Each address is a setting; the address is opened first, the
// usage event sent second, and only for an address that opened. A link
// whose address is not set, or that no program opens, opens nothing: it
// says so in the log and, for a moment, in `notice` (shown with
// `noticeBox`, its backing, when there is one).
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace platform {
class Button;
class GameObject;
class Text;
}  // namespace platform

namespace shell {

class LinkButton final : public platform::Component {
 public:
  platform::Button* steam = nullptr;
  platform::Button* microsoft = nullptr;
  platform::Button* android = nullptr;
  platform::Button* apple = nullptr;
  platform::Text* notice = nullptr;
  platform::GameObject* noticeBox = nullptr;

  static constexpr double kNoticeSeconds = 2;

  void Start() override;

  void SteamClick();
  void MicrosoftClick();
  void AndroidClick();
  void AppleClick();
  void PatreonClick();
  void UpdateClick();
  // Opens the address the setting `key` holds; false when none is set or
  // nothing opened it.
  bool Open(std::string_view key);

 private:
  platform::GameObject& NoticeShown() const;
  void OpenStorePage(std::string_view key);
  platform::Routine ShowNotice(std::string text);
};

}  // namespace shell
