/*
 * Keeps an audio output's mute state and a stored setting in step, with or without an output.
 */
#include "services/muted_output.h"

#include "platform/log.h"
#include "platform/settings.h"

bool MutedOutput::Mute() const { return m_AudioSource && m_AudioSource->mute(); }

void MutedOutput::Mute(bool value) {
  if (m_AudioSource) {
    m_AudioSource->SetMute(value);
    // Read back so that the setting records the state the output really took.
    value = m_AudioSource->mute();
  }
  eng::Settings::SetString(muteSetting_, value ? "mute" : "no");  // saved at once
}

void MutedOutput::Stop() {
  if (m_AudioSource) m_AudioSource->Stop();
}

void MutedOutput::FindOutput(const std::string& withoutIt) {
  m_AudioSource = GetComponent<eng::AudioSource>();
  if (!m_AudioSource) eng::Log::Warning(withoutIt);
}

// A stored value other than "mute" unmutes; call FindOutput first so there is an output to apply
// it to.
void MutedOutput::RestoreMute() { Mute(eng::Settings::GetString(muteSetting_) == "mute"); }
