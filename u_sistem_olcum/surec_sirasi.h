// The order of "the busiest processes" shared by the status document and
// /metrics: processor share first, then the larger working set.
#pragma once

#include <vector>

#include "anlik.h"

// Pointers into ASurecler, busiest first; ASurecler itself is not reordered.
std::vector<const TSurecAnlik*> SiraliSurecler(const std::vector<TSurecAnlik>& ASurecler);
