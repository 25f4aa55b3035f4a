function picks = conepick(varargin)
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
%     conepick:objectivesDimensions, conepick:directionsDimensions  an
%                      array of more than two dimensions: an M x N x K array
%                      is read as M x NK
%     conepick:maxAngleRange  maxAngle is NaN or negative (no column lies in
%                      any cone) or above pi (it accepts what pi accepts):
%                      the angle is in radians
%     conepick:nadirAtIdeal  nadir equals ideal in some objective: every
%                      direction gets -1
%     conepick:nadirBelowIdeal  nadir is below ideal in some objective: that
%                      axis runs the other way (ideal and nadir swapped?)
%
%   Example
%     objectives = [0.1 0.5 0.9; 0.9 0.5 0.1];   % 3 candidates, 2 objectives
%     directions = [0 1 1; 1 1 0];               % 3 reference directions
%     picks = conepick(objectives, directions, [0 0], [1 1], 0.2)
%     % picks = [1; 2; 3]: each direction picks the candidate on its line
%   More in "demo conepick" and conefront_demo.
%
%   Recipes
%     The candidates picked, each once: unique(picks(picks > 0)); the
%     directions with a pick: find(picks > 0).
%
%     H directions for N candidates: conepick reads one direction per
%     candidate, so pad the shorter side.
%       H < N: pad directions with zero columns, which get -1, and keep the
%              first H picks:
%                directions(:, end+1:N) = 0;
%                picks = conepick(objectives, directions, ideal, nadir, maxAngle);
%                picks = picks(1:H);
%       H > N: pad objectives with NaN columns, which lie in no cone, so
%              every pick is still a candidate from 1 to N:
%                objectives(:, end+1:H) = NaN;
%                picks = conepick(objectives, directions, ideal, nadir, maxAngle);
%
%     Choosing maxAngle from the angle between neighbouring directions
%     (computed before any padding; min(..., 1) keeps a rounded cosine
%     above 1 from giving a complex angle):
%       u = directions ./ sqrt(sum(directions .^ 2, 1));
%       c = u' * u;
%       c(logical(eye(size(c)))) = -1;             % not a direction with itself
%       neighbour = acos(min(max(c, [], 1), 1));   % each direction's nearest
%       maxAngle = min(2 * max(neighbour), pi);
%     Twice the largest angle between a direction and its nearest neighbour
%     puts every part of the simplex in some cone, most in several; it is
%     selectsurvivors' default: in NSGA-III-style runs on DTLZ1 and DTLZ2
%     (bench/selectsurvivors_results.md) it gave the best mean final IGD of
%     the angles tried, from half the smallest to four times the largest,
%     with 5 to 10 objectives; with 3 the largest angle itself did a little
%     better. Half the smallest angle gives cones that do not overlap, but
%     leaves most candidates in no cone: there it did worst.
%
%     The whole selection step of an NSGA-III-style optimiser (fronts,
%     padding, directions held, what to do with candidates in no cone) is
%     selectsurvivors(objectives, directions, mu).
%
%     A pick depends on the order of the columns, and it may be dominated
%     by another candidate in its cone: each candidate is compared with the
%     current pick only, and one that is smaller in some objectives and
%     equal in the others replaces the pick only when it lies nearer to the
%     line. To pick from the first front only, make the dominated columns
%     NaN, which lie in no cone:
%       candidates = objectives;
%       candidates(:, frontmark(objectives) < 0) = NaN;
%       picks = conepick(candidates, directions, ideal, nadir, maxAngle);
%
%     Candidates as rows (as most other tools keep them): pass the
%     transposes, conepick(objectives', directions', ideal, nadir, maxAngle).
%
%   See also SELECTSURVIVORS, FRONTMARK, FRONTRANK, CONEFRONT, CONEFRONT_DEMO.

% This file holds the help text: a call runs the compiled plug-in in the
% same folder (conepick.mex in Octave; conepick.mexa64, .mexw64, .mexmaci64
% or .mexmaca64 in MATLAB), which both hosts prefer to this file. The body
% runs only when this file comes first on the path, as when toolbox/ is
% added after the plug-ins' folder or nothing is built yet, and says how to
% fix that. The blocks below are self-tests and demos for Octave's "test
% conepick", "demo conepick" and "pkg test conefront".
error('conepick:notBuilt', ['No compiled conepick.%s comes before %s on the path. Build the plug-ins ' ...
      '(build_conefront in the top folder of the sources, or CMake) and add their folder with addpath ' ...
      'after any addpath of this one.'], mexext(), mfilename('fullpath'));
end

%!demo
%! ## Four candidates, three lattice directions padded with a zero column (one
%! ## direction per candidate): candidates 2 and 4 lie on the line of
%! ## direction 2, and 4, coming later and smaller in both objectives, is picked.
%! objectives = [0.1 0.5 0.9 0.4; 0.9 0.5 0.1 0.4];
%! directions = [0 0.5 1 0; 1 0.5 0 0];
%! picks = conepick (objectives, directions, min (objectives, [], 2), max (objectives, [], 2), 0.1)
%! picked = unique (picks(picks > 0))'
%!
%! ## The simplex lattice of NSGA-III for three objectives and four divisions
%! ## (15 directions), with maxAngle half the smallest angle between neighbours.
%! [w1, w2] = meshgrid (0:4);
%! keep = w1 + w2 <= 4;
%! directions = [w1(keep)'; w2(keep)'; 4 - w1(keep)' - w2(keep)'] / 4;
%! u = directions ./ sqrt (sum (directions .^ 2, 1));
%! c = u' * u;
%! c(logical (eye (size (c)))) = -1;
%! maxAngle = min (acos (min (max (c, [], 1), 1))) / 2
%! objectives = rand (3, 15);
%! picks = conepick (objectives, directions, min (objectives, [], 2), max (objectives, [], 2), maxAngle)'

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
%!warning id=conepick:idealShape p = conepick ([1; 1], [1; 1], [0 0 0], [1 1], 1);
