function failures = selectsurvivors_in_octave()
  % selectsurvivors as an Octave user sees it: fronts first, the last front
  % direction by direction with the directions the kept fronts hold counted,
  % any number of directions, NaN and equal columns, mu at its limits,
  % refusals, the same survivors on every call; then its own self-tests.
  r = [];
  % Front 1: a = (0, 1), b = (0.45, 0.45), c = (1, 0); front 2, each
  % dominated by b: p = (0.55, 0.55) on the line of (1, 1), q = (0.5, 1) on
  % that of (1, 2), r = (1, 0.5) on that of (2, 1). b holds (1, 1).
  a = [0; 1];
  b = [0.45; 0.45];
  c = [1; 0];
  p = [0.55; 0.55];
  q = [0.5; 1];
  s = [1; 0.5];
  W = [1 1 2; 2 1 1];
  narrow = struct("maxAngle", 0.2);

  % label, objectives, directions, mu, options, the survivors
  cases = {
    "whole fronts: front 1 alone", [a b c p q s], W, 3, narrow, [1; 2; 3]
    "whole fronts: fronts 1 and 2", [a b c p q s], W, 6, narrow, (1:6)'
    "the last front fills the directions the kept front leaves, not by column number", ...
        [a b c p q s], W, 5, narrow, [1; 2; 3; 5; 6]
    "the same in another column order", [s q p c b a], W, 5, narrow, [1; 2; 4; 5; 6]
    "H < N: one direction for six candidates", [a b c p q s], [2; 1], 4, narrow, [1; 2; 3; 6]
    "an empty cone widens: p is 0.32 from (1, 2)", [a b c p q s], [1; 2], 5, narrow, [1; 2; 3; 4; 5]
    "mu = N", [a b c p q s], W, 6, struct(), (1:6)'
    "mu = 1: on the one direction of b", [a b c p q s], [1; 1], 1, struct(), 2
    "a NaN column (front 1, in no cone) comes last", [a b [NaN; 0] c], W, 3, narrow, [1; 2; 4]
    "fixed ideal and nadir", [a b c p q s], W, 5, struct("maxAngle", 0.2, "ideal", [0 0], "nadir", [1 1]), ...
        [1; 2; 3; 5; 6]
  };
  for t = cases'
    [label, F, D, mu, options, want] = t{:};
    r(end+1) = check(label, selectsurvivors(F, D, mu, options), want);
  end

  % Cones of angle 0 widen all the same.
  zero = selectsurvivors([a b c p q s], W, 5, struct("maxAngle", 0));
  r(end+1) = check("cones of angle 0 widen", numel(zero) == 5 && all(ismember([1; 2; 3], zero)), true);

  % One of the last front when one place is left: q or s, never p, whose
  % direction b holds.
  one = selectsurvivors([a b c p q s], W, 4, narrow);
  r(end+1) = check("one place left goes to a direction b does not hold", ...
                   numel(one) == 4 && all(ismember([1; 2; 3], one)) && any(one(4) == [5 6]), true);

  % A population of 60 with three objectives and H from 3 to 120 directions:
  % mu distinct column numbers, every front before the last whole, nothing
  % after it, the same survivors on a second call whatever the random state.
  rand("state", 3);
  F = rand(3, 60);
  F(:, [4 7]) = [0 0; 0.9 0.9; 0.9 0.9];  % equal columns, on front 1
  F(:, 9) = NaN;
  [w1, w2] = meshgrid(0:14);
  lattice = [w1(:)'; w2(:)'; 14 - w1(:)' - w2(:)'];
  lattice = lattice(:, all(lattice >= 0, 1));
  ranks = double(frontrank(F));
  for H = [3 40 120]
    D = lattice(:, round(linspace(1, size(lattice, 2), H)));
    for mu = [1 17 30 59]
      got = selectsurvivors(F, D, mu);
      label = sprintf("H = %d, mu = %d", H, mu);
      lastFront = max(ranks(got));
      r(end+1) = check([label ": mu distinct columns in order"], ...
                       isequal(size(got), [mu 1]) && all(diff(got) > 0) && all(got >= 1 & got <= 60), true);
      r(end+1) = check([label ": fronts first"], ...
                       all(ismember(find(ranks < lastFront), got)) && !any(ranks(got) > lastFront), true);
      rand("state", H + mu);
      r(end+1) = check([label ": the same survivors again"], selectsurvivors(F, D, mu), got);
    end
  end

  % Refusals: identifier and what the message names.
  o = [a b c p q s];
  refused = {
    "three or four inputs", @() selectsurvivors(o, W), "selectsurvivors:nrhs", "three or four inputs"
    "directions with N rows", @() selectsurvivors(o, W', 3), "selectsurvivors:directionsSize", "directions'"
    "no direction", @() selectsurvivors(o, zeros(2, 0), 3), "selectsurvivors:directionsSize", "one row per objective"
    "mu 0", @() selectsurvivors(o, W, 0), "selectsurvivors:muRange", "from 1 to N"
    "mu N + 1", @() selectsurvivors(o, W, 7), "selectsurvivors:muRange", "6 here"
    "mu NaN", @() selectsurvivors(o, W, NaN), "selectsurvivors:muValue", "finite whole number"
    "mu Inf", @() selectsurvivors(o, W, Inf), "selectsurvivors:muValue", "finite whole number"
    "mu 2.5", @() selectsurvivors(o, W, 2.5), "selectsurvivors:muValue", "round(mu)"
    "single objectives", @() selectsurvivors(single(o), W, 3), "selectsurvivors:objectivesClass", "double("
    "objectives of three dimensions", @() selectsurvivors(reshape(o, 2, 3, 2), W, 3), ...
        "selectsurvivors:objectivesClass", "2x3x2"
    "an unknown option", @() selectsurvivors(o, W, 3, struct("angle", 1)), "selectsurvivors:optionsField", "angle"
    "maxAngle in degrees", @() selectsurvivors(o, W, 3, struct("maxAngle", 30)), ...
        "selectsurvivors:maxAngleValue", "radians"
    "an unknown normalisation", @() selectsurvivors(o, W, 3, struct("normalisation", "box")), ...
        "selectsurvivors:normalisationValue", "'front'"
    "ideal of three values", @() selectsurvivors(o, W, 3, struct("ideal", [0 0 0])), ...
        "selectsurvivors:idealSize", "2 real double values"
  };
  for t = refused'
    [label, call, id, names] = t{:};
    err = [];
    try
      call();
    catch err
    end
    r(end+1) = check([label ": identifier"], !isempty(err) && strcmp(err.identifier, id), true);
    r(end+1) = check([label ": the message names the fix"], !isempty(err) && !isempty(strfind(err.message, names)), true);
  end

  r(end+1) = check("its self-tests pass", test("selectsurvivors", "quiet"), true);
  failures = report("selectsurvivors in Octave", r);
end
