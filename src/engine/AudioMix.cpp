/*
 * Looks up the sound switches on the current runtime at each call.
 */
#include "engine/AudioMix.h"

#include "engine/Runtime.h"

namespace corvanta {

AudioMix& AudioMix::Current() { return Runtime::Current().State<AudioMix>(); }

}  // namespace corvanta
