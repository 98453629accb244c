#pragma once
// Level measurement and control for finished sounds.
#include <cmath>

#include "buffer.h"

namespace synth {

float Peak(const Mono& buf);
float Rms(const Mono& buf);
float Rms(const Stereo& buf);
// Highest RMS over any 100 ms window: how loud a short sound feels.
float LoudestRms(const Mono& buf);

inline float FromDb(float db) { return std::pow(10.0f, db / 20.0f); }

void Scale(Mono& buf, float gain);
void Scale(Stereo& buf, float gain);

// Scales so that the loudest 100 ms reach `rms_db`; peaks above `peak_db`
// are rounded off by up to 6 dB, beyond that the whole sound is turned down.
void Normalise(Mono& buf, float rms_db, float peak_db);

// Memoryless soft knee above `knee_db` that never exceeds `ceiling_db`.
// Without memory it treats the loop seam like any other sample.
void SoftLimit(Mono& buf, float knee_db, float ceiling_db);
void SoftLimit(Stereo& buf, float knee_db, float ceiling_db);

// Short fades against clicks at the start and end of a one-shot sound.
void FadeEdges(Mono& buf, float in_seconds, float out_seconds);

}  // namespace synth
