% CONEPICK  For each reference direction, the candidate it selects inside a cone.
%
%   picks = conepick(objectives, directions, ideal, nadir, maxAngle)
%
%   Inputs
%     objectives  M x N real double matrix: one candidate solution per column,
%                 one objective per row. Objectives are minimised: smaller
%                 values are better.
%     directions  real double array holding at least M*N values, read as an
%                 M x N matrix: reference direction i is column i. There are
%                 as many directions as candidates (N); columns past N are
%                 ignored. A direction need not have unit length and its
%                 components may have any sign.
%     ideal       real double vector of at least M values, row or column: the
%                 point that normalisation maps to 0 (values past M ignored).
%     nadir       real double vector of at least M values: the point that
%                 normalisation maps to 1.
%     maxAngle    real scalar (any numeric class, or logical): the half-angle
%                 of the cone around each direction, in radians.
%
%   Output
%     picks       N x 1 int32 column. picks(i) is the number (counted from 1)
%                 of the column of objectives selected for direction i, or -1
%                 when no column lies inside the cone of direction i. One
%                 column may be the pick of several directions.
%
%   How a pick is found
%     Each column x is normalised objective by objective,
%     n = (x - ideal) ./ (nadir - ideal). Where nadir is below ideal that axis
%     runs the other way. Column x lies inside the cone of direction b when
%     acos(dot(b, n) / (norm(n) * norm(b))) <= maxAngle.
%     For each direction the columns are scanned in order, 1 to N:
%       - the first column inside the cone becomes the pick;
%       - a later column inside the cone replaces the pick when it is smaller
%         in every objective;
%       - when it is smaller in some objectives but not in all (equal values
%         count as not smaller), it replaces the pick only when it lies
%         strictly nearer to the direction's line in normalised space;
%       - otherwise the pick stays. Ties keep the earlier column, so the
%         result depends on the order of the columns.
%     Smaller in every objective is judged on the raw values of objectives,
%     the angle and the distance on the normalised ones.
%
%     A column holding a NaN or an infinite value, or lying at the ideal
%     point, is inside no cone. A zero direction gets -1. ideal equal to
%     nadir in any objective, a NaN in ideal or nadir, a NaN or negative
%     maxAngle, or objectives with no rows give -1 for every direction.
%     The cosine is not clamped: when rounding puts it above 1 (a column on
%     the direction's line, within rounding), the angle is NaN and the column
%     is outside even for maxAngle = pi. The distance is not clamped either:
%     when rounding makes it NaN (a column within rounding of the line), on
%     either side of the comparison, the pick stays. Results are identical
%     bit for bit on every platform and compiler.
%
%   Errors (identifier: message; Octave puts "conepick: " before the message)
%     conepick:nrhs   "Five inputs required."  for any other number of inputs
%     conepick:nlhs   "One output argument"  when the result is not assigned
%                     or used, or two or more outputs are asked for
%     conepick:objectivesClass, conepick:directionsClass, conepick:idealClass,
%     conepick:nadirClass      the input is not a full real double array
%                              (sparse, complex, single, integer, logical,
%                              char, cell, ...)
%     conepick:maxAngleClass   maxAngle is complex or not numeric or logical
%     conepick:objectivesSize  objectives has 2^31 or more rows or columns
%     conepick:directionsSize  directions holds fewer than M*N values
%     conepick:idealSize, conepick:nadirSize   fewer than M values
%     conepick:maxAngleSize    maxAngle is not a single value
%   An input count is tested before the output count, and both before any
%   input. A refused call changes nothing; the session goes on.
%
%   Warnings, for shapes that are almost certainly mistakes. A warning never
%   changes the result; warning('off', identifier) turns one off.
%     conepick:objectivesTransposed  objectives has 50 rows or more and at
%                      least five times as many rows as columns: candidates
%                      given as rows, most likely (no problem has 50
%                      objectives or more with a fifth as many candidates)
%     conepick:directionsShape  directions is a matrix whose row count is not
%                      M (a flat vector of M*N values gives no warning)
%     conepick:directionsExtra  directions holds more than M*N values: those
%                      past direction N are ignored
%     conepick:idealShape, conepick:nadirShape  not a vector, or more than M
%                      values (min(objectives) gives one value per candidate,
%                      min(objectives, [], 2) one per objective)
%
%   Example
%     objectives = [0.1 0.5 0.9; 0.9 0.5 0.1];   % 3 candidates, 2 objectives
%     directions = [0 1 1; 1 1 0];               % 3 reference directions
%     picks = conepick(objectives, directions, [0 0], [1 1], 0.2)
%     % picks = [1; 2; 3]: each direction picks the candidate on its line
%
%   See also FRONTMARK.

% This file holds only the help text: a call runs the compiled plug-in in
% the same folder (conepick.mex in Octave; conepick.mexa64, .mexw64,
% .mexmaci64 or .mexmaca64 in MATLAB). The blocks below are self-tests for
% Octave's "test conepick" and "pkg test conefront".

%!test
%! objectives = [0.1 0.5 0.9; 0.9 0.5 0.1];
%! picks = conepick (objectives, [0 1 1; 1 1 0], [0 0], [1 1], 0.2);
%! assert (picks, int32 ([1; 2; 3]));

%!test
%! ## The compiled plug-in, not this help file, answers a call.
%! [~, ~, ext] = fileparts (which ("conepick"));
%! assert (ext, ["." mexext()]);

%!test
%! ## -1 for a zero direction; the first column (the ideal point) is in no cone.
%! picks = conepick ([0 0.5; 0 0.5], [0 1; 0 1], [0 0], [1 1], 3.2);
%! assert (picks, int32 ([-1; 2]));

%!test
%! ## Normalisation: (2, 3) maps to (0.5, 0.5), on the line of (1, 1).
%! assert (conepick ([2; 3], [1; 1], [1 2], [3 4], 0.01), int32 (1));
%! assert (conepick ([2; 3], [1; 1], [0 0], [1 1], 0.01), int32 (-1));

%!error <Five inputs required> p = conepick (1, 2, 3, 4);
%!error <One output argument> conepick ([1; 1], [1; 1], [0 0], [1 1], 1);
%!error id=conepick:objectivesClass p = conepick (single ([1; 1]), [1; 1], [0 0], [1 1], 1);
%!error id=conepick:directionsSize p = conepick ([1 2; 1 2], [1; 1], [0 0], [1 1], 1);
