function failures = soak_plugins(calls, growthBoundKiB)
  % Calls conepick, frontmark and frontrank `calls` times each, on problems
  % of varied sizes with NaN, signed zeros, infinities, subnormals and ties,
  % and on refused inputs about one call in four. Every result must equal
  % what the rules give (cone_rules, front_rules, rank_rules), every refusal
  % must raise its error,
  % and the session's resident memory (VmRSS) must grow by at most
  % growthBoundKiB from the end of the warm-up (the first 1000 calls, or half
  % of them if fewer; the host's allocator grows its pools until then) to
  % the end. Returns the number of failures.
  if nargin < 2
    growthBoundKiB = 1024;
  end
  rand("state", 20261222);
  % The soak passes such values on purpose: their warnings would flood the log.
  for id = {"conepick:maxAngleRange", "conepick:nadirAtIdeal", "conepick:nadirBelowIdeal"}
    warning("off", id{1});
  end
  failures = 0;
  warmup = max(1, min(1000, floor(calls / 2)));
  refusals = 0;
  rssWarm = NaN;
  rssPeak = 0;
  for call = 1:calls
    if call == warmup
      rssWarm = resident_kib();
    end
    if rand() < 0.25
      failures += refuse_one("conepick");
      failures += refuse_one("frontmark");
      failures += refuse_one("frontrank");
      refusals += 3;
    else
      failures += cone_one();
      failures += front_one();
      failures += rank_one();
    end
    if mod(call, 100) == 0
      rssPeak = max(rssPeak, resident_kib());
    end
  end
  rssEnd = resident_kib();
  rssPeak = max(rssPeak, rssEnd);
  growth = rssEnd - rssWarm;
  printf("soak: %d calls of each plug-in (%d refused), VmRSS %d KiB after warm-up, %d KiB at the end, peak %d KiB, growth %d KiB (bound %d KiB)\n", ...
         calls, refusals, rssWarm, rssEnd, rssPeak, growth, growthBoundKiB);
  if growth > growthBoundKiB
    printf("FAIL: resident memory grew by %d KiB\n", growth);
    failures += 1;
  end
  printf("soak: %d failures\n", failures);
end

function kib = resident_kib()
  status = fileread("/proc/self/status");
  kib = str2double(regexp(status, 'VmRSS:\s*(\d+)', "tokens", "once"){1});
end

function n = count(small, large)
  % A count: mostly small, sometimes 0 or up to `large`.
  r = rand();
  if r < 0.1
    n = 0;
  elseif r < 0.2
    n = randi(large);
  else
    n = randi(small);
  end
end

function X = values(M, N)
  % Values on a coarse grid (ties) or uniform, with special values at a
  % rate that varies from problem to problem.
  if rand() < 0.4
    X = round(rand(M, N) * 4) / 4;
  else
    X = rand(M, N);
  end
  specials = [NaN, -0, 0, Inf, -Inf, 4.9406564584124654e-324, -4.9406564584124654e-324, realmax, 1 + eps, 1];
  rates = [0, 0, 0.01, 0.05, 0.2];
  mask = rand(M, N) < rates(randi(numel(rates)));
  X(mask) = specials(randi(numel(specials), nnz(mask), 1));
end

function failed = cone_one()
  M = count(5, 12);
  N = count(20, 60);
  X = values(M, N);
  D = rand(M, N);
  if rand() < 0.25
    D = D .* sign(rand(M, N) - 0.5);
  end
  for i = 1:N
    r = rand();
    if r < 0.1
      D(:, i) = 0;
    elseif r < 0.2
      D(:, i) = X(:, randi(N)) * randi(3);  % a column on the direction's line
    end
  end
  ideal = zeros(1, M);
  nadir = ones(1, M);
  switch randi(8)
    case 1
      ideal = rand(1, M) * 0.5 - 0.25;
      nadir = 0.75 + rand(1, M) * 0.5;
    case 2
      swap = rand(1, M) < 0.5;
      [ideal(swap), nadir(swap)] = deal(nadir(swap), ideal(swap));
    case 3
      if M > 0
        nadir(randi(M)) = 0;
      end
    case 4
      if M > 0
        ideal(randi(M)) = NaN;
      end
  end
  if rand() < 0.5
    ideal = ideal';
  end
  if rand() < 0.2
    nadir = [nadir(:); 7];  % longer than M: the rest is ignored
  end
  if rand() < 0.1
    D = [D, rand(M, 2)];    % more directions than columns: ignored
  end
  odd = {NaN, -1, 0, pi, 4, Inf, true, int8(1)};
  if rand() < 0.15
    maxAngle = odd{randi(numel(odd))};
  else
    maxAngle = rand() * pi;
  end
  got = conepick(X, D, ideal, nadir, maxAngle);
  want = cone_rules(X, D, ideal, nadir, maxAngle);
  failed = !(isequal(got, want) && strcmp(class(got), "int32") && isequal(size(got), [N, 1]));
  if failed
    printf("FAIL: conepick on %d x %d: got %s, want %s\n", M, N, mat2str(got'), mat2str(want'));
  end
end

function X = front_problem()
  % Objectives for frontmark and frontrank, often with duplicated columns.
  M = count(5, 12);
  N = count(30, 80);
  X = values(M, N);
  if rand() < 0.2 && N > 1
    copies = randi(N, 1, randi(N));
    X(:, copies) = repmat(X(:, randi(N)), 1, numel(copies));  % duplicated columns
  end
end

function failed = front_one()
  X = front_problem();
  [M, N] = size(X);
  got = frontmark(X);
  want = front_rules(X);
  failed = !(isequal(got, want) && strcmp(class(got), "int32") && isequal(size(got), [N, 1]));
  if failed
    printf("FAIL: frontmark on %d x %d: got %s, want %s\n", M, N, mat2str(got'), mat2str(want'));
  end
end

function failed = rank_one()
  X = front_problem();
  [M, N] = size(X);
  if rand() < 0.3 && M > 0
    X = round(X * 2) / 2;   % ties in every row, many fronts
  end
  stops = {Inf, 0, N, floor(N / 2), randi(N + 2) - 1, -3, true, int8(2), 2.5};
  stop = stops{randi(numel(stops))};
  [got, fronts] = frontrank(X, stop);
  [want, wantFronts] = rank_rules(X, double(stop));
  failed = !(isequal(got, want) && isequal(fronts, wantFronts) && strcmp(class(got), "int32") ...
             && isequal(size(got), [N, 1]));
  if failed
    printf("FAIL: frontrank on %d x %d, count %g: got %s (%d fronts), want %s (%d)\n", M, N, double(stop), ...
           mat2str(got'), fronts, mat2str(want'), wantFronts);
  end
end

function failed = refuse_one(plugin)
  % One call that the plug-in must refuse, with the identifier it must give.
  o = rand(2, 3);
  d = rand(2, 3);
  lo = [0 0];
  hi = [1 1];
  if strcmp(plugin, "frontrank")
    cases = {
      @() frontrank(), "frontrank:nrhs"
      @() frontrank(o, 1, 1), "frontrank:nrhs"
      @() frontrank(int32(o)), "frontrank:objectivesClass"
      @() frontrank(sparse(o), 1), "frontrank:objectivesClass"
      @() frontrank(o, NaN), "frontrank:countValue"
      @() frontrank(o, [1 2]), "frontrank:countSize"
      @() frontrank(o, "a"), "frontrank:countClass"
      @() frontrank(o, 1i), "frontrank:countClass"
      @() frontrank(zeros(0, 2^31)), "frontrank:objectivesSize"
    };
  elseif strcmp(plugin, "frontmark")
    cases = {
      @() frontmark(), "frontmark:nrhs"
      @() frontmark(o, o), "frontmark:nrhs"
      @() frontmark(o + 1i), "frontmark:objectivesClass"
      @() frontmark(sparse(o)), "frontmark:objectivesClass"
      @() frontmark(single(o)), "frontmark:objectivesClass"
      @() frontmark(int32(o)), "frontmark:objectivesClass"
      @() frontmark({o}), "frontmark:objectivesClass"
      @() frontmark("abc"), "frontmark:objectivesClass"
      @() frontmark(zeros(0, 2^31)), "frontmark:objectivesSize"
    };
  else
    cases = {
      @() conepick(o, d, lo, hi), "conepick:nrhs"
      @() conepick(o, d, lo, hi, 1, 1), "conepick:nrhs"
      @() conepick(o + 1i, d, lo, hi, 1), "conepick:objectivesClass"
      @() conepick(o, sparse(d), lo, hi, 1), "conepick:directionsClass"
      @() conepick(o, d(:, 1:2), lo, hi, 1), "conepick:directionsSize"
      @() conepick(o, d, 0, hi, 1), "conepick:idealSize"
      @() conepick(o, d, lo, int8(hi), 1), "conepick:nadirClass"
      @() conepick(o, d, lo, hi, [1 2]), "conepick:maxAngleSize"
      @() conepick(o, d, lo, hi, {1}), "conepick:maxAngleClass"
      @() conepick(zeros(2^31, 0), d, lo, hi, 1), "conepick:objectivesSize"
    };
  end
  k = randi(rows(cases));
  want = cases{k, 2};
  % Too many outputs: two for conepick and frontmark, three for frontrank.
  tooMany = rand() < 0.1;
  if tooMany && isempty(strfind(want, ":nrhs"))
    want = [plugin ":nlhs"];    % counts are tested before the inputs
  end
  id = "nothing raised";
  try
    if tooMany && strcmp(plugin, "frontrank")
      [p, q, s] = cases{k, 1}();
    elseif tooMany
      [p, q] = cases{k, 1}();
    else
      p = cases{k, 1}();
    end
  catch err
    id = err.identifier;
  end
  failed = !strcmp(id, want);
  if failed
    printf("FAIL: %s refusal %d: got %s, want %s\n", plugin, k, id, want);
  end
end
