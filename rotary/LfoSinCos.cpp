// The LFO's sine and cosine for a run of frames, in the baseline instruction set.
#include "LfoSinCos.h"

#include "LfoSinCosKernel.h"

namespace rotary {

void LfoSinCos(const float (&phase)[kLfoRun], double (&sine)[kLfoRun], double (&cosine)[kLfoRun]) {
  LfoSinCosKernel(phase, sine, cosine, kLfoRun);
}

}  // namespace rotary
