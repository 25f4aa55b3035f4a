function conefront_demo(png)
% CONEFRONT_DEMO  The selection step of a reference-direction optimiser, done by conepick, frontmark and frontrank.
%
%   conefront_demo
%   conefront_demo(png)
%
%   Two objectives: twelve candidates, the first front that frontmark marks,
%   twelve reference directions and the candidate that conepick picks in the
%   cone around each, printed as a table and drawn in normalised objective
%   space (where the angles are as conepick sees them). Then the same table
%   for three objectives, with the 15 simplex-lattice directions of NSGA-III.
%   Last, every front of a population of 60 (frontrank), and how an
%   NSGA-II-style survival of 30 fills the places front by front, drawn as a
%   second picture with the fronts coloured by rank.
%
%   png, a file name, saves the first picture there and the second in the
%   same folder with "_fronts" added to the name (demo.png, demo_fronts.png),
%   without showing them; without it the figures are shown when there is a
%   display. The demo runs in a workspace of its own: the caller's variables
%   stay as they are.
%
%   See also CONEPICK, FRONTMARK, FRONTRANK, CONEFRONT.

% A population of candidate solutions is a matrix of objective values: one
% candidate per column, one objective per row, every objective minimised.
% frontmark marks the first non-dominated front. conepick gives every
% reference direction the candidate it selects inside a cone around it, in
% objective space normalised so that the ideal point maps to 0 and the nadir
% point to 1. conepick reads one direction per candidate, so the population
% and the set of directions have the same size, as in those optimisers.
if nargin < 1
  png = '';
end

%% Two objectives
% Twelve candidates of a ZDT1-like problem in mid-run: objective 2 is
% 1 - sqrt(f1) plus a gap g >= 0 that is 0 on the Pareto front. The values
% come from fixed sequences, so every run draws the same population.
N = 12;
j = 1:N;
f1 = mod(j * 0.618034, 1) * 0.96 + 0.02;
gap = 0.35 * mod(j * 0.414214, 1) .* (mod(j, 3) ~= 0);
objectives = [f1; 1 - sqrt(f1) + gap];

% The first front, then the normalisation that reference-direction
% optimisers use: the ideal point is the best value of each objective, the
% nadir point the worst value among the front.
front = frontmark(objectives);
onFront = front ~= -1;
ideal = min(objectives, [], 2);
nadir = max(objectives(:, onFront), [], 2);

% N directions spread evenly over the quarter circle, from the f1 axis to
% the f2 axis, and cones whose half-angle is 0.4 of the angle between
% neighbours: a candidate lies in one cone at most, or in the gap between two.
angles = linspace(0, pi / 2, N);
directions = [cos(angles); sin(angles)];
maxAngle = 0.4 * (pi / 2) / (N - 1);

picks = conepick(objectives, directions, ideal, nadir, maxAngle);

fprintf('Two objectives: %d candidates, %d on the first front (frontmark):%s\n', N, ...
        sum(onFront), sprintf(' %d', find(onFront)));
fprintf('ideal (%.3f, %.3f), nadir (%.3f, %.3f), cone half-angle %.2f degrees\n\n', ...
        ideal, nadir, maxAngle * 180 / pi);
% For the table only: which candidates lie in each cone, by the angle test
% that conepick makes (see "help conepick").
normalised = (objectives - ideal) ./ (nadir - ideal);
inCone = acos((directions' * normalised) ./ (sqrt(sum(directions .^ 2))' * sqrt(sum(normalised .^ 2)))) <= maxAngle;

fprintf('  direction  angle  in cone   pick     f1      f2   on front\n');
yesNo = {'no', 'yes'};
for i = 1:N
  members = sprintf('%d ', find(inCone(i, :)));
  if picks(i) == -1
    fprintf('  %9d  %5.1f  %-7s     -1   (no candidate in the cone)\n', i, angles(i) * 180 / pi, members);
  else
    k = picks(i);
    fprintf('  %9d  %5.1f  %-7s   %4d   %.3f   %.3f   %s\n', i, angles(i) * 180 / pi, members, k, ...
            objectives(:, k), yesNo{onFront(k) + 1});
  end
end

%% The picture, in normalised objective space (where the angles are true)
inOctave = exist('OCTAVE_VERSION', 'builtin') ~= 0;
canShow = ~inOctave || ~isempty(getenv('DISPLAY')) || ispc() || ismac();
if ~isempty(png) || canShow
  if inOctave && ~any(strcmp(available_graphics_toolkits(), 'qt'))
    % octave-cli, or no display: gnuplot draws the picture without a window.
    warningState = warning('off', 'Octave:gnuplot-graphics');
    graphics_toolkit('gnuplot');
    warning(warningState);
  end
  openFigure(png, 600);
  hold on;
  reach = 1.45;
  arc = linspace(-maxAngle, maxAngle, 8);
  for i = 1:N
    a = angles(i) + arc;
    patch([0, reach * cos(a), 0], [0, reach * sin(a), 0], [0.85 0.90 1.0], 'EdgeColor', 'none');
  end
  for i = 1:N
    plot([0, reach * cos(angles(i))], [0, reach * sin(angles(i))], '-', 'Color', [0.45 0.55 0.8]);
    text(1.04 * reach * cos(angles(i)), 1.04 * reach * sin(angles(i)), sprintf('%d', i), ...
         'Color', [0.3 0.4 0.7], 'HorizontalAlignment', 'center', 'FontSize', 9);
  end
  [~, order] = sort(normalised(1, onFront));
  frontPoints = normalised(:, onFront);
  frontPoints = frontPoints(:, order);
  hFront = plot(frontPoints(1, :), frontPoints(2, :), '-o', 'Color', [0.1 0.45 0.1], ...
                'MarkerFaceColor', [0.2 0.7 0.2], 'MarkerSize', 7, 'LineWidth', 1.5);
  hBehind = plot(normalised(1, ~onFront), normalised(2, ~onFront), 'o', 'Color', [0.4 0.4 0.4], ...
                 'MarkerFaceColor', [0.75 0.75 0.75], 'MarkerSize', 7);
  chosen = unique(picks(picks ~= -1));
  hPicks = plot(normalised(1, chosen), normalised(2, chosen), 'o', 'Color', [0.85 0.1 0.1], ...
                'MarkerSize', 15, 'LineWidth', 2);
  for k = 1:N
    text(normalised(1, k) + 0.03, normalised(2, k) - 0.035, sprintf('%d', k), 'FontSize', 8, ...
         'Color', [0.2 0.2 0.2]);
  end
  hold off;
  axis equal;
  axis([-0.05 1.6 -0.05 1.6]);
  box on;
  xlabel('f_1 normalised: (f_1 - ideal_1) / (nadir_1 - ideal_1)');
  ylabel('f_2 normalised');
  title(sprintf('%d candidates, %d reference directions, cone half-angle %.2f degrees', N, N, ...
                maxAngle * 180 / pi));
  legend([hFront, hBehind, hPicks], {'first front (frontmark)', 'dominated', 'picked (conepick)'}, ...
         'Location', 'northeast');
  if ~isempty(png)
    print('-dpng', '-r80', png);
    fprintf('\nPicture: %s\n', png);
  end
else
  fprintf('\n(No display to draw on: conefront_demo(png) saves the picture in the file png.)\n');
end

%% Three objectives
% Fifteen candidates near the octant of the unit sphere (a DTLZ2-like
% front), some pushed outwards, and the 15 simplex-lattice directions with 4
% divisions per objective (Das and Dennis), as NSGA-III uses them.
N = 15;
j = 1:N;
a = mod(j * 0.618034, 1) * pi / 2;
b = mod(j * 0.754878, 1) * pi / 2;
radius = 1 + 0.3 * mod(j * 0.569840, 1) .* (mod(j, 4) == 0);
objectives = [cos(a) .* cos(b); cos(a) .* sin(b); sin(a)] .* [radius; radius; radius];
directions = zeros(3, 0);
for w1 = 0:4
  for w2 = 0:(4 - w1)
    directions(:, end + 1) = [w1; w2; 4 - w1 - w2] / 4;
  end
end

front = frontmark(objectives);
onFront = front ~= -1;
ideal = min(objectives, [], 2);
nadir = max(objectives(:, onFront), [], 2);
maxAngle = 0.25;
picks = conepick(objectives, directions, ideal, nadir, maxAngle);

fprintf('\nThree objectives: %d candidates, %d on the first front (frontmark)\n', N, sum(onFront));
fprintf('cone half-angle %.2f rad\n\n', maxAngle);
fprintf('  direction  (w1, w2, w3)         pick     f1      f2      f3\n');
for i = 1:N
  w = sprintf('(%.2f, %.2f, %.2f)', directions(:, i));
  if picks(i) == -1
    fprintf('  %9d  %-19s    -1   (no candidate in the cone)\n', i, w);
  else
    fprintf('  %9d  %-19s  %4d   %.3f   %.3f   %.3f\n', i, w, picks(i), objectives(:, picks(i)));
  end
end

%% Every front: frontrank
% Sixty candidates of the same kind of problem, at several distances from
% the Pareto front, ranked front by front in one call. An NSGA-II-style
% survival keeps 30: the fronts that fit whole, then part of the front at
% which the count of 30 is reached (the one frontrank stops after).
N = 60;
j = 1:N;
f1 = mod(j * 0.618034, 1) * 0.96 + 0.02;
objectives = [f1; 1 - sqrt(f1) + 0.6 * mod(j * 0.414214, 1) .^ 2];
ranks = frontrank(objectives);
fronts = double(max(ranks));
[stopRanks, last] = frontrank(objectives, 30);
sizes = accumarray(double(ranks), 1)';
fprintf('\nEvery front: %d candidates in %d fronts (frontrank), of sizes%s\n', N, fronts, sprintf(' %d', sizes));
fprintf('keeping 30: fronts 1 to %d fit whole (%d candidates), front %d gives %d more of its %d\n', ...
        last - 1, sum(stopRanks < last), last, 30 - sum(stopRanks < last), sum(stopRanks == last));
fprintf('unranked after the stop at 30: %d candidates (rank intmax(''int32''))\n', sum(stopRanks == intmax('int32')));

if ~isempty(png) || canShow
  openFigure(png, 560);
  hold on;
  colours = [0.10 0.45 0.10; 0.20 0.40 0.80; 0.85 0.45 0.05; 0.60 0.20 0.60; 0.80 0.10 0.10; 0.10 0.60 0.65; ...
             0.55 0.35 0.15; 0.45 0.45 0.45];
  handles = zeros(1, fronts);
  for k = 1:fronts
    members = find(ranks == k);
    [~, order] = sort(objectives(1, members));
    members = members(order);
    colour = colours(min(k, rows(colours)), :);
    handles(k) = plot(objectives(1, members), objectives(2, members), '-o', 'Color', colour, ...
                      'MarkerFaceColor', colour, 'MarkerSize', 6, 'LineWidth', 1);
  end
  kept = stopRanks <= last;
  hKept = plot(objectives(1, kept), objectives(2, kept), 'o', 'Color', [0 0 0], 'MarkerSize', 11);
  hold off;
  box on;
  xlabel('f_1');
  ylabel('f_2');
  title(sprintf('%d candidates in %d fronts (frontrank), coloured by rank', N, fronts));
  names = arrayfun(@(k) sprintf('front %d', k), 1:fronts, 'UniformOutput', false);
  legend([handles, hKept], [names, {sprintf('fronts 1 to %d: ranked by frontrank(objectives, 30)', last)}], ...
         'Location', 'northeast');
  if ~isempty(png)
    [folder, name, ext] = fileparts(png);
    frontsPng = fullfile(folder, [name '_fronts' ext]);
    print('-dpng', '-r80', frontsPng);
    fprintf('\nPicture: %s\n', frontsPng);
  end
end
end

function openFigure(png, height)
% A white figure 640 wide, hidden when it is only saved to the file png.
visible = 'on';
if ~isempty(png)
  visible = 'off';
end
figure('Visible', visible, 'Position', [100 100 640 height], 'Color', 'w');
end
