#pragma once

#include <string>

namespace cloud {

// A number written the way script engines print it (Number.prototype.toString): the shortest
// digits that read back as the same double, in plain notation from 1e-6 up to below 1e21 and
// in exponent notation outside (1000, 1.5, 1e+21, 1e-7); "NaN", "Infinity", "-Infinity".
std::string scriptNumber(double x);

} // namespace cloud
