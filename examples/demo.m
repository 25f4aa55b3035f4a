% A selection step of a two-objective optimiser: a population of candidate
% solutions (one per column, objectives to minimise in the rows), reference
% directions spread evenly over the objective space, and for each direction
% the candidate that conepick selects inside a cone around it.

% Twenty candidates scattered above the trade-off curve f2 = 1 - sqrt(f1).
f1 = mod((1:20) * 0.618034, 1);
spread = 0.05 + 0.3 * mod((1:20) * 0.414214, 1);
objectives = [f1; (1 - sqrt(f1)) + spread];

% Five directions at evenly spaced angles, from the f2 axis to the f1 axis.
% conepick scans one direction per candidate column, so the matrix is padded
% with copies of the last direction and only the first five entries are read.
angles = linspace(0, pi / 2, 5);
directions = [sin(angles); cos(angles)];
directions = [directions, repmat(directions(:, end), 1, columns(objectives) - columns(directions))];

% Normalise with the population's own ideal (best) and nadir (worst) values.
ideal = min(objectives, [], 2);
nadir = max(objectives, [], 2);
maxAngle = pi / 8;

picks = conepick(objectives, directions, ideal, nadir, maxAngle);

printf("conepick: %d candidates, %d reference directions, cone half-angle %.3f rad\n\n", ...
       columns(objectives), numel(angles), maxAngle);
printf("  direction  angle (deg)   pick   f1      f2\n");
for i = 1:numel(angles)
  if picks(i) == -1
    printf("  %9d  %11.1f   none\n", i, angles(i) * 180 / pi);
  else
    printf("  %9d  %11.1f   %4d   %.3f   %.3f\n", i, angles(i) * 180 / pi, picks(i), objectives(:, picks(i)));
  end
end

% The first non-dominated front of the same population.
front = frontmark(objectives);
members = front(front != -1)';
printf("\nfrontmark: %d of %d candidates are on the first front:%s\n", numel(members), ...
       columns(objectives), sprintf(" %d", members));
