// Audio sources on mixer voices.
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <typeindex>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"

namespace sd {

// Drives one mixer voice from plain component fields. Sync is the path the fields take to the
// voice: SyncAll runs it for the sources in the Live list, while Play and SetTime run it for their
// own source before acting. OnEnable adds a source to that list, and OnDisable and the destructor
// take it out, since the list holds bare pointers.
AudioSource::AudioSource() = default;

AudioSource::~AudioSource() {
  // Covers a source destroyed while still listed; if OnDisable has already removed it, this erases
  // nothing.
  auto& live = Live();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

std::vector<AudioSource*>& AudioSource::Live() {
  // A local static is built on the first call, so the list exists however early a source asks for
  // it.
  static std::vector<AudioSource*> live;
  return live;
}

void AudioSource::Describe(TypeInfo<AudioSource>& t) {
  t.Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("mute", &AudioSource::mute)
      .Field("output", &AudioSource::output)
      .Field("spatialBlend", &AudioSource::spatialBlend)
      .Field("minDistance", &AudioSource::minDistance)
      .Field("maxDistance", &AudioSource::maxDistance);
  t.Method("Play", &AudioSource::Play)
      .Method("Stop", &AudioSource::Stop)
      .Method("Pause", &AudioSource::Pause)
      .Method("UnPause", &AudioSource::UnPause);
}

AudioVoice& AudioSource::voice() {
  // Made on first use, on the mixer of the audio system current at that moment.
  if (!voice_) voice_ = AudioVoice(AudioSystem::Current().sharedMixer());
  return voice_;
}

void AudioSource::Sync(float listenerX, float listenerY) {
  AudioVoice& v = voice();
  // The clip is handed over only when it differs from the last one, because changing it stops the
  // source and this runs every frame.
  if (voiceClip_ != clip) {
    v.SetClip(clip);
    voiceClip_ = clip;
  }
  VoiceParams params;
  params.volume = mute ? 0.0f : volume;
  params.pitch = pitch;
  params.loop = loop;
  params.bus = output;
  if (spatialBlend > 0) {
    Vec3 p = transform().position();
    float dx = p.x - listenerX, dy = p.y - listenerY;
    float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
    float falloff = DistanceGain(std::sqrt(dx * dx + dy * dy), minDistance, maxDistance);
    // Blends between full volume and the distance gain: with blend 0.5 and falloff 0.2 the result
    // is 1 + 0.5 * (0.2 - 1) = 0.6.
    params.spatialGain = 1.0f + blend * (falloff - 1.0f);
    // Pan follows the horizontal offset and stays within 0.8 to either side: dx 10 with
    // maxDistance 20 and blend 1 gives 0.4. The lower bound on maxDistance prevents a division by
    // zero.
    params.pan = blend * 0.8f * std::clamp(dx / std::max(maxDistance, 0.001f), -1.0f, 1.0f);
  }
  v.SetParams(params);
}

void AudioSource::SyncNow() {
  const AudioSystem& audio = AudioSystem::Current();
  Sync(audio.listenerX(), audio.listenerY());
}

void AudioSource::SyncAll(float listenerX, float listenerY) {
  // Nothing in Sync may enable or disable a source, as that would change the list during this
  // loop.
  for (AudioSource* s : Live()) s->Sync(listenerX, listenerY);
}

void AudioSource::Play() {
  // Pushing first lets a clip or volume set just before this call apply from the start, without
  // waiting for the next frame's SyncAll.
  SyncNow();
  voice().Play();
}

void AudioSource::Stop() {
  voice().Stop();
}

void AudioSource::Pause() {
  voice().Pause();
}

void AudioSource::UnPause() {
  voice().Resume();
}

bool AudioSource::isPlaying() const {
  // Tests the member directly instead of calling voice(), so asking never creates a voice; a
  // source not yet used reports false.
  return voice_ && voice_.isPlaying();
}

float AudioSource::time() const {
  return voice_ ? float(voice_.time()) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
  SyncNow();
  voice().SetTime(seconds);
}

void AudioSource::OnEnable() {
  Live().push_back(this);
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  auto& live = Live();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  // A source that never got a voice has nothing to stop, and none is made for it here.
  if (voice_) voice_.Stop();
}

void RegisterAudioComponents(TypeRegistry& registry) {
  // Once only: registering again would free the description live components point at.
  if (!registry.Find(std::type_index(typeid(AudioSource))))
    registry.Register<AudioSource>("AudioSource");
  RegisterAudioLoaders();
}

}  // namespace sd
