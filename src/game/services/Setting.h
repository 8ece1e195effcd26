#pragma once
#include "game/services/PopupBase.h"

namespace engine {
class Slider;
class GameObject;
}  // namespace engine

namespace game {

class DataHolder;

// The settings popup of the home screen: music and sound sliders (their values are the
// volumes) and the vibration switch, all kept in the profile. The switch is saved at once; the
// volumes reach the store with the next save of the profile.
class Setting : public PopupBase {
  public:
    engine::Slider* musicSlider = nullptr;
    engine::Slider* soundSlider = nullptr;
    engine::GameObject* imgTick = nullptr;
    DataHolder* dataHolder = nullptr;  // when null, DataHolder::ins

    void onShow();
    void btn_vibrate();
    void sliderMusicDrag();
    void sliderSoundDrag();
    void onClose() override;

  protected:
    void onEnable() override;

  private:
    DataHolder* holder() const;
};

}  // namespace game
