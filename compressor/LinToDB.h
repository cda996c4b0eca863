// The meters' conversion of a level to decibels.
#pragma once

// 20 x log10(x) for x above 0; -99 for zero, negative values and values that are not numbers.
float LinToDB(float x);
