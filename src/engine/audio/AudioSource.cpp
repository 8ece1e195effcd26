#include "engine/audio/AudioSource.h"

#include <cmath>
#include <limits>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/core/Services.h"
#include "engine/scene/Scene.h"

namespace engine {

AudioSource::~AudioSource() {
    // The device may have gone since (the app closes it before the scenes); only stop what a
    // live device still plays.
    if (voiceDevice_ && voiceDevice_ == device()) stop();
}

// The run's device, read each time: the app lends it late (it opens on its own thread) and may
// take it away.
AudioDevice* AudioSource::device() const {
    const Services* s = scene()->services();
    return s ? s->audio : nullptr;
}

// The run's unscaled clock: the device plays on while a scene is paused under a popup.
double AudioSource::now() const { return scene()->uiTime().time; }

void AudioSource::setVolume(float v) {
    volume_ = v == v ? mathf::clamp01(v) : 0.f;
    AudioDevice* d = device();
    if (!d || d != voiceDevice_) return;
    if (voice_ && mainPlaying()) d->setVolume(voice_, volume_);
    double t = now();
    for (auto& s : shots_)
        if (s.voice && t < s.end) d->setVolume(s.voice, volume_ * s.scale);
}

bool AudioSource::mainPlaying() const {
    return playing_ && clip_ && (playLoop_ || now() < start_ + double(clip_->length));
}

void AudioSource::play() {
    AudioDevice* d = device();
    if (voice_ && d && d == voiceDevice_ && mainPlaying()) d->stop(voice_);
    voice_ = 0;
    playing_ = false;
    if (!clip_ || !isActiveAndEnabled()) return;
    // A looping stream of unknown length (ogg) plays until stopped.
    playing_ = clip_->length > 0.f || (loop_ && !clip_->path.empty());
    if (!playing_) return;
    start_ = now();
    playLoop_ = loop_;
    if (d) {
        voice_ = d->play(*clip_, volume_, loop_, streamed_);
        voiceDevice_ = d;
    }
}

void AudioSource::playOneShot(const AudioClip* c, float volumeScale) {
    if (!c || !(c->length > 0.f) || !isActiveAndEnabled()) return;
    double t = now();
    // The slot that ends first makes room (one-shots pile up on rapid hits).
    Shot* slot = &shots_[0];
    for (auto& s : shots_)
        if (s.end < slot->end) slot = &s;
    AudioDevice* d = device();
    if (slot->voice && t < slot->end && d && d == voiceDevice_) d->stop(slot->voice);
    float scale = volumeScale == volumeScale ? std::max(0.f, volumeScale) : 0.f;
    slot->end = t + double(c->length);
    slot->scale = scale;
    slot->voice = 0;
    if (d) {
        slot->voice = d->play(*c, mathf::clamp01(volume_ * scale), false, false);
        voiceDevice_ = d;
    }
}

void AudioSource::stop() {
    AudioDevice* d = device();
    bool live = d && d == voiceDevice_;
    double t = now();
    if (voice_ && live && mainPlaying()) d->stop(voice_);
    for (auto& s : shots_) {
        if (s.voice && live && t < s.end) d->stop(s.voice);
        s = Shot{};
    }
    voice_ = 0;
    playing_ = false;
}

double AudioSource::endTime() const {
    double end = -std::numeric_limits<double>::infinity();
    if (playing_ && clip_)
        end = playLoop_ ? std::numeric_limits<double>::infinity() : start_ + double(clip_->length);
    for (auto& s : shots_)
        if (s.end > 0.0) end = std::max(end, s.end);
    return end;
}

bool AudioSource::isPlaying() const { return now() < endTime(); }

void AudioSource::onEnable() {
    if (playOnAwake_) play();
}

void AudioSource::onDisable() { stop(); }

}  // namespace engine
