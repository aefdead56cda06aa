#pragma once
// Holm's step-down adjustment of a family of significances.

#include <span>
#include <vector>

#include "common/statistics/estimate.h"

namespace korvo {

// Each significance adjusted for the family of those that have a value, in the same order;
// one without a value stays without it and does not count in the family.
std::vector<Estimate> HolmAdjusted(std::span<const Estimate> significances);

}  // namespace korvo
