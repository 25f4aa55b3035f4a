// Input checks shared by the gateways. A refusal raises a host error whose
// identifier names the function and the argument and whose message says what
// was expected, what was given and how to convert it; it returns false, so
// that a gateway can return at once should the host's error call ever
// return. A warning flags a shape that is almost certainly a mistake; the
// call goes on with its result unchanged, and the warning's identifier lets
// the user turn it off (warning('off', id)).
#ifndef CONEFRONT_MEX_INPUTS_H
#define CONEFRONT_MEX_INPUTS_H

#include <cstdint>

#include "mex.h"

// `objectives` of every plug-in: a full real double array with fewer than
// 2^31 rows and columns; warns ("<function>:objectivesDimensions") when it
// has more than two dimensions (an M x N x K array is read as M x NK), and
// ("<function>:objectivesTransposed") when the shape looks like candidates
// given as rows (see looksTransposed).
bool checkObjectives(const char* function, const mxArray* objectives);

// The transposed-objectives rule: at least 50 rows and at least five times
// as many rows as columns (and one column or more). No problem has 50
// objectives with a fifth as many candidates; a population of 50 or more as
// rows with 10 objectives or fewer meets it.
bool looksTransposed(std::uint64_t rows, std::uint64_t columns);

// `directions` of conepick: a full real double array of at least M·N values,
// read as an M x N matrix. Warns when it has more than two dimensions
// ("<function>:directionsDimensions"), and when it is a matrix whose row
// count is not M ("<function>:directionsShape"), or else when it holds
// values past the first M·N ("<function>:directionsExtra"). A vector of M·N
// values gives no warning.
bool checkDirections(const char* function, const mxArray* directions, std::uint64_t M, std::uint64_t N);

// `ideal` or `nadir` of conepick: a full real double array of at least M
// values. Warns ("<function>:<name>Shape") when it is not a vector or holds
// more than M values. `suggestion` is the expression a refusal or warning
// offers for one value per objective, such as "min(objectives, [], 2)".
bool checkPoint(const char* function, const char* name, const mxArray* point, std::uint64_t M, const char* suggestion);

// `maxAngle` of conepick: a real numeric or logical array of exactly one
// element.
bool checkMaxAngle(const char* function, const mxArray* maxAngle);

// The values of conepick's `ideal`, `nadir` and `maxAngle` that are almost
// certainly mistakes, since they give -1 for every direction or a cone wider
// than any angle: warns ("<function>:maxAngleRange") for a maxAngle that is
// NaN, negative or above pi, ("<function>:nadirAtIdeal") where nadir equals
// ideal in some objective, ("<function>:nadirBelowIdeal") where it lies below
// ideal in some objective. Called after every refusal, on inputs that passed
// checkPoint and checkMaxAngle.
void warnOfConeValues(const char* function, const mxArray* ideal, const mxArray* nadir, const mxArray* maxAngle,
                      std::uint64_t M);

// `count` of frontrank: a real numeric or logical scalar that is not NaN,
// read into `count`.
bool checkCount(const char* function, const mxArray* input, double& count);

#endif
