#pragma once

#include <memory>
#include <string_view>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/data/AssetFields.h"
#include "engine/data/AudioClip.h"

namespace eng {

// A sound player on an object: plays its clip through the World's AudioBackend. Without a back
// end (a world set up without sound) it stays silent and never reports playing.
//
// With playOnAwake the clip starts whenever the player becomes live (its object shown, the
// component enabled); it stops when the player stops being live or is destroyed, so a closed
// screen takes its music with it.
class AudioSource : public Component {
  public:
    std::string_view TypeName() const override { return "AudioSource"; }

    template <class B>
    static void Describe(TypeBuilder<B>& type) {
        type.Field("clip", &AudioSource::clip)
            .Field("loop", &AudioSource::loop)
            .Field("playOnAwake", &AudioSource::playOnAwake)
            .Field("volume", &AudioSource::volume);
    }

    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    bool playOnAwake = true;
    float volume = 1;

    // Starts `clip` from the beginning with the current loop flag and volume; a sound this
    // player was still playing stops first.
    void Play();
    void Stop();
    bool isPlaying() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    AudioBackend* Backend() const;

    AudioChannel channel_;
};

}  // namespace eng
