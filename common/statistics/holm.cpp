#include "common/statistics/holm.h"

#include <algorithm>
#include <numeric>

namespace korvo {

// Holm, "A simple sequentially rejective multiple test procedure", Scandinavian Journal of
// Statistics 6 (1979): the m-th smallest of M significances times M − m + 1, kept from
// falling below the one before it, and at most 1.
std::vector<Estimate> HolmAdjusted(std::span<const Estimate> significances) {
  std::vector<Estimate> adjusted(significances.begin(), significances.end());
  std::vector<std::size_t> order;
  order.reserve(significances.size());
  for (std::size_t test = 0; test < significances.size(); ++test) {
    if (significances[test].HasValue()) order.push_back(test);
  }
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return significances[a].Value() < significances[b].Value();
  });
  const std::size_t family = order.size();
  real largest = 0;
  for (std::size_t rank = 0; rank < family; ++rank) {
    const real scaled = std::min(static_cast<real>(family - rank) * significances[order[rank]].Value(), 1.0);
    largest = std::max(largest, scaled);
    adjusted[order[rank]] = largest;
  }
  return adjusted;
}

}  // namespace korvo
