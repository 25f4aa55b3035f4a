function failures = frontrank_in_octave()
  % frontrank as an Octave user sees it: results, early stops, the statement
  % call, messages, refusals, and the help file's example.
  r = [];
  U = intmax("int32");
  o = [0 1 2 1 2; 2 2 2 1 1];             % fronts {1, 4}, {2, 5}, {3}

  r(end+1) = check("three fronts", frontrank(o), int32([1; 2; 3; 1; 2]));
  [ranks, fronts] = frontrank(o);
  r(end+1) = check("the number of fronts", fronts, int32(3));
  r(end+1) = check("front 1 is frontmark's kept set", find(ranks == 1), find(frontmark(o) ~= -1));
  stops = {
    "count 0", 0, int32([U; U; U; U; U]), int32(0)
    "count 1", 1, int32([1; U; U; 1; U]), int32(1)
    "count at a front boundary", 4, int32([1; 2; U; 1; 2]), int32(2)
    "count N", 5, int32([1; 2; 3; 1; 2]), int32(3)
    "count Inf", Inf, int32([1; 2; 3; 1; 2]), int32(3)
    "count -Inf", -Inf, int32([U; U; U; U; U]), int32(0)
    "an int8 count", int8(3), int32([1; 2; U; 1; 2]), int32(2)
    "a logical count", true, int32([1; U; U; 1; U]), int32(1)
  };
  for c = stops'
    [ranks, fronts] = frontrank(o, c{2});
    r(end+1) = check([c{1} ": ranks"], ranks, c{3});
    r(end+1) = check([c{1} ": fronts"], fronts, c{4});
  end
  r(end+1) = check("NaN columns are in front 1", frontrank([NaN 1 2; 0 1 2]), int32([1; 1; 2]));
  r(end+1) = check("signed zeros are equal", frontrank([-0 0; 1 1]), int32([1; 1]));
  r(end+1) = check("no tolerance", frontrank([1 1 + eps]), int32([1; 2]));
  r(end+1) = check("0 x 0", frontrank([]), zeros(0, 1, "int32"));
  r(end+1) = check("0 x 3", frontrank(zeros(0, 3)), int32([1; 1; 1]));
  [~, fronts] = frontrank(zeros(3, 0));
  r(end+1) = check("no columns: no front", fronts, int32(0));
  ans = [];
  frontrank(o);
  r(end+1) = check("a statement call gives ranks as ans", ans, int32([1; 2; 3; 1; 2]));

  % Peeling by frontmark gives the same fronts, on every row count.
  rand("state", 12);
  same = true;
  for M = 1:6
    x = round(rand(M, 300) * 6) / 6;
    x(rand(M, 300) < 0.01) = NaN;
    ranks = frontrank(x);
    left = 1:300;
    k = 0;
    while !isempty(left)
      k += 1;
      inFront = frontmark(x(:, left)) ~= -1;
      same = same && all(ranks(left(inFront)) == k) && all(ranks(left(!inFront)) > k);
      left = left(!inFront);
    end
  end
  r(end+1) = check("fronts peeled by frontmark", same, true);

  x = [0.5 NaN -0 Inf; 0.25 1 0 -Inf];
  before = x + 0;
  ranks = frontrank(x, 2);
  r(end+1) = check("input unchanged", x, before);

  counts = {
    "no input", "p = frontrank();", "frontrank:nrhs", "frontrank: one or two inputs required."
    "three inputs", "p = frontrank(o, 1, 1);", "frontrank:nrhs", "frontrank: one or two inputs required."
    "three outputs", "[p, q, s] = frontrank(o);", "frontrank:nlhs", "frontrank: One or two output arguments"
  };
  for c = counts'
    err = [];
    try
      eval(c{2});
    catch err
    end
    r(end+1) = check_error(c{1}, err, c{3}, c{4});
  end

  refused = {
    "sparse objectives", {sparse(o)}, "frontrank:objectivesClass", ...
        "objectives must be a full real double array, not a sparse double array: convert it with full(objectives)."
    "2^31 columns", {zeros(0, 2^31)}, "frontrank:objectivesSize", ...
        "objectives must have fewer than 2^31 rows and columns, not 0 x 2147483648."
    "NaN count", {o, NaN}, "frontrank:countValue", ...
        "count must not be NaN: give the number of columns to rank, or Inf to rank every column."
    "char count", {o, "a"}, "frontrank:countClass", ...
        "count must be a real numeric or logical scalar, not a char array: give the number of columns to rank as a number."
    "complex count", {o, 1i}, "frontrank:countClass", ...
        "count must be a real numeric or logical scalar, not a complex double array: convert it with real(count)."
    "a pair as count", {o, [1 2]}, "frontrank:countSize", ...
        "count must be a scalar, not of size 1 x 2: give one number of columns to rank, or Inf for all."
  };
  for c = refused'
    err = [];
    try
      p = frontrank(c{2}{:});
    catch err
    end
    r(end+1) = check_error(c{1}, err, c{3}, ["frontrank: " c{4}]);
  end

  % The example of the help file: NSGA-II-style survival.
  mu = 40;
  rand("state", 3);
  objectives = rand(3, 2 * mu);
  [ranks, fronts] = frontrank(objectives, mu);
  keep = find(ranks < fronts);
  last = find(ranks == fronts);
  need = mu - numel(keep);
  ideal = min(objectives, [], 2);
  nadir = max(objectives, [], 2);
  directions = rand(3, numel(last));
  picks = conepick(objectives(:, last), directions, ideal, nadir, pi / 8);
  order = [unique(picks(picks > 0)); setdiff((1:numel(last))', picks)];
  survivors = [keep; last(order(1:need))];
  r(end+1) = check("the example keeps mu distinct candidates", numel(unique(survivors)), mu);
  r(end+1) = check("the example keeps the earlier fronts whole", all(ismember(find(ranks < fronts), survivors)), true);

  r(end+1) = check("the session goes on after refusals", frontrank(o), int32([1; 2; 3; 1; 2]));
  text = evalc("help frontrank");
  r(end+1) = check("help shows the syntax", !isempty(strfind(text, "[ranks, fronts] = frontrank(...)")), true);
  r(end+1) = check("help names the intmax('int32') convention", !isempty(strfind(text, "intmax('int32')")), true);
  failures = report("frontrank in Octave", r);
end
