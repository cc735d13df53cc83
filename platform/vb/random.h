#pragma once
// VB's Rnd and Randomize: the run time's 24-bit generator, so a seed gives VB's sequence. Randomize
// without a number seeds from the clock behind Now, which tests fix.
namespace vb {

// The next number of the sequence, at least 0 and below 1.
float Rnd();
// Mixes the number into the seed, as VB's Randomize does.
void Randomize(double number);
// Randomize Timer: the seconds since midnight of Now.
void Randomize();
// Back to the sequence VB starts with.
void ResetRandom();

}  // namespace vb
