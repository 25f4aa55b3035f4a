function survivors = selectsurvivors(objectives, directions, mu, options)
% SELECTSURVIVORS  The survivors of a reference-direction optimiser's selection step, in one call.
%
%   survivors = selectsurvivors(objectives, directions, mu)
%   survivors = selectsurvivors(objectives, directions, mu, options)
%
%   The environmental selection of NSGA-III and its kin: keeps mu of the N
%   candidates, whole non-dominated fronts first (frontrank), and fills the
%   places left from the last front direction by direction (conepick).
%
%   Inputs
%     objectives  M x N real double matrix: one candidate per column (parents
%                 and offspring merged), one objective per row, every
%                 objective minimised.
%     directions  M x H real double matrix: the reference directions, one per
%                 column, any number H (not tied to N), for example the
%                 simplex lattice of NSGA-III. A direction need not have unit
%                 length.
%     mu          the number of candidates to keep, a whole number from 1 to
%                 N.
%     options     optional struct with any of these fields:
%       maxAngle       the half-angle of the cones, in radians, from 0 to pi.
%                      Default: twice the largest angle between a direction
%                      and its nearest neighbour, at most pi (pi with one
%                      direction): every part of the simplex lies in some
%                      cone, most in several. Of the angles measured (half
%                      the smallest to four times the largest, in
%                      NSGA-III-style runs on DTLZ1 and DTLZ2), it gave the
%                      best mean final IGD with 5, 8 and 10 objectives; with
%                      3 the largest angle itself did a little better,
%                      within the spread of the seeds.
%       normalisation  'front' (the default): ideal is the smallest value of
%                      each objective, nadir its largest value on the first
%                      front (candidates with a NaN or an infinite value do
%                      not count).
%       ideal, nadir   M values each: fixed normalisation points, used in
%                      place of those that normalisation would give.
%
%   Output
%     survivors   mu x 1 double column of distinct column numbers of
%                 objectives, in increasing order: X(:, survivors) and
%                 objectives(:, survivors) are the next population.
%
%   How the survivors are chosen
%     1. [ranks, fronts] = frontrank(objectives, mu) ranks whole fronts until
%        at least mu candidates are ranked. Every front before the last one
%        ranked is kept whole; when the last one fits too, it is kept whole.
%     2. Objectives are normalised, (x - ideal) ./ (nadir - ideal), with ideal
%        and nadir as options says. Where nadir equals ideal (a first front
%        of one candidate), the largest value among the ranked fronts serves
%        as nadir, and where that equals ideal too, ideal + 1.
%     3. A direction is held when a candidate of the kept fronts lies in its
%        cone (conepick on the kept fronts).
%     4. The places left are filled from the last front, direction by
%        direction, the directions held least first: each takes the
%        candidate conepick picks in its cone (within one front, where no
%        candidate dominates another, the one nearest its line; see "help
%        conepick"), a candidate in several cones goes to the direction it
%        lies nearest in angle, and the direction counts as held once more. When more directions get a candidate than
%        places are left, those whose candidate lies nearest them in angle
%        come first. Directions whose cone is empty wait for the next
%        level; when no cone holds a candidate, the cones widen to twice
%        their angle (at least pi / 64, at most pi).
%     5. What remains, candidates in no cone even at pi (a NaN or an
%        infinite value, or at the ideal point), fills the last places in
%        column order.
%     No random numbers are used: the same inputs give the same survivors.
%     conepick needs one direction per candidate; selectsurvivors pads its
%     calls itself.
%
%   Errors (identifier: what)
%     selectsurvivors:nrhs                 not three or four inputs
%     selectsurvivors:objectivesClass      objectives not a real double matrix
%     selectsurvivors:directionsClass      directions not a real double matrix
%     selectsurvivors:directionsSize       directions has not M rows, or no column
%     selectsurvivors:muValue              mu not a finite whole number
%     selectsurvivors:muRange              mu below 1 or above N
%     selectsurvivors:optionsField         options not a struct, or a field it does not know
%     selectsurvivors:maxAngleValue        maxAngle not a number from 0 to pi
%     selectsurvivors:normalisationValue   normalisation not 'front'
%     selectsurvivors:idealSize, selectsurvivors:nadirSize   not M values
%
%   Example: an NSGA-III-style loop on DTLZ2 with three objectives
%     M = 3; n = 12; mu = 92;
%     [a, b] = meshgrid(0:12);                   % 91 lattice directions
%     on = a + b <= 12;
%     directions = [a(on)'; b(on)'; 12 - a(on)' - b(on)'] / 12;
%     dtlz2 = @(X) (1 + sum((X(3:end, :) - 0.5) .^ 2, 1)) .* ...
%         [cos(X(1, :) * pi / 2) .* cos(X(2, :) * pi / 2); ...
%          cos(X(1, :) * pi / 2) .* sin(X(2, :) * pi / 2); sin(X(1, :) * pi / 2)];
%     X = rand(n, mu);
%     F = dtlz2(X);
%     for generation = 1:100
%       % offspring: blend two random parents, then mutate a little
%       p = X(:, randi(mu, 1, mu));
%       q = X(:, randi(mu, 1, mu));
%       children = p + rand(n, mu) .* (q - p) + 0.02 * randn(n, mu) .* (rand(n, mu) < 1 / n);
%       children = min(max(children, 0), 1);
%       X = [X, children];
%       F = [F, dtlz2(children)];
%       survivors = selectsurvivors(F, directions, mu);
%       X = X(:, survivors);
%       F = F(:, survivors);
%     end
%   More in "demo selectsurvivors".
%
%   See also FRONTRANK, CONEPICK, FRONTMARK, CONEFRONT.

% The blocks below are self-tests and demos for Octave's "test
% selectsurvivors", "demo selectsurvivors" and "pkg test conefront".
if nargin < 3 || nargin > 4
  error('selectsurvivors:nrhs', ['three or four inputs required: ' ...
        'selectsurvivors(objectives, directions, mu) or selectsurvivors(objectives, directions, mu, options).']);
end
if nargin < 4
  options = struct();
end
[M, N] = checkInputs(objectives, directions, mu);
[maxAngle, normalisation, ideal, nadir] = readOptions(options, directions, M);

[ranks, fronts] = frontrank(objectives, mu);
ranks = double(ranks);
fronts = double(fronts);
keep = find(ranks < fronts);
last = find(ranks == fronts);
need = mu - numel(keep);
if need == numel(last)
  survivors = sort([keep; last]);
  return;
end

if isempty(ideal) || isempty(nadir)
  [frontIdeal, frontNadir] = frontPoints(objectives, ranks, fronts);
  if isempty(ideal)
    ideal = frontIdeal;
  end
  if isempty(nadir)
    nadir = frontNadir;
  end
end

% Directions held by the kept fronts, then the last front direction by
% direction, least held first.
H = size(directions, 2);
held = zeros(H, 1);
if ~isempty(keep)
  held(pickInCones(objectives, keep, directions, 1:H, ideal, nadir, maxAngle) > 0) = 1;
end
remaining = last;
chosen = zeros(0, 1);
level = min(held);
while need > 0 && ~isempty(remaining)
  active = find(held == level);
  picks = pickInCones(objectives, remaining, directions, active, ideal, nadir, maxAngle);
  got = picks > 0;
  if ~any(got)
    if level < max(held)
      level = level + 1;
    elseif maxAngle < pi
      maxAngle = min(max(2 * maxAngle, pi / 64), pi);   % no cone holds a candidate: widen them
      level = min(held);
    else
      break;
    end
    continue;
  end
  active = active(got);
  picks = picks(got);
  % A candidate picked by several directions goes to the one it lies
  % nearest in angle; if places run short, the nearest come first.
  [~, order] = sort(-cosines(objectives(:, picks), directions(:, active), ideal, nadir));
  active = active(order);
  picks = picks(order);
  [~, first] = unique(picks, 'first');
  first = sort(first);
  first = first(1:min(numel(first), need));
  chosen = [chosen; picks(first)]; %#ok<AGROW>
  held(active(first)) = held(active(first)) + 1;
  remaining = remaining(~ismember(remaining, picks(first)));
  need = need - numel(first);
end
% Candidates in no cone at all come last, in column order.
chosen = [chosen; remaining(1:need)];
survivors = sort([keep; chosen]);
end

function [M, N] = checkInputs(objectives, directions, mu)
if ~isa(objectives, 'double') || ~isreal(objectives) || issparse(objectives) || ndims(objectives) ~= 2
  error('selectsurvivors:objectivesClass', ['objectives must be a real double M x N matrix, one candidate ' ...
        'per column, not a %s %s array: convert it with double(full(objectives)), or pick a page of it.'], ...
        dimensionText(objectives), class(objectives));
end
[M, N] = size(objectives);
if ~isa(directions, 'double') || ~isreal(directions) || issparse(directions) || ndims(directions) ~= 2
  error('selectsurvivors:directionsClass', ['directions must be a real double M x H matrix, one direction ' ...
        'per column, not a %s %s array: convert it with double(full(directions)).'], ...
        dimensionText(directions), class(directions));
end
if size(directions, 1) ~= M || size(directions, 2) < 1
  error('selectsurvivors:directionsSize', ['directions must have one row per objective and one direction ' ...
        'per column: objectives has %d rows, directions is %d x %d. If the directions are rows, pass ' ...
        'directions''.'], M, size(directions, 1), size(directions, 2));
end
if ~(isnumeric(mu) || islogical(mu)) || ~isscalar(mu) || ~isreal(mu) || ~isfinite(mu) || mu ~= fix(mu)
  error('selectsurvivors:muValue', ['mu must be a finite whole number, the number of candidates to keep ' ...
        '(from 1 to %d): for example round(mu).'], N);
end
if mu < 1 || mu > N
  error('selectsurvivors:muRange', ['mu must lie from 1 to N, the number of candidates (columns of ' ...
        'objectives, %d here): %g given.'], N, double(mu));
end
end

function text = dimensionText(array)
text = sprintf('%dx', size(array));
text = text(1:end-1);
end

function [maxAngle, normalisation, ideal, nadir] = readOptions(options, directions, M)
if ~isstruct(options) || ~isscalar(options)
  error('selectsurvivors:optionsField', ['options must be a struct with fields among maxAngle, ' ...
        'normalisation, ideal and nadir, for example struct(''maxAngle'', 0.2).']);
end
known = {'maxAngle', 'normalisation', 'ideal', 'nadir'};
fields = fieldnames(options);
unknown = fields(~ismember(fields, known));
if ~isempty(unknown)
  error('selectsurvivors:optionsField', ['options has a field selectsurvivors does not know, %s: ' ...
        'the fields are maxAngle, normalisation, ideal and nadir.'], unknown{1});
end
if isfield(options, 'maxAngle')
  maxAngle = options.maxAngle;
  if ~isnumeric(maxAngle) || ~isscalar(maxAngle) || ~isreal(maxAngle) || ~(maxAngle >= 0 && maxAngle <= pi)
    error('selectsurvivors:maxAngleValue', ['options.maxAngle must be a number from 0 to pi: the ' ...
          'half-angle of the cones, in radians (degrees * pi / 180).']);
  end
  maxAngle = double(maxAngle);
else
  maxAngle = defaultAngle(directions);
end
normalisation = 'front';
if isfield(options, 'normalisation')
  normalisation = options.normalisation;
  if ~ischar(normalisation) || ~strcmp(normalisation, 'front')
    error('selectsurvivors:normalisationValue', 'options.normalisation must be ''front''.');
  end
end
ideal = pointOption(options, 'ideal', M);
nadir = pointOption(options, 'nadir', M);
end

function point = pointOption(options, name, M)
point = [];
if isfield(options, name)
  point = options.(name);
  if ~isa(point, 'double') || ~isreal(point) || numel(point) ~= M
    error(['selectsurvivors:' name 'Size'], ['options.%s must hold %d real double values, one per ' ...
          'objective (row of objectives).'], name, M);
  end
  point = full(point(:));
end
end

function maxAngle = defaultAngle(directions)
% Twice the largest angle between a direction and its nearest neighbour, at
% most pi; pi for a single direction. Chosen by bench/selectsurvivors_table
% (bench/selectsurvivors_results.md, 16 seeds): against the largest angle
% itself, the better mean IGD at M = 5, 8 and 10 on DTLZ1 and DTLZ2 (DTLZ2,
% M = 10: 0.079 against 0.100), a little worse at M = 3 (0.0214 against
% 0.0198), within the seeds' spread; four times the largest (4 seeds) did
% no better overall.
if size(directions, 2) < 2
  maxAngle = pi;
  return;
end
u = directions ./ sqrt(sum(directions .^ 2, 1));
c = u' * u;
c(logical(eye(size(c)))) = -Inf;              % not a direction with itself
nearest = min(max(max(c, [], 1), -1), 1);      % clamped, so that acos stays real
maxAngle = min(2 * max(acos(nearest)), pi);
end

function [ideal, nadir] = frontPoints(objectives, ranks, fronts)
% ideal: the smallest value of each objective; nadir: its largest on the
% first front, else among the ranked fronts, else ideal + 1. Only columns
% with finite values count.
finite = all(isfinite(objectives), 1)';
ranked = finite & ranks <= fronts;
first = finite & ranks == 1;
if ~any(ranked)
  ideal = zeros(size(objectives, 1), 1);
  nadir = ones(size(objectives, 1), 1);
  return;
end
ideal = min(objectives(:, ranked), [], 2);
nadir = ideal;
if any(first)
  nadir = max(objectives(:, first), [], 2);
end
flat = nadir <= ideal;
if any(flat)
  wider = max(objectives(:, ranked), [], 2);
  nadir(flat) = wider(flat);
  flat = nadir <= ideal;
  nadir(flat) = ideal(flat) + 1;
end
end

function picks = pickInCones(objectives, columns, directions, which, ideal, nadir, maxAngle)
% For each direction directions(:, which(i)), the column number of objectives
% that conepick picks among `columns`, or 0 for none. conepick reads one
% direction per candidate: directions are padded with zero columns (no
% pick), candidates with NaN columns (in no cone).
F = objectives(:, columns);
W = directions(:, which);
K = numel(columns);
D = numel(which);
if D > K
  F(:, end+1:D) = NaN;
elseif D < K
  W(:, end+1:K) = 0;
end
p = double(conepick(F, W, ideal, nadir, maxAngle));
p = p(1:D);
picks = zeros(D, 1);
picks(p > 0) = columns(p(p > 0));
end

function c = cosines(x, w, ideal, nadir)
% The cosine of the angle between each normalised column of x and the
% direction in the same column of w.
n = (x - ideal) ./ (nadir - ideal);
c = sum(n .* w, 1) ./ (sqrt(sum(n .^ 2, 1)) .* sqrt(sum(w .^ 2, 1)));
end

%!demo
%! ## Front 1 is candidates 1 to 3; 4, 5 and 6 form front 2. With cones of
%! ## 0.2 radians, candidate 2 holds direction (1, 1) alone, so the two
%! ## places left go to 5 and 6, near the lines of (1, 2) and (2, 1), not to
%! ## 4 on the line of (1, 1). (The default cones, 0.64 radians here, reach
%! ## past the neighbouring lines: candidate 2 would hold all three directions.)
%! objectives = [0 0.45 1 0.55 0.49 1; 1 0.45 0 0.55 1 0.49];
%! directions = [1 1 2; 2 1 1];
%! ranks = frontrank (objectives)'
%! survivors = selectsurvivors (objectives, directions, 5, struct ("maxAngle", 0.2))'
%!
%! ## The loop of "help selectsurvivors": NSGA-III-style on DTLZ2 with three
%! ## objectives, 92 candidates, 91 lattice directions, 50 generations. On
%! ## the Pareto front every candidate lies at distance 1 from the origin.
%! M = 3; n = 12; mu = 92;
%! [a, b] = meshgrid (0:12);
%! on = a + b <= 12;
%! directions = [a(on)'; b(on)'; 12 - a(on)' - b(on)'] / 12;
%! dtlz2 = @(X) (1 + sum ((X(3:end, :) - 0.5) .^ 2, 1)) .* ...
%!     [cos(X(1, :) * pi / 2) .* cos(X(2, :) * pi / 2); ...
%!      cos(X(1, :) * pi / 2) .* sin(X(2, :) * pi / 2); sin(X(1, :) * pi / 2)];
%! X = rand (n, mu);
%! F = dtlz2 (X);
%! for generation = 1:50
%!   p = X(:, randi (mu, 1, mu));
%!   q = X(:, randi (mu, 1, mu));
%!   children = p + rand (n, mu) .* (q - p) + 0.02 * randn (n, mu) .* (rand (n, mu) < 1 / n);
%!   children = min (max (children, 0), 1);
%!   X = [X, children];
%!   F = [F, dtlz2(children)];
%!   survivors = selectsurvivors (F, directions, mu);
%!   X = X(:, survivors);
%!   F = F(:, survivors);
%! end
%! distance_from_origin = quantile (sqrt (sum (F .^ 2, 1)), [0 0.5 1])

%!test
%! ## Fronts first; the places left go to directions the kept front leaves.
%! o = [0 0.45 1 0.55 0.5 1; 1 0.45 0 0.55 1 0.5];
%! assert (selectsurvivors (o, [1 1 2; 2 1 1], 5, struct ("maxAngle", 0.2)), [1; 2; 3; 5; 6]);
%! assert (selectsurvivors (o, [1 1 2; 2 1 1], 3), [1; 2; 3]);

%!test
%! ## Any H; mu at its limits; the same survivors on every call.
%! o = [mod((1:30) * 0.618034, 1); mod((1:30) * 0.414214, 1); mod((1:30) * 0.7071, 1)];
%! assert (selectsurvivors (o, eye (3), 30), (1:30)');
%! one = selectsurvivors (o, [eye(3), ones(3, 47)], 1);
%! assert (frontrank (o)(one), int32 (1));
%! assert (selectsurvivors (o, eye (3), 12), selectsurvivors (o, eye (3), 12));

%!error <three or four inputs> selectsurvivors ([1 2; 2 1], [1; 1])
%!error id=selectsurvivors:directionsSize selectsurvivors ([1 2; 2 1], [1 1 1], 1)
%!error id=selectsurvivors:muRange selectsurvivors ([1 2; 2 1], [1; 1], 3)
%!error id=selectsurvivors:muValue selectsurvivors ([1 2; 2 1], [1; 1], NaN)
