// The meters' conversion of a level to decibels.
#include "LinToDB.h"

#include <cmath>

float LinToDB(float x) { return x > 0.0f ? 20.0f * std::log10(x) : -99.0f; }
