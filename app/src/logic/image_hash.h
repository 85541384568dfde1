#pragma once
// Perceptual image fingerprints. Pure functions: no state, any thread.

// The largest Hamming distance that still counts as similar for a similarity
// percent: floor((100 - p) * 63 / 100) with p clamped to 0..100.
int hammingForSimilarityPercent(int percent);
