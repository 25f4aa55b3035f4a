function failures = conepick_in_octave()
  % conepick as an Octave user sees it: results, messages, shapes, refusals.
  r = [];
  o = [0.1 0.5 0.9; 0.9 0.5 0.1];
  d = [0 1 1; 1 1 0];
  lo = [0 0];
  hi = [1 1];

  r(end+1) = check("one pick per direction", conepick(o, d, lo, hi, 0.2), int32([1; 2; 3]));
  r(end+1) = check("cosine 0.9999999999999998 outside 2.1e-8", conepick([1; 2], [1; 2], lo, hi, 2.1e-8), int32(-1));
  r(end+1) = check("cosine 0.9999999999999998 inside 2.2e-8", conepick([1; 2], [1; 2], lo, hi, 2.2e-8), int32(1));
  r(end+1) = check("cosine rounding above 1", conepick([1; 1; 1], [1; 1; 1], [0 0 0], [1 1 1], pi), int32(-1));
  r(end+1) = check("s - p*p below 0 keeps the first column", ...
                   conepick([1.5 1.0; 1.9 2.0], [1 1; 2 2], lo, hi, 0.5), int32([1; 1]));
  r(end+1) = check("equal distances keep the first column (breaks when multiply-adds are fused)", ...
                   conepick([0.78 0.76; 0.18 0.18], [0.6 0.6; 0 0], lo, hi, 0.5), int32([1; 1]));
  r(end+1) = check("ideal and nadir as columns", conepick(o, d, lo', hi', 0.2), int32([1; 2; 3]));
  r(end+1) = check("ideal and nadir, longer than M", conepick(o, d, [lo 5], [hi 5], 0.2), int32([1; 2; 3]));
  r(end+1) = check("extra direction columns are ignored", conepick(o, [d [1; 1]], lo, hi, 0.2), int32([1; 2; 3]));
  r(end+1) = check("logical maxAngle", conepick(o, d, lo, hi, true), conepick(o, d, lo, hi, 1));
  r(end+1) = check("int8 maxAngle", conepick(o, d, lo, hi, int8(0)), int32([-1; -1; -1]));
  r(end+1) = check("0 x 0 objectives", conepick([], [], [], [], 1), zeros(0, 1, "int32"));
  r(end+1) = check("2 x 0 objectives", conepick(zeros(2, 0), zeros(2, 0), lo, hi, 1), zeros(0, 1, "int32"));
  r(end+1) = check("0 x 3 objectives", conepick(zeros(0, 3), [], [], [], 1), int32([-1; -1; -1]));

  % Inputs keep their values: compare with copies made before the call.
  inputs = {[0.2 NaN -0; 0.3 Inf 0.4], [1 -1 0; 2 0.5 0], [0.1 0], [0.9 1], 1.5};
  before = cellfun(@(x) x + 0, inputs, "UniformOutput", false);
  p = conepick(inputs{:});
  r(end+1) = check("inputs unchanged", inputs, before);

  counts = {
    "four inputs", "p = conepick(o, d, lo, hi);", "conepick:nrhs", "conepick: Five inputs required."
    "six inputs", "p = conepick(o, d, lo, hi, 1, 1);", "conepick:nrhs", "conepick: Five inputs required."
    "no inputs, no output", "conepick;", "conepick:nrhs", "conepick: Five inputs required."
    "a call used as a statement", "conepick(o, d, lo, hi, 1);", "conepick:nlhs", "conepick: One output argument"
    "two outputs", "[p, q] = conepick(o, d, lo, hi, 1);", "conepick:nlhs", "conepick: One output argument"
  };
  for c = counts'
    err = [];
    try
      eval(c{2});
    catch err
    end
    r(end+1) = check_error(c{1}, err, c{3}, c{4});
  end

  full = "must be a full real double array, not";
  refused = {
    "complex objectives", {o + 1i, d, lo, hi, 1}, "conepick:objectivesClass", ...
        ["objectives " full " a complex double array: convert it with real(objectives)."]
    "sparse objectives", {sparse(o), d, lo, hi, 1}, "conepick:objectivesClass", ...
        ["objectives " full " a sparse double array: convert it with full(objectives)."]
    "int32 objectives", {int32(o), d, lo, hi, 1}, "conepick:objectivesClass", ...
        ["objectives " full " an int32 array: convert it with double(objectives)."]
    "2^31 columns", {zeros(0, 2^31), d, lo, hi, 1}, "conepick:objectivesSize", ...
        "objectives must have fewer than 2^31 rows and columns, not 0 x 2147483648."
    "single directions", {o, single(d), lo, hi, 1}, "conepick:directionsClass", ...
        ["directions " full " a single array: convert it with double(directions)."]
    "too few directions", {o, d(:, 1:2), lo, hi, 1}, "conepick:directionsSize", ...
        ["directions must hold one direction per candidate: 2 x 3 needed, 2 x 2 given. " ...
         "Pad it with zero columns, which get -1: directions(:, end+1:3) = 0."]
    "too few directions, as rows", {o, reshape(d(:, 1:2), 1, 4), lo, hi, 1}, "conepick:directionsSize", ...
        ["directions must hold one direction per candidate: 2 x 3 (6 values) needed, 1 x 4 (4 values) given. " ...
         "Give one direction per column (directions' if they are rows) and pad with zero columns, which get -1."]
    "logical ideal", {o, d, logical(lo), hi, 1}, "conepick:idealClass", ...
        ["ideal " full " a logical array: convert it with double(ideal)."]
    "ideal too short", {o, d, 0, hi, 1}, "conepick:idealSize", ...
        "ideal must hold one value per objective (per row of objectives): 2 needed, 1 given; for example min(objectives, [], 2)."
    "char nadir", {o, d, lo, "ab", 1}, "conepick:nadirClass", ["nadir " full " a char array."]
    "nadir empty", {o, d, lo, [], 1}, "conepick:nadirSize", ...
        "nadir must hold one value per objective (per row of objectives): 2 needed, 0 given; for example max(objectives, [], 2)."
    "cell maxAngle", {o, d, lo, hi, {1}}, "conepick:maxAngleClass", ...
        "maxAngle must be a real numeric or logical scalar, not a cell array: give the half-angle in radians as a number."
    "complex maxAngle", {o, d, lo, hi, 1i}, "conepick:maxAngleClass", ...
        "maxAngle must be a real numeric or logical scalar, not a complex double array: convert it with real(maxAngle)."
    "two maxAngles", {o, d, lo, hi, [1 2]}, "conepick:maxAngleSize", ...
        "maxAngle must be a scalar, not of size 1 x 2: one half-angle, in radians, serves every direction."
    "empty maxAngle", {o, d, lo, hi, []}, "conepick:maxAngleSize", ...
        "maxAngle must be a scalar, not of size 0 x 0: one half-angle, in radians, serves every direction."
  };
  for c = refused'
    err = [];
    try
      p = conepick(c{2}{:});
    catch err
    end
    r(end+1) = check_error(c{1}, err, c{3}, ["conepick: " c{4}]);
  end

  r(end+1) = check("the session goes on after refusals", conepick(o, d, lo, hi, 0.2), int32([1; 2; 3]));
  text = evalc("help conepick");
  r(end+1) = check("help shows the syntax", !isempty(strfind(text, "picks = conepick(objectives, directions, ideal, nadir, maxAngle)")), true);
  r(end+1) = check("help names the -1 convention", !isempty(strfind(text, "-1")), true);
  failures = report("conepick in Octave", r);
end
