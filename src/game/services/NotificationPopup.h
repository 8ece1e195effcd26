#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core.h"
#include "game/core/E_Behaviour.h"

namespace engine {
class Animator;
class Text;
class Button;
class Image;
class GameObject;
struct Sprite;
}  // namespace engine

namespace game {

// The game's one message service, one per scene: a modal dialog with one or two buttons, a
// self-hiding toast line and a gift panel. The instance created last is `ins`.
class NotificationPopup : public E_Behaviour {
  public:
    using Action = std::function<void()>;

    engine::Animator* animator = nullptr;  // taken from this object on creation
    static engine::Current<NotificationPopup> ins;
    engine::Text* txtContent = nullptr;
    engine::GameObject* parrent = nullptr;
    engine::Button* btnOk = nullptr;
    engine::Button* btnClose = nullptr;
    engine::Animator* toastAnim = nullptr;
    engine::Text* txtToast = nullptr;
    engine::Image* imgGift = nullptr;
    engine::Text* txtGift = nullptr;
    engine::GameObject* notifyGiftSuccess = nullptr;

    ~NotificationPopup() override;

    void onShowToast(const std::string& content);
    // Confirm only; confirm closes.
    void onShow(const std::string& content);
    // Both buttons; confirm closes, then runs actionBtnOk; the second button only closes.
    void onShow(const std::string& content, Action actionBtnOk);
    // Both buttons; each closes, then runs its action.
    void onShow(const std::string& content, Action actionBtnOk, Action action_btnClose);
    void btnOnClose();
    void OnShowGiftSuccess(const engine::Sprite* spr, const std::string& num);
    // The picture by sprite key ("ui/coin").
    void OnShowGiftSuccess(std::string_view sprKey, const std::string& num);

    // How long the close animation plays before the dialog goes away.
    static constexpr float kCloseSeconds = 0.5f;

  protected:
    void awake() override;
    void onDestroy() override;
    bool wantsUpdate() const override { return false; }

  private:
    enum class Form { OneButton, OkAction, TwoActions };
    void show(const std::string& content, Form form, Action ok, Action close);
    void showGift();
    // Counts dialogs shown: a close that is still animating must not hide a dialog shown since.
    uint64_t shown_ = 0;
    engine::Current<NotificationPopup>::Claim claim_;  // ins names this one from its awake() until it goes
};

}  // namespace game
