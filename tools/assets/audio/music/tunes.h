#pragma once
// The game's nine tunes, each a seamless loop of about a minute and a half.
#include "synth/buffer.h"

namespace music {

synth::Stereo SearchingForM();   // title: drifting ambient, searching pings
synth::Stereo CallToAncestors(); // tribal drums, chant and flute
synth::Stereo Freespace();       // wide pads and echoing arpeggios
synth::Stereo FusionDrive();     // driving techno with an acid line
synth::Stereo EighthDay();       // uplifting trance
synth::Stereo RippleWire();      // electro with rippling FM arpeggios
synth::Stereo LifeInATube();     // dub techno, chords echoing down a tube
synth::Stereo Trailblazer();     // fast synthwave with a heroic lead
synth::Stereo BassCulture();     // drum and bass

}  // namespace music
