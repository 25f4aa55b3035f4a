function failures = frontmark_in_octave()
  % frontmark as an Octave user sees it: results, messages, shapes, refusals.
  r = [];
  o = [0 1 3 2; 3 1 0 2];

  r(end+1) = check("a front and one behind it", frontmark(o), int32([1; 2; 3; -1]));
  r(end+1) = check("a dominator that is itself dominated", frontmark([2 1 0; 2 1 0]), int32([-1; -1; 3]));
  r(end+1) = check("NaN columns are neither dominated nor dominating", frontmark([NaN 1 2; NaN 1 2]), int32([1; 2; -1]));
  r(end+1) = check("signed zeros are equal", frontmark([-0 0; 1 1]), int32([1; 2]));
  r(end+1) = check("no tolerance", frontmark([1 1 + eps]), int32([1; -1]));
  r(end+1) = check("0 x 0", frontmark([]), zeros(0, 1, "int32"));
  r(end+1) = check("3 x 0", frontmark(zeros(3, 0)), zeros(0, 1, "int32"));
  r(end+1) = check("0 x 3", frontmark(zeros(0, 3)), int32([1; 2; 3]));

  x = [0.5 NaN -0 Inf; 0.25 1 0 -Inf];
  before = x + 0;
  p = frontmark(x);
  r(end+1) = check("input unchanged", x, before);

  counts = {
    "no input", "p = frontmark();", "frontmark:nrhs", "frontmark: one input required."
    "two inputs", "p = frontmark(o, o);", "frontmark:nrhs", "frontmark: one input required."
    "no input, no output", "frontmark;", "frontmark:nrhs", "frontmark: one input required."
    "a call used as a statement", "frontmark(o);", "frontmark:nlhs", "frontmark: One output argument"
    "two outputs", "[p, q] = frontmark(o);", "frontmark:nlhs", "frontmark: One output argument"
  };
  for c = counts'
    err = [];
    try
      eval(c{2});
    catch err
    end
    r(end+1) = check_error(c{1}, err, c{3}, c{4});
  end

  full = "objectives must be a full real double array, not";
  refused = {
    "complex", o + 1i, "frontmark:objectivesClass", [full " a complex double array: convert it with real(objectives)."]
    "sparse", sparse(o), "frontmark:objectivesClass", [full " a sparse double array: convert it with full(objectives)."]
    "single", single(o), "frontmark:objectivesClass", [full " a single array: convert it with double(objectives)."]
    "uint8", uint8(o), "frontmark:objectivesClass", [full " a uint8 array: convert it with double(objectives)."]
    "int32", int32(o), "frontmark:objectivesClass", [full " an int32 array: convert it with double(objectives)."]
    "char", "ab", "frontmark:objectivesClass", [full " a char array."]
    "cell", {o}, "frontmark:objectivesClass", [full " a cell array: convert it with cell2mat(objectives)."]
    "struct", struct("a", 1), "frontmark:objectivesClass", [full " a struct array."]
    "2^31 columns", zeros(0, 2^31), "frontmark:objectivesSize", ...
        "objectives must have fewer than 2^31 rows and columns, not 0 x 2147483648."
    "2^31 rows", zeros(2^31, 0), "frontmark:objectivesSize", ...
        "objectives must have fewer than 2^31 rows and columns, not 2147483648 x 0."
  };
  for c = refused'
    err = [];
    try
      p = frontmark(c{2});
    catch err
    end
    r(end+1) = check_error(c{1}, err, c{3}, ["frontmark: " c{4}]);
  end

  r(end+1) = check("the session goes on after refusals", frontmark(o), int32([1; 2; 3; -1]));
  text = evalc("help frontmark");
  r(end+1) = check("help shows the syntax", !isempty(strfind(text, "front = frontmark(objectives)")), true);
  r(end+1) = check("help names the -1 convention", !isempty(strfind(text, "-1")), true);
  failures = report("frontmark in Octave", r);
end
