/*
 * Moves the volumes and the vibration switch between the popup's controls and the profile. Opening
 * loads the controls from the profile, dragging passes the slider value straight to the sound
 * service, and closing copies both sliders back into the profile.
 */
#include "game/services/Setting.h"

#include "engine/scene.h"
#include "engine/ui.h"
#include "game/data/DataHolder.h"
#include "game/services/SoundManager.h"

namespace game {

DataHolder* Setting::holder() const { return dataHolder ? dataHolder : DataHolder::ins; }

void Setting::onEnable() {
    PopupBase::onEnable();
    onShow();
}

void Setting::onShow() {
    DataHolder* h = holder();
    if (!h) return;
    const GameData& p = h->gameData;
    // Showing the stored values is not a drag: the sound service hears nothing of it.
    if (musicSlider) musicSlider->setValueWithoutNotify(p.musicVolume);
    if (soundSlider) soundSlider->setValueWithoutNotify(p.soundVolume);
    if (imgTick) imgTick->setActive(p.is_vibrate);
}

void Setting::btn_vibrate() {
    DataHolder* h = holder();
    if (!h) return;
    h->gameData.is_vibrate = !h->gameData.is_vibrate;
    // Redraws the tick from the value just flipped, so picture and profile agree before the save.
    onShow();
    h->gameData.writePre();
    if (SoundManager::ins) SoundManager::ins->play_audioClick();
}

void Setting::sliderMusicDrag() {
    if (SoundManager::ins && musicSlider) SoundManager::ins->setVolumeBgMusic(musicSlider->value());
}

void Setting::sliderSoundDrag() {
    if (SoundManager::ins && soundSlider) SoundManager::ins->setVolumeSound(soundSlider->value());
}

void Setting::onClose() {
    PopupBase::onClose();
    DataHolder* h = holder();
    if (!h) return;
    // A slider that is null leaves its stored volume as it was.
    if (musicSlider) h->gameData.musicVolume = musicSlider->value();
    if (soundSlider) h->gameData.soundVolume = soundSlider->value();
}

}  // namespace game
