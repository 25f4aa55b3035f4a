function [ranks, fronts] = frontrank(varargin)
% FRONTRANK  The number of the non-dominated front of every candidate.
%
%   ranks = frontrank(objectives)
%   ranks = frontrank(objectives, count)
%   [ranks, fronts] = frontrank(...)
%
%   Inputs
%     objectives  M x N real double matrix: one candidate solution per column,
%                 one objective per row. Objectives are minimised: smaller
%                 values are better. Read exactly as frontmark reads it.
%     count       optional real scalar (any numeric class, or logical): stop
%                 early. Whole fronts are ranked in order, and ranking stops
%                 after the first front that brings the number of ranked
%                 candidates to at least count. count >= N or Inf ranks every
%                 candidate (the default); count <= 0 ranks none.
%
%   Outputs
%     ranks       N x 1 int32 column. ranks(j) is the number of the front that
%                 holds candidate j: front 1 is the set of candidates that no
%                 other candidate dominates (exactly those that frontmark
%                 keeps), front k + 1 the set of candidates that no candidate
%                 outside fronts 1 to k dominates. Candidates that an early
%                 stop leaves unranked get intmax('int32'), so that
%                 ranks <= k selects fronts 1 to k and sorting by rank puts
%                 them last.
%     fronts      1 x 1 int32: the number of the last front ranked (0 when
%                 N = 0 or count <= 0).
%
%   Dominance is frontmark's (see "help frontmark"): values are compared
%   exactly, with no tolerance; +0 equals -0 and the infinities are ordinary
%   values; equal columns share a front; a column holding a NaN is never
%   dominated and dominates nothing, so it is in front 1. With no rows
%   (M = 0) every column is in front 1. Only comparisons decide, so results
%   are identical on every platform.
%
%   Errors (identifier: message; Octave puts "frontrank: " before the message)
%     frontrank:nrhs   "one or two inputs required."
%     frontrank:nlhs   "One or two output arguments"  for three or more
%     frontrank:objectivesClass, frontrank:objectivesSize  as for frontmark
%     frontrank:countClass   count is not a real numeric or logical value
%     frontrank:countSize    count is not a scalar
%     frontrank:countValue   count is NaN
%   A call used as a statement gives ranks as ans. A refused call changes
%   nothing; the session goes on.
%
%   Example: the fronts that fill mu places, of 2*mu candidates
%     mu = 40;
%     objectives = rand(3, 2 * mu);          % parents and offspring merged
%     [ranks, fronts] = frontrank(objectives, mu);
%     keep = find(ranks < fronts);           % every earlier front fits whole
%     last = find(ranks == fronts);          % the rest comes from the last one
%   The whole selection step of NSGA-III and its kin, these fronts and then
%   the last front filled direction by direction with conepick, is one call
%   of selectsurvivors:
%     directions = eye(3) + 1;               % any number of directions
%     survivors = selectsurvivors(objectives, directions, mu);
%
%   More in "demo frontrank".
%
%   Warnings, for shapes that are almost certainly mistakes (as frontmark):
%     frontrank:objectivesTransposed  candidates given as rows, most likely
%     frontrank:objectivesDimensions  an array of more than two dimensions,
%                      read as M x (the product of the others)
%
%   See also SELECTSURVIVORS, FRONTMARK, CONEPICK, CONEFRONT.

% This file holds the help text: a call runs the compiled plug-in in the
% same folder (frontrank.mex in Octave; frontrank.mexa64, .mexw64,
% .mexmaci64 or .mexmaca64 in MATLAB), which both hosts prefer to this
% file. The body runs only when this file comes first on the path, as when
% toolbox/ is added after the plug-ins' folder or nothing is built yet, and
% says how to fix that. The blocks below are self-tests and demos for
% Octave's "test frontrank", "demo frontrank" and "pkg test conefront".
error('frontrank:notBuilt', ['No compiled frontrank.%s comes before %s on the path. Build the plug-ins ' ...
      '(build_conefront in the top folder of the sources, or CMake) and add their folder with addpath ' ...
      'after any addpath of this one.'], mexext(), mfilename('fullpath'));
end

%!demo
%! ## Every front, then an early stop once four candidates are ranked.
%! objectives = [1 2 3 4 2 3 4; 4 3 2 1 4 3 4];
%! ranks = frontrank (objectives)'
%! [ranks, fronts] = frontrank (objectives, 4);
%! ranks', fronts
%! ## The candidates of the fronts ranked, best front first.
%! [~, order] = sort (ranks);
%! order(ranks(order) <= fronts)'

%!test
%! assert (frontrank ([0 1 3 2; 3 1 0 2]), int32 ([1; 1; 1; 2]));

%!test
%! ## The compiled plug-in, not this help file, answers a call.
%! [~, ~, ext] = fileparts (which ("frontrank"));
%! assert (ext, ["." mexext()]);

%!test
%! ## A chain, an early stop, a NaN column in front 1.
%! [r, f] = frontrank ([2 1 0 NaN; 2 1 0 0], 3);
%! assert (r, int32 ([intmax("int32"); 2; 1; 1]));
%! assert (f, int32 (2));

%!error <one or two inputs required> r = frontrank ();
%!error <One or two output arguments> [a, b, c] = frontrank ([1 2]);
%!error id=frontrank:countValue r = frontrank ([1 2], NaN);
