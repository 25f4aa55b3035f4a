function front = frontmark(varargin)
% FRONTMARK  Marks the candidates that no other candidate dominates: the first front.
%
%   front = frontmark(objectives)
%
%   Input
%     objectives  M x N real double matrix: one candidate solution per column,
%                 one objective per row. Objectives are minimised: smaller
%                 values are better.
%
%   Output
%     front       N x 1 int32 column. front(j) is j (the column's own number,
%                 counted from 1) when no other column dominates column j,
%                 and -1 when some other column does. The columns that keep
%                 their numbers, front(front ~= -1), form the first
%                 non-dominated front.
%
%   Dominance
%     Column a dominates column b when a is no larger than b in every
%     objective and smaller in at least one. Values are compared exactly, with
%     no tolerance: +0 equals -0, and the infinities compare as ordinary
%     values. Equal columns do not dominate each other, so both keep their
%     numbers. A column holding a NaN in any objective is never dominated and
%     dominates no other column: it always keeps its number. With no rows
%     (M = 0) every column keeps its number. A dominated column still counts
%     as a dominator of the others, so the front does not depend on the order
%     of the columns. Results are identical bit for bit on every platform.
%
%   Errors (identifier: message; Octave puts "frontmark: " before the message)
%     frontmark:nrhs   "one input required."  for any other number of inputs
%     frontmark:nlhs   "One output argument"  when the result is not assigned
%                      or used, or two or more outputs are asked for
%     frontmark:objectivesClass  objectives is not a full real double array
%                                (sparse, complex, single, integer, logical,
%                                char, cell, struct, ...)
%     frontmark:objectivesSize   objectives has 2^31 or more rows or columns
%   The input count is tested before the output count, and both before the
%   input. A refused call changes nothing; the session goes on.
%
%   Warnings, for shapes that are almost certainly mistakes. A warning never
%   changes the result; warning('off', identifier) turns one off.
%     frontmark:objectivesTransposed  objectives has 50 rows or more and at
%                      least five times as many rows as columns: candidates
%                      given as rows, most likely (no problem has 50
%                      objectives or more with a fifth as many candidates)
%     frontmark:objectivesDimensions  objectives has more than two
%                      dimensions: an M x N x K array is read as M x NK
%
%   Example
%     objectives = [0 1 3 2; 3 1 0 2];     % 4 candidates, 2 objectives
%     front = frontmark(objectives)        % front = [1; 2; 3; -1]
%     % candidate 4, (2, 2), is dominated by candidate 2, (1, 1)
%     firstFront = objectives(:, front > 0)
%   More in "demo frontmark" and conefront_demo.
%
%   Recipes
%     The first front: objectives(:, front > 0); its column numbers:
%     find(front > 0); the dominated candidates: find(front < 0).
%
%     Further fronts: frontrank gives every candidate the number of its
%     front in one call, and can stop once enough candidates are ranked
%     (help frontrank).
%
%     Failed evaluations: a column holding a NaN is never dominated, so it
%     stays on the first front. Mark a failed candidate with Inf in every
%     objective instead: every candidate with a finite value and no NaN
%     dominates it.
%       objectives(:, failed) = Inf;
%
%     Candidates as rows (as most other tools keep them): frontmark(F').
%
%   See also FRONTRANK, CONEPICK, CONEFRONT, CONEFRONT_DEMO.

% This file holds the help text: a call runs the compiled plug-in in the
% same folder (frontmark.mex in Octave; frontmark.mexa64, .mexw64,
% .mexmaci64 or .mexmaca64 in MATLAB), which both hosts prefer to this
% file. The body runs only when this file comes first on the path, as when
% toolbox/ is added after the plug-ins' folder or nothing is built yet, and
% says how to fix that. The blocks below are self-tests and demos for
% Octave's "test frontmark", "demo frontmark" and "pkg test conefront".
error('frontmark:notBuilt', ['No compiled frontmark.%s comes before %s on the path. Build the plug-ins ' ...
      '(build_conefront in the top folder of the sources, or CMake) and add their folder with addpath ' ...
      'after any addpath of this one.'], mexext(), mfilename('fullpath'));
end

%!demo
%! ## The first front.
%! objectives = [1 2 3 4 2 3; 4 3 2 1 4 3];
%! front = frontmark (objectives)'
%! firstFront = find (front > 0)
%!
%! ## A failed evaluation: as NaN it keeps its number, as Inf it is dominated.
%! objectives = [1 NaN 2; 2 NaN 1];
%! withNaN = frontmark (objectives)'
%! objectives(:, 2) = Inf;
%! withInf = frontmark (objectives)'

%!test
%! assert (frontmark ([0 1 3 2; 3 1 0 2]), int32 ([1; 2; 3; -1]));

%!test
%! ## The compiled plug-in, not this help file, answers a call.
%! [~, ~, ext] = fileparts (which ("frontmark"));
%! assert (ext, ["." mexext()]);

%!test
%! ## A NaN column keeps its number; a dominator need not be on the front.
%! assert (frontmark ([NaN 1 2; NaN 1 2]), int32 ([1; 2; -1]));
%! assert (frontmark ([2 1 0; 2 1 0]), int32 ([-1; -1; 3]));

%!test
%! ## Equal columns, signed zeros, no tolerance.
%! assert (frontmark ([1 1; 2 2]), int32 ([1; 2]));
%! assert (frontmark ([-0 0; 1 1]), int32 ([1; 2]));
%! assert (frontmark ([1, 1 + eps]), int32 ([1; -1]));

%!error <one input required> p = frontmark ();
%!error <One output argument> frontmark ([1 2]);
%!error id=frontmark:objectivesClass p = frontmark (int32 ([1 2]));
%!warning id=frontmark:objectivesTransposed p = frontmark (ones (60, 2));
